#pragma once

#include "core/util/ads/AdErrorState.h"
#include "core/util/ads/AdPlacementType.h"
#include "platform/di/Deps.h"
#include "platform/di/ITickable.h"
#include "platform/engine/Event.h"

#include <array>
#include <cstddef>
#include <optional>

namespace Di
{
class SignalBus;
}

namespace Zoravel::Debugging
{
struct DebugSettings;
}

namespace Kestrix::StandIns
{

// Answers every rewarded-advert request of the world scene with one completion a few frames
// later, until the real rewarded request and its ad-pass rule are bound. A granted completion
// is the default; a test scripts the next answers (a refusal, an error, another placement or
// silence), and the "always fail impressions" debug switch turns every answer into a failure.
// Requests and their pending answers go with the scene.
class TryShowRewardedCommandStandIn final : public Di::ITickable
{
public:
    using Placement = Util::Ads::AdPlacementType;
    using Interfaces = Di::Implements<Di::ITickable>;
    using Inject = Di::Deps<Di::SignalBus&, Zoravel::Debugging::DebugSettings&>;

    static constexpr int AnswerDelayFrames = 3;
    // More requests than this in flight at once are answered as failures at once: a feature
    // that asks every frame must not grow the queue without end.
    static constexpr std::size_t MaxPending = 8;

    struct Answer
    {
        enum class Kind
        {
            Granted,
            Refused,    // played, but the reward is not granted
            Error,      // the advert failed to show
            OtherPlacement,
            Silence,    // no answer at all
        };
        Kind kind = Kind::Granted;
        Util::Ads::Mediation::AdErrorState error = Util::Ads::Mediation::AdErrorState::Internal;
        Placement otherPlacement = Placement::None;
    };

    TryShowRewardedCommandStandIn(Di::SignalBus& signals, Zoravel::Debugging::DebugSettings& debug);

    // The answer for the next request not yet answered; later calls queue further answers.
    void Script(Answer answer);

    void Tick() override;

private:
    struct Pending
    {
        Placement placement = Placement::None;
        Answer answer;
        int framesLeft = 0;
    };

    void OnRequest(Placement placement);
    void Deliver(const Pending& pending);

    Di::SignalBus& signals_;
    Zoravel::Debugging::DebugSettings& debug_;
    std::array<Pending, MaxPending> pending_{};
    std::size_t pendingCount_ = 0;
    std::array<Answer, MaxPending> scripted_{};
    std::size_t scriptedCount_ = 0;
    Engine::ScopedConnection request_;
};

} // namespace Kestrix::StandIns
