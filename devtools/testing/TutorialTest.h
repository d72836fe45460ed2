#pragma once

#include "devtools/testing/AsyncTest.h"
#include "platform/async/Routine.h"
#include "platform/engine/Ref.h"

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace Services
{
class ITestLab;
}

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Zoravel::Game
{
class AnimalTile;
class ISnapGrid;
class TileSpawnProgress;
} // namespace Zoravel::Game

namespace Kestrix::Testing
{

// The first-run test of the test lab: it accepts the privacy screen, picks the day world, opens
// bundles, merges, dismisses celebrations, presses the spawner, keeps merging until the animal
// store button shows, waits for the store step of the tutorial, buys the first store item and
// reports the test complete. Every press and tap goes through the pointer layer, as a player's.
class TutorialTest final : public AsyncTest
{
public:
    static constexpr const char* PrivacyPolicyPath = "CameraCanvas/PrivacyPolicy";
    static constexpr const char* AgeTogglePath = "CameraCanvas/PrivacyPolicy/pnlInstructions/AgeToggle";
    static constexpr const char* PrivacyTogglePath = "CameraCanvas/PrivacyPolicy/pnlInstructions/PrivacyPolicyToggle";
    static constexpr const char* PrivacyButtonPath = "CameraCanvas/PrivacyPolicy/pnlInstructions/Button";
    static constexpr const char* DayButtonPath = "CameraCanvas/StartingWorldView/DayPanel/DayButton";
    static constexpr const char* ReadyButtonPath = "CameraCanvas/StartingWorldView/BottomPanel/ReadyButton";
    static constexpr const char* CelebrationPath = "CameraCanvas/pnlFancyUnlockView(Clone)";
    static constexpr const char* CelebrationOkPath = "CameraCanvas/pnlFancyUnlockView(Clone)/okButton";
    static constexpr const char* StoreButtonPath = "CameraCanvas/pnlBottomButtons/bg/btnShop/btnStoreActive";
    static constexpr const char* StoreStepPath = "Tutorial/TutorialStep4";
    static constexpr const char* FirstStoreItemPath =
        "CameraCanvas/pnlStore/ShopInner/Scroll View/Viewport/Content/pnlStoreItem(Clone)/pnlPurchase";
    static constexpr const char* StoreClosePath = "CameraCanvas/pnlStore/btnClose";
    static constexpr const char* UserPromptCancelPath = "CameraCanvas/pnlUserPrompt(Clone)/pnlQuestion/Cancel";
    static constexpr const char* PopupClosePath = "CameraCanvas/pnlPopupDialog/pnlPopup/pnlInner/btnClose";
    static constexpr const char* SurpriseBoxPath = "CameraCanvas/pnlSurpriseBox";
    static constexpr const char* SurpriseBoxClosePath = "CameraCanvas/pnlSurpriseBox/pnlInner/btnClose";
    static constexpr int SpawnerPresses = 10;

    TutorialTest(Engine::Runtime& runtime, Engine::EventSystem& events, Util::IServerSettings& serverSettings);

    Async::Routine Run(::Services::ITestLab& harness);
    Async::Routine MergeLoop(Zoravel::Game::ISnapGrid& board, Engine::Ref<Zoravel::Game::TileSpawnProgress> spawner);
    Async::Routine DismissAnyDialogs();
    Async::Routine WaitForBundleAndTap(double wait);
    // Drags the first tile that has a partner of its level onto that partner; "No merges found"
    // (a warning) when none has.
    Async::Routine MergeIfPossible();
    Async::Routine DragAnimals();

    // The first tile, in order, with a partner of the same level, and that partner.
    static std::optional<std::pair<std::size_t, std::size_t>> FindMerge(std::span<const int> levels);

    // Presses of the spawner made so far, for the tests.
    int spawnerPresses() const { return spawnerPresses_; }

private:
    std::vector<Engine::Ref<Zoravel::Game::AnimalTile>> Tiles() const;
    Async::Routine PressSpawner(Engine::Ref<Zoravel::Game::TileSpawnProgress> spawner);
    // An object by its path from a root, shown or not.
    Engine::GameObject* ObjectAt(std::string_view path) const;
    bool Shown(std::string_view path) const;

    Util::IServerSettings& serverSettings_;
    int spawnerPresses_ = 0;
};

} // namespace Kestrix::Testing
