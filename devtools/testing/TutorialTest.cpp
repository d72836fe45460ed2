/*
 * Drives the game from the privacy screen to the first store purchase in one coroutine, Run, which
 * awaits the other routines in turn. Buttons are waited for before they are pressed, and input
 * goes through the helpers of AsyncTest. Tiles are looked up afresh for each step and held as
 * Refs, because one may be gone by the time a coroutine resumes. A wait that times out or a
 * missing object throws out of Run, so the notice at its end is sent only by a run that got that
 * far.
 */
#include "devtools/testing/TutorialTest.h"

#include "board/grid/AnimalTile.h"
#include "board/grid/SnapGrid.h"
#include "board/spawning/TileSpawnProgress.h"
#include "core/settings/IServerSettings.h"
#include "core/views/dialogs/PopupDialogView.h"
#include "core/views/dialogs/UserPromptDialogView.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/services/testlab/ITestLab.h"
#include "platform/ui/EventSystem.h"

#include <stdexcept>
#include <string>

namespace Kestrix::Testing
{

namespace
{
// A finger of its own, so a test run never mixes with a mouse in a window.

template <class View>
bool AnyShown(const Engine::SceneManager& scenes)
{
    return scenes.FindObjectOfType<View>() != nullptr;
}
} // namespace

TutorialTest::TutorialTest(Engine::Runtime& runtime, Engine::EventSystem& events, Util::IServerSettings& serverSettings)
    : AsyncTest(runtime, events), serverSettings_(serverSettings)
{
}

Async::Routine TutorialTest::Run(::Services::ITestLab& harness)
{
    Engine::Debug::Log("Running Test1");
    co_await Await().Path(PrivacyPolicyPath).IsActive();
    co_await Await().Button(AgeTogglePath).Press();
    co_await Await().Button(PrivacyTogglePath).Press();
    co_await Await().Button(PrivacyButtonPath).Press();

    // Waiting here first keeps the time the settings take from counting against the timeout of the
    // wait for the day button.
    co_await Async::WaitUntil([this] { return serverSettings_.IsReady(); });

    co_await Await().Path(DayButtonPath).IsActive();
    co_await Await().Button(DayButtonPath).Press();
    co_await Await().Path(ReadyButtonPath).IsActive();
    co_await Await().Button(ReadyButtonPath).Press();

    // The world scene has loaded.
    co_await Await().Component<Zoravel::Game::SnapGrid>().IsActive();
    // Each call opens one bundle, so these two supply the pair of tiles that is dragged together
    // below.
    co_await WaitForBundleAndTap(1.0);
    co_await WaitForBundleAndTap(1.0);

    co_await Async::WaitForSeconds(0.5);
    // Takes the first two tiles as they come, without comparing levels as MergeIfPossible does.
    // With fewer than two live tiles the drag is skipped and the run goes on to the next wait.
    if (const auto tiles = Tiles(); tiles.size() >= 2 && tiles[0] && tiles[1])
        co_await Drag(&tiles[0]->gameObject(), &tiles[1]->gameObject());
    co_await WaitForBundleAndTap(1.0);

    co_await Async::WaitForSeconds(0.5);
    co_await Await().Path(CelebrationPath).IsActive();
    co_await Async::WaitForSeconds(3.0);
    co_await Await().Button(CelebrationOkPath).Press();

    // A spawner that was not found is not reported here: the first PressSpawner throws for it.
    const Engine::Ref<Zoravel::Game::TileSpawnProgress> spawner =
        runtime().scenes().FindObjectOfType<Zoravel::Game::TileSpawnProgress>();
    for (int press = 0; press < SpawnerPresses; ++press)
        co_await PressSpawner(spawner);

    // Looked up while it is still hidden, so the loop can wait for it to show.
    const Engine::Ref<Engine::GameObject> storeButton = ObjectAt(StoreButtonPath);
    if (!storeButton)
        throw std::runtime_error(std::string("No store button at ") + StoreButtonPath);
    Zoravel::Game::SnapGrid* board = runtime().scenes().FindObjectOfType<Zoravel::Game::SnapGrid>();
    if (board == nullptr)
        throw std::runtime_error("The board is gone");
    Engine::Debug::Log("Begin merge loop");
    // The button is checked only between passes, so a pass under way when it shows still runs to
    // its end.
    while (storeButton && !storeButton.Get()->activeInHierarchy())
        co_await MergeLoop(*board, spawner);

    co_await Async::WaitForSeconds(1.0);
    co_await MergeIfPossible();
    co_await Await().Path(StoreStepPath).IsActive();

    co_await Await().Button(storeButton.Get()).Press();
    co_await Await().Button(FirstStoreItemPath).Press();
    co_await Await().Button(StoreClosePath).Press();

    // Reached only when no step above threw, since an exception leaves the coroutine before this
    // line.
    harness.NotifyTestComplete();
}

// One pass fills the board, taps the tiles and merges at most one pair, so the caller repeats it.
// The board is held by reference across the waits and must outlive the pass.
Async::Routine TutorialTest::MergeLoop(Zoravel::Game::ISnapGrid& board,
                                       Engine::Ref<Zoravel::Game::TileSpawnProgress> spawner)
{
    while (!board.IsFull() && spawner)
        co_await PressSpawner(spawner);

    // A tap hatches a bundle and opens a gift.
    for (const auto& tile : Tiles())
        if (tile)
            co_await Tap(&tile.Get()->gameObject());

    co_await MergeIfPossible();
    co_await DismissAnyDialogs();
}

// Looks for each dialog once and presses only what is there, because waiting for the button of an
// absent dialog would end in a timeout. Each check runs after the previous press is done, so a
// dialog that appears in the meantime can still be caught by a later check.
Async::Routine TutorialTest::DismissAnyDialogs()
{
    const Engine::SceneManager& scenes = runtime().scenes();
    if (AnyShown<Kestrix::Views::UserPromptDialogView>(scenes))
        co_await Await().Button(UserPromptCancelPath).Press();
    if (AnyShown<Kestrix::Views::PopupDialogView>(scenes))
        co_await Await().Button(PopupClosePath).Press();
    if (Shown(SurpriseBoxPath))
        co_await Await().Button(SurpriseBoxClosePath).Press();
    if (Shown(CelebrationPath))
    {
        co_await Async::WaitForSeconds(3.0);
        co_await Await().Button(CelebrationOkPath).Press();
        co_await Async::WaitForSeconds(2.0);
    }
    // Gives up a frame even when no dialog was found. Without it, a pass with nothing to press,
    // tap or merge would never suspend, and the loop in Run would spin without letting the game
    // advance.
    co_await Async::NextFrame();
}

Async::Routine TutorialTest::WaitForBundleAndTap(double wait)
{
    Engine::Debug::Log("WaitForBundleAndTap");
    const auto isBundle = [](Zoravel::Game::AnimalTile& tile) { return !tile.IsHatched(); };
    co_await Await().ComponentWith<Zoravel::Game::AnimalTile>(isBundle).IsActive();
    // The wait above only tells that some bundle exists, so the tiles are searched again for the
    // first unhatched one. It is kept as a Ref because the pause before the tap gives it time to
    // be destroyed.
    Engine::Ref<Engine::GameObject> bundle;
    for (const auto& tile : Tiles())
        if (tile && !tile.Get()->IsHatched())
        {
            bundle = &tile.Get()->gameObject();
            break;
        }
    co_await Async::WaitForSeconds(wait);
    co_await Tap(bundle);
}

// Partners are searched from index 0, yet the partner found always lies after the first tile,
// since an earlier match would already have been returned. For {4, 1, 2, 1}, the 4 has no match,
// then index 1 matches index 3, giving (1, 3). An empty list gives nullopt.
std::optional<std::pair<std::size_t, std::size_t>> TutorialTest::FindMerge(std::span<const int> levels)
{
    for (std::size_t first = 0; first < levels.size(); ++first)
        for (std::size_t partner = 0; partner < levels.size(); ++partner)
            if (partner != first && levels[partner] == levels[first])
                return std::pair(first, partner);
    return std::nullopt;
}

Async::Routine TutorialTest::MergeIfPossible()
{
    // Only hatched animals can be dragged; a bundle is tapped open first.
    std::vector<Engine::Ref<Zoravel::Game::AnimalTile>> tiles;
    // Filled in step with tiles, so the indices from FindMerge fit the filtered list and not the
    // result of Tiles(). With a bundle followed by two animals of type 5, levels is {5, 5} and the
    // merge is (0, 1).
    std::vector<int> levels;
    for (const auto& tile : Tiles())
        if (tile && tile.Get()->IsHatched())
        {
            tiles.push_back(tile);
            levels.push_back(tile.Get()->Type());
        }
    const auto merge = FindMerge(levels);
    if (!merge)
    {
        Engine::Debug::LogWarning("No merges found");
        co_return;
    }
    co_await Drag(&tiles[merge->first].Get()->gameObject(), &tiles[merge->second].Get()->gameObject());
}

Async::Routine TutorialTest::DragAnimals()
{
    co_await Async::WaitForEndOfFrame();
}

// A snapshot: tiles that appear later are not in it, and an entry can turn empty when its tile is
// destroyed, so callers test each one before use.
std::vector<Engine::Ref<Zoravel::Game::AnimalTile>> TutorialTest::Tiles() const
{
    std::vector<Engine::Ref<Zoravel::Game::AnimalTile>> tiles;
    for (Zoravel::Game::AnimalTile* tile : runtime().scenes().FindObjectsOfType<Zoravel::Game::AnimalTile>())
        tiles.emplace_back(tile);
    return tiles;
}

Async::Routine TutorialTest::PressSpawner(Engine::Ref<Zoravel::Game::TileSpawnProgress> spawner)
{
    if (!spawner)
        throw std::runtime_error("No spawner on the board");
    // The spawner is a board object, not a UI button: it is ready while it shows as interactable.
    // The first-run tutorial holds its countdown until the first tap, so a held one is pressed too.
    Engine::GameObject& object = spawner.Get()->gameObject();
    // Named, not a temporary of the awaited expression: the compiler destroys such a temporary
    // twice, and the handle it captures with it.
    const auto ready = [spawner](const Engine::GameObject&) { return spawner && spawner.Get()->Interactable(); };
    // The predicate tests its own copy of the Ref each time, as the spawner can be destroyed
    // during the wait.
    co_await Await().Button(&object).IsActiveWithPredicate(ready);
    // Counted after the wait, so one that times out adds no press.
    ++spawnerPresses_;
    co_await Tap(&object);
}

Engine::GameObject* TutorialTest::ObjectAt(std::string_view path) const
{
    // "CameraCanvas/pnlStore/btnClose" splits into the root "CameraCanvas" and the rest
    // "pnlStore/btnClose". A path without a slash is all root and names the root object itself.
    const auto slash = path.find('/');
    const std::string_view root = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const Engine::SceneManager& scenes = runtime().scenes();
    // Root names may repeat: when the rest is not found under one match, the search goes on to the
    // next root, and then to the objects that survive loads.
    for (const Engine::Scene* scene : {&scenes.activeScene(), &scenes.dontDestroyOnLoadScene()})
        for (Engine::GameObject* object : scene->GetRootGameObjects())
            if (object->name() == root)
                if (Engine::Transform* found = rest.empty() ? &object->transform() : object->transform().Find(rest))
                    return &found->gameObject();
    return nullptr;
}

// An absent object and a hidden one both give false.
bool TutorialTest::Shown(std::string_view path) const
{
    const Engine::GameObject* object = ObjectAt(path);
    return object != nullptr && object->activeInHierarchy();
}

} // namespace Kestrix::Testing
