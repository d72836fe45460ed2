#pragma once

#include "core/data/WorldId.h"
#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/timer/Timer.h"

#include <functional>
#include <optional>

namespace Engine
{
class PlayableDirector;
namespace UI
{
class Image;
}
} // namespace Engine

namespace Timers
{
class TimerManager;
}

namespace Zoravel::Data
{
struct WorldSet;
}

namespace Zoravel::UI
{

// The world splash: a full-screen transition that holds near its first frame until it is
// played, then plays for MaxDuration seconds of game time and runs its completion. It plays once;
// a later Play does nothing and its completion never runs.
class SplashTimelineControl final : public Engine::Behaviour, public Di::IInjectable
{
public:
    struct Services
    {
        Data::WorldSet& worldSet;
        Timers::TimerManager& timers;
    };
    using InjectConstruct = Di::Deps<Data::WorldSet&, Timers::TimerManager&>;
    void Construct(Services services);

    // Set by the template.
    Engine::Ref<Engine::PlayableDirector> timeline;
    float MaxDuration = 1.0f;
    Engine::Ref<Engine::UI::Image> SwapBg;
    Engine::Ref<Engine::UI::Image> SwapTop;
    Engine::Ref<Engine::UI::Image> SwapBottom;

    // Shows the world's splash layers and plays.
    void Play(Game::WorldId world, std::function<void()> onComplete);
    // Plays whatever the splash shows.
    void Play(std::function<void()> onComplete);
    void Exit(const std::function<void()>& onComplete);

    bool played() const { return selected_; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Construct with what InjectConstruct names; defined where the dependencies are complete.
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;

    // What Construct received; asking before Construct is a wiring fault and throws.
    const Services& services() const { return services_.value(); }
    std::optional<Services> services_;
    bool selected_ = false;
    Timers::Timer timer_;
};

} // namespace Zoravel::UI
