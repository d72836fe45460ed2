#pragma once

#include "board/tutorial/ITutorialManager.h"
#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <optional>
#include <vector>

namespace Di
{
class SignalBus;
}

namespace Engine
{
class GameObject;
namespace UI
{
class ScrollRect;
}
} // namespace Engine

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::SaveData
{
class IPlayerData;
class ISaveManager;
} // namespace Kestrix::SaveData

namespace Kestrix::Views
{
class ISharedOverlayView;
class IStoreView;
} // namespace Kestrix::Views

namespace Zoravel::Data
{
class GameData;
}

namespace Zoravel::Game
{
class ISnapGrid;
class ITileSpawner;
class TileSpawnProgress;
} // namespace Zoravel::Game

namespace Zoravel::UI
{
class IShopButton;
}

namespace Zoravel::Tutorial
{

class ITutorialOverlayController;

// The first-run tutorial of the starting world: open two bundles, merge their animals, tap the
// spawner, open the store and buy a level-2 animal. It keeps its step in the world record and
// moves on from the save manager's data-changed event, re-testing the current step's end on
// every change. It is skipped in every other world and once a better-bundle product is active;
// a finish and every skip that changes the progress fire TutorialComplete once.
class TutorialManager final : public Engine::Behaviour,
                              public ITutorialManager,
                              public Di::IInjectable
{
public:
    static constexpr int TutorialFinishedStep = 6;
    static constexpr int LastStep = 5;
    // Step 4 waits for enough hearts to buy the level-2 animal.
    static constexpr float StoreStepHearts = 1000.0f;
    // The store step ends with an animal of level 2 bought: type index 1.
    static constexpr int StoreStepAnimalType = 1;

    using Interfaces = Di::Implements<ITutorialManager>;

    struct Services
    {
        Kestrix::Analytics::IAnalyticsProvider& analytics;
        Game::ISnapGrid& board;
        Game::ITileSpawner& spawner;
        Game::TileSpawnProgress& spawnerButton;
        Kestrix::SaveData::ISaveManager& saveManager;
        const Data::GameData& gameData;
        Kestrix::Views::ISharedOverlayView& sharedOverlay;
        UI::IShopButton& shopButton;
        Kestrix::Views::IStoreView& storeView;
        ITutorialOverlayController& overlay;
        Di::SignalBus& signals;
    };
    using InjectConstruct =
        Di::Deps<Kestrix::Analytics::IAnalyticsProvider&, Game::ISnapGrid&, Game::ITileSpawner&,
                 Game::TileSpawnProgress&, Kestrix::SaveData::ISaveManager&, const Data::GameData&,
                 Kestrix::Views::ISharedOverlayView&, UI::IShopButton&, Kestrix::Views::IStoreView&,
                 Di::Named<"Start", ITutorialOverlayController&>, Di::SignalBus&>;
    void Construct(Services services);

    // Set by the scene: one object per step, index = step; only the current step's is active.
    std::vector<Engine::Ref<Engine::GameObject>> TutorialSteps;
    // HUD buttons hidden while a step is shown.
    Engine::Ref<Engine::GameObject> JournalButton;
    Engine::Ref<Engine::GameObject> UpgradeButton;
    // The store's list, held still during the store step.
    Engine::Ref<Engine::UI::ScrollRect> StoreScrollView;

    bool IsFinished() const override;
    void CheckWorld() override;
    void CheckPurchases();
    void SkipTutorial();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Construct with what InjectConstruct names; defined where the dependencies are complete.
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    void DataChanged(Kestrix::SaveData::IPlayerData& data);
    void ShowStep(int index);
    void HideAllSteps();
    void ShowHudButtons(bool shown);
    void FinishTutorial();
    void ShopButtonClicked();
    void SpawnTutorialBundle(const Engine::GameObject* mark, int tilesBefore);
    void RefreshOverlay(int step);
    void SetStoreScrolling(bool on);
    Kestrix::SaveData::IPlayerData& Data() const;

    std::optional<Services> services_;
    Engine::ScopedConnection dataChanged_;
    Engine::ScopedConnection spawnerMoved_;
    Engine::ScopedConnection shopMoved_;
    Engine::ScopedConnection storeUpdated_;
    Engine::ScopedConnection shopClicked_;
};

} // namespace Zoravel::Tutorial
