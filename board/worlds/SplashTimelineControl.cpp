/*
 * Runs the splash as a small state machine around selected_. Before the first Play, Update pauses
 * the self-started timeline; Play then rewinds it, starts it and registers a timer that stops it
 * and runs the completion. The overload taking a world first fills the three layers and the start
 * time, then hands over to the plain one.
 */
#include "board/worlds/SplashTimelineControl.h"

#include "core/data/worlds/WorldSet.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/render/PlayableDirector.h"
#include "platform/render/Sprite.h"
#include "platform/timer/TimerManager.h"
#include "platform/ui/Image.h"

#include <memory>
#include <string>

namespace Zoravel::UI
{

namespace
{
// A full-screen layer shows its sprite in white, or nothing at all when the world has none.
void ShowLayer(const Engine::Ref<Engine::UI::Image>& layer, const std::string& spriteId)
{
    Engine::UI::Image* image = layer.Get();
    if (image == nullptr)
        return;
    // Colour and sprite are both set on each call, so a layer that was hidden turns white again
    // when it gets a sprite.
    image->SetColor(spriteId.empty() ? Engine::Color(0.0f, 0.0f, 0.0f, 0.0f) : Engine::Color::white());
    image->SetSprite(spriteId.empty()
                         ? nullptr
                         : std::make_shared<const Engine::Sprite>(spriteId, Engine::Vector2{1080, 1920}));
}
} // namespace

void SplashTimelineControl::Construct(Services services)
{
    services_.emplace(std::move(services));
}

void SplashTimelineControl::Play(Game::WorldId world, std::function<void()> onComplete)
{
    // A world without data yields three empty ids, which hides all three layers.
    const Data::WorldData* data = services().worldSet.GetData(world);
    ShowLayer(SwapBg, data != nullptr ? data->SplashBackground : std::string());
    ShowLayer(SwapTop, data != nullptr ? data->SplashTop : std::string());
    ShowLayer(SwapBottom, data != nullptr ? data->SplashBottom : std::string());
    // Must precede the Play below, which seeks to the initial time.
    timeline->SetInitialTime(services().worldSet.GetSplashTimelineStart(world));
    Play(std::move(onComplete));
}

void SplashTimelineControl::Play(std::function<void()> onComplete)
{
    gameObject().SetActive(true);
    // The new completion is dropped here, so callers must not rely on it after the first play.
    if (selected_)
        return;
    timeline->SetTime(timeline->initialTime());
    timeline->Play();
    // The timer, not the timeline's length, ends the splash: with MaxDuration 1, a two-second
    // timeline is cut off after one second.
    timer_ = services().timers.Register(
        MaxDuration,
        [this, onComplete = std::move(onComplete)]
        {
            // Stopped first, so the completion finds the timeline at rest.
            timeline->Stop();
            if (onComplete)
                onComplete();
        },
        {.owner = &gameObject()});
    // From here on Update leaves the running timeline alone.
    selected_ = true;
}

void SplashTimelineControl::Exit(const std::function<void()>& onComplete)
{
    // Runs the given callback at once instead of waiting for the timer; an empty one is allowed.
    timeline->Stop();
    if (onComplete)
        onComplete();
}

void SplashTimelineControl::Start()
{
    runtime().application().SetBackgroundLoadingPriority(Engine::ThreadPriority::High);
}

void SplashTimelineControl::Update()
{
    // Until asked to play, the splash holds near its first frame.
    Engine::PlayableDirector* director = timeline.Get();
    if (director != nullptr && director->isPlaying() && director->time() > 0.05 && !selected_)
        director->Pause();
}

void SplashTimelineControl::OnDestroy()
{
    // The timer's callback captures this, so it must not fire once the component is gone.
    timer_.Cancel();
}

void SplashTimelineControl::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

} // namespace Zoravel::UI
