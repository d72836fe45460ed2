#pragma once

#include "core/util/ads/IAdMediator.h"
#include "monetisation/ads/IAdLoadingView.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Injectable.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/timer/Timer.h"
#include "platform/timer/TimerManager.h"

#include <optional>

namespace Engine
{
class GameObject;
}

namespace Kestrix::Util::Ads
{

// Covers the game from an advert request until its answer and holds the sound meanwhile; after
// 6 seconds of game time it offers a close button, so that an advert that never answers cannot
// lock the player out.
class AdLoadingView final : public Engine::Behaviour,
                            public IAdLoadingView,
                            public Di::IInitializable,
                            public Di::IDisposable,
                            public Di::Injectable<AdLoadingView>
{
public:
    static constexpr float CloseButtonDelaySeconds = 6.0f;

    struct Services
    {
        Di::SignalBus& signals;
        Timers::TimerManager& timers;
        Mediation::IAdMediator& adMediator;
        Engine::Runtime& runtime;
    };
    using InjectConstruct =
        Di::Deps<Di::SignalBus&, Timers::TimerManager&, Mediation::IAdMediator&, Engine::Runtime&>;
    void Construct(Services services) { services_.emplace(services); }

    // Set on the scene: the close button's object (with its button) and the advert icon.
    Engine::Ref<Engine::GameObject> CloseButton;
    Engine::Ref<Engine::GameObject> PopUpAdIcon;

    void Initialize() override;
    void Dispose() override;
    void Close() override;

private:
    void Cover(bool showAdIcon);
    void ShowCloseButton();
    void SetAudioPaused(bool paused);

    std::optional<Services> services_;
    Timers::Timer showCloseTimer_;
    Engine::ScopedConnection rewardedRequest_;
    Engine::ScopedConnection interstitialRequest_;
    Engine::ScopedConnection completed_;
    Engine::ScopedConnection closeClicked_;
};

} // namespace Kestrix::Util::Ads
