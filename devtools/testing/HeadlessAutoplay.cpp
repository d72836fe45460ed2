#include "devtools/testing/HeadlessAutoplay.h"

#include "board/celebrations/FancyUnlockView.h"
#include "board/grid/AnimalTile.h"
#include "board/grid/SnapGrid.h"
#include "board/spawning/TileSpawnProgress.h"
#include "board/tutorial/TutorialManager.h"
#include "board/worlds/ScrollRectSnap.h"
#include "board/worlds/WorldSelectorItemView.h"
#include "board/worlds/WorldSelectorView.h"
#include "devtools/testing/Conditions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Device.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace Zoravel::Testing
{

namespace
{
constexpr const char* RootedDayButton = "/CameraCanvas/StartingWorldView/DayPanel/DayButton";
constexpr const char* RootedSelector = "/CameraCanvas/WorldSelectorView";
constexpr const char* Steps[] = {"/Tutorial/TutorialStep0", "/Tutorial/TutorialStep1", "/Tutorial/TutorialStep2",
                                 "/Tutorial/TutorialStep3"};
// A finger of its own, apart from any mouse.
constexpr int PointerId = 7;
// Past which a celebration takes a tap as its close.
constexpr double CelebrationSeconds = 3.0;
// Enough for the slowest opening step; a tutorial that never moves on lets the run go on as it is.
constexpr int TutorialRounds = 240;

// The celebration on screen, or null.
Game::FancyUnlockView* ShownCelebration(const Engine::SceneManager& scenes)
{
    for (Game::FancyUnlockView* view : scenes.activeScene().FindComponents<Game::FancyUnlockView>())
        if (!view->gameObject().IsMarkedForDestroy())
            return view;
    return nullptr;
}

// Two hatched animals of one level standing in their slots.
std::optional<std::pair<Game::AnimalTile*, Game::AnimalTile*>> MergePair(const Engine::SceneManager& scenes)
{
    std::vector<Game::AnimalTile*> seen;
    for (Game::AnimalTile* tile : scenes.activeScene().FindComponents<Game::AnimalTile>())
    {
        if (!tile->IsHatched() || tile->IsRevealPending() || tile->CurrentSlotIndex < 0 ||
            tile->gameObject().IsMarkedForDestroy())
            continue;
        for (Game::AnimalTile* other : seen)
            if (other->Type() == tile->Type())
                return std::pair(other, tile);
        seen.push_back(tile);
    }
    return std::nullopt;
}
} // namespace

bool HeadlessAutoplay::StartScreenShown() const
{
    return Kestrix::Testing::IsButtonReady().IsTrueFor(runtime().scenes().Find(RootedDayButton));
}

Engine::GameObject* HeadlessAutoplay::CurrentCardEnter() const
{
    Engine::GameObject* view = runtime().scenes().Find(RootedSelector);
    auto* selector = view != nullptr ? view->GetComponent<Views::WorldSelectorView>() : nullptr;
    if (selector == nullptr || !selector->scrollRect)
        return nullptr;
    const auto& cards = selector->cards();
    const int index = selector->scrollRect->CurrentIndex();
    if (index < 0 || index >= static_cast<int>(cards.size()) || !cards[static_cast<std::size_t>(index)])
        return nullptr;
    Engine::UI::Button* enter = cards[static_cast<std::size_t>(index)]->enterButton.Get();
    Engine::GameObject* object = enter != nullptr ? &enter->gameObject() : nullptr;
    return Kestrix::Testing::IsButtonReady().IsTrueFor(object) ? object : nullptr;
}

Async::Routine HeadlessAutoplay::Play()
{
    // The world chooser opens with one of its two screens once the privacy step is behind it,
    // which takes as long as the player does: no time limit here, and the presses start only
    // once there is something to press.
    co_await Async::WaitUntil([this] { return StartScreenShown() || CurrentCardEnter() != nullptr; });
    if (StartScreenShown())
    {
        // Ready can be pressed only once a world is picked; the press waits for that.
        co_await Await().Button(DayButtonPath).Press();
        co_await Await().Button(ReadyButtonPath).Press();
    }
    else
        co_await Await().Button(CurrentCardEnter()).Press();
}

bool HeadlessAutoplay::StepShown(int step) const
{
    const Engine::GameObject* object = runtime().scenes().Find(Steps[step]);
    return object != nullptr && object->activeInHierarchy();
}

Async::Routine HeadlessAutoplay::PlayTutorial()
{
    co_await Async::WaitUntil([this] { return runtime().scenes().FindObjectOfType<Game::SnapGrid>() != nullptr; });
    // The tutorial shows its step in its first frame.
    co_await Async::NextFrame();
    co_await Async::NextFrame();
    bool tappedSpawner = false;
    for (int round = 0; round < TutorialRounds; ++round)
    {
        if (ShownCelebration(runtime().scenes()) != nullptr)
            co_await CloseCelebration();
        else if (StepShown(0) || StepShown(1))
            co_await TapBundle();
        else if (StepShown(2))
        {
            if (const auto pair = MergePair(runtime().scenes()))
                co_await Drag(&pair->first->gameObject(), &pair->second->gameObject());
            else
                co_await Async::WaitForSeconds(0.5);
        }
        else if (StepShown(3))
        {
            auto* spawner = runtime().scenes().FindObjectOfType<Game::TileSpawnProgress>();
            for (int press = 0; spawner != nullptr && press < SpawnerPresses && StepShown(3); ++press)
            {
                co_await Tap(&spawner->gameObject());
                tappedSpawner = true;
            }
        }
        else if (tappedSpawner)
            co_return;
        else
        {
            // Between the merge and the celebration, the new animal waits to be opened; with
            // nothing to open and no step shown, the tutorial is behind this world.
            const auto* tutorial = runtime().scenes().FindObjectOfType<Tutorial::TutorialManager>();
            if (tutorial == nullptr || tutorial->IsFinished())
                co_return;
            bool wrapped = false;
            for (Game::AnimalTile* tile : runtime().scenes().activeScene().FindComponents<Game::AnimalTile>())
                wrapped = wrapped || (!tile->IsHatched() && !tile->gameObject().IsMarkedForDestroy());
            if (wrapped)
                co_await TapBundle();
            else
                co_await Async::WaitForSeconds(0.5);
        }
    }
}

Async::Routine HeadlessAutoplay::TapBundle()
{
    // As a player would: once the bundle has landed.
    co_await Async::WaitForSeconds(1.0);
    for (Game::AnimalTile* tile : runtime().scenes().activeScene().FindComponents<Game::AnimalTile>())
        if (!tile->IsHatched() && !tile->gameObject().IsMarkedForDestroy())
        {
            co_await Tap(&tile->gameObject());
            co_return;
        }
}

Async::Routine HeadlessAutoplay::CloseCelebration()
{
    co_await Async::WaitForSeconds(CelebrationSeconds);
    const Engine::Device& device = runtime().device();
    const Engine::Vector2 centre{device.screenWidth() * 0.5f, device.screenHeight() * 0.5f};
    events().PointerDown(PointerId, centre);
    co_await Async::NextFrame();
    events().PointerUp(PointerId, centre);
    co_await Async::WaitForSeconds(1.0);
}

} // namespace Zoravel::Testing
