/*
 * Runs the tutorial as a state machine whose state is TutorialProgress in the player data: 0 to 5
 * are steps, anything above is finished. Start repairs and resumes the saved step, and DataChanged
 * then tests for the end of the current one on each change. ShowStep is the common entry to a
 * step: it activates its object, stores the progress, sets the spawner and store controls and fits
 * the overlay. Only the move from step 4 to 5 comes from a click. The tutorial ends through
 * FinishTutorial or SkipTutorial, which both release the controls and fire TutorialComplete.
 */
#include "board/tutorial/TutorialManager.h"

#include "board/grid/ISnapGrid.h"
#include "board/spawning/ITileSpawner.h"
#include "board/spawning/TileSpawnProgress.h"
#include "board/store/IShopButton.h"
#include "board/store/IStoreView.h"
#include "board/tutorial/ITutorialOverlayController.h"
#include "board/tutorial/TutorialComplete.h"
#include "core/analytics/DesignEvent.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/ContainerType.h"
#include "core/data/GameData.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/views/ISharedOverlayView.h"
#include "platform/di/Container.h"
#include "platform//di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"

namespace Zoravel::Tutorial
{

void TutorialManager::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

using Kestrix::SaveData::IPlayerData;

void TutorialManager::Construct(Services services)
{
    services_.emplace(services);
}

// Throws when Construct has not run, so entry points that can be called earlier test services_
// first.
IPlayerData& TutorialManager::Data() const
{
    return services_.value().saveManager.PlayerData();
}

bool TutorialManager::IsFinished() const
{
    return services_ && Data().TutorialProgress > LastStep;
}

void TutorialManager::Start()
{
    if (!services_)
        return;
    // Stays connected after the tutorial ends; a finished progress matches none of the tests in
    // DataChanged.
    dataChanged_ = services_->saveManager.OnPlayerDataChanged().Add([this](IPlayerData& data) { DataChanged(data); });
    IPlayerData& data = Data();
    if (data.TutorialProgress < 0)
    {
        Engine::Debug::LogWarning(Engine::Format("Tutorial progress {0} is not a step; starting again", data.TutorialProgress));
        data.TutorialProgress = 0;
    }
    // The store was open when the game stopped: back to the store button.
    if (data.TutorialProgress == 5)
        data.TutorialProgress = 4;

    if (data.TutorialProgress == 2 && data.MergeCount == 1 && data.NewUnlockDismissedCount == 0)
    {
        // Stopped between the first merge and the end of its celebration, which will not come back.
        data.NewUnlockDismissedCount = 1;
        // Written here as well as in ShowStep, which leaves the progress alone when the step has
        // no object.
        data.TutorialProgress = 3;
        data.TutorialActive = true;
        ShowStep(3);
    }
    else if (data.TutorialProgress == 4 || data.TutorialProgress < 3)
    {
        data.TutorialActive = true;
        ShowStep(data.TutorialProgress);
    }
    else
    {
        // A saved step 3 waits in its hidden half for the store step's conditions.
        data.TutorialActive = false;
        HideAllSteps();
    }
    Engine::Debug::Log(Engine::Format("Tutorial progress: {0}", data.TutorialProgress));
}

// The callbacks hold a plain pointer to this manager, so none may outlive it.
void TutorialManager::OnDestroy()
{
    dataChanged_ = {};
    spawnerMoved_ = {};
    shopMoved_ = {};
    storeUpdated_ = {};
    shopClicked_ = {};
}

void TutorialManager::CheckWorld()
{
    if (!services_)
        return;
    const auto& settings = services_->saveManager.Settings();
    // While the starting world is None there is nothing to compare with, and the tutorial goes on.
    if (settings.StartingWorld != Game::WorldId::None && settings.CurrentWorld() != settings.StartingWorld)
        SkipTutorial();
}

void TutorialManager::CheckPurchases()
{
    if (!services_)
        return;
    // The progress test keeps the analytics event to one: after the skip the progress is 6, and
    // later data changes stop here.
    if (services_->saveManager.Settings().MinBundle() > 0 && Data().TutorialProgress <= LastStep)
    {
        services_->analytics.SendDesignEvent(Kestrix::Analytics::DesignEvent::SkipTutorial);
        SkipTutorial();
    }
}

void TutorialManager::SkipTutorial()
{
    if (!services_)
        return;
    IPlayerData& data = Data();
    if (data.TutorialProgress > LastStep)
        return;
    // Set before the signal, so that a listener asking IsFinished gets true and a repeated skip
    // returns early.
    data.TutorialProgress = TutorialFinishedStep;
    data.TutorialActive = false;
    HideAllSteps();
    Services& s = *services_;
    // A skip can come in the middle of a step, so whatever a step may have locked is released
    // here, whichever one was running.
    s.spawnerButton.IsPaused = false;
    s.spawnerButton.SetInteractable(true);
    s.spawnerButton.ForceTutorialHand = false;
    SetStoreScrolling(true);
    // A later button move or store update would otherwise fit the overlay to a step that is over.
    spawnerMoved_ = {};
    shopMoved_ = {};
    storeUpdated_ = {};
    shopClicked_ = {};
    s.signals.Fire(TutorialComplete{});
}

// The tests run in step order and read the progress afresh, so one pass can go through several. If
// step 3 is shown while SpawnerTaps is already above 0, the spawner is released again in the same
// pass.
void TutorialManager::DataChanged(IPlayerData& data)
{
    Services& s = *services_;
    // The skips come first: they raise the progress to 6, and then no step below can start.
    CheckPurchases();
    CheckWorld();

    if (data.TutorialProgress == 0 && data.OpenedBundleCount == 1)
        ShowStep(1);
    if (data.TutorialProgress == 1 && data.OpenedBundleCount == 2)
        ShowStep(2);
    // Only the view goes; the progress stays 2 until the new unlock has been dismissed and the
    // shared overlay is closed.
    if (data.TutorialProgress == 2 && data.MergeCount == 1)
        HideAllSteps();
    if (data.TutorialProgress == 2 && !s.sharedOverlay.IsActive() && data.NewUnlockDismissedCount > 0)
    {
        ShowStep(3);
        s.spawnerButton.ForceTutorialHand = true;
    }
    if (data.TutorialProgress == 3 && data.SpawnerTaps > 0)
        s.spawnerButton.IsPaused = false;
    // The second half of step 3: nothing is shown and the progress stays 3, which is what Start
    // finds after a restart. Repeating this on later changes does no harm.
    if (data.TutorialProgress == 3 && data.Slots.size() > 1)
    {
        HideAllSteps();
        s.spawnerButton.ForceTutorialHand = false;
        data.TutorialActive = false;
    }
    if (data.TutorialProgress == 3 && !s.sharedOverlay.IsActive() &&
        data.MaxUnlockLevel >= s.gameData.StoreUnlockThreshold && s.spawner.CanSpawn() &&
        data.CoinBalance >= StoreStepHearts)
    {
        data.TutorialActive = true;
        ShowStep(4);
    }
    if (data.TutorialProgress == 5 && data.GetPurchaseCount(StoreStepAnimalType) >= 1)
    {
        storeUpdated_ = {};
        s.spawnerButton.IsPaused = false;
        s.spawnerButton.SetInteractable(true);
        FinishTutorial();
    }
}

void TutorialManager::ShowHudButtons(bool shown)
{
    if (JournalButton)
        JournalButton->SetActive(shown);
    if (UpgradeButton)
        UpgradeButton->SetActive(shown);
}

// Leaves the progress alone, so it also serves the waits between steps. It brings the HUD buttons
// back, which is why ShowStep hides them after calling it.
void TutorialManager::HideAllSteps()
{
    ShowHudButtons(true);
    for (const Engine::Ref<Engine::GameObject>& step : TutorialSteps)
        if (step)
            step->SetActive(false);
}

// tilesBefore is the tile count from which no bundle is needed. Step 1 passes 2: with one tile on
// the board a bundle is spawned, while a resumed game that already has two gets no third.
void TutorialManager::SpawnTutorialBundle(const Engine::GameObject* mark, int tilesBefore)
{
    Services& s = *services_;
    if (mark == nullptr || s.board.TileCount() >= tilesBefore)
        return;
    s.spawner.SpawnTile(mark->transform().position(), -1, false, Game::ContainerType::None);
}

void TutorialManager::ShowStep(int index)
{
    Engine::Debug::Log(Engine::Format("Tutorial show step: {0}", index));
    HideAllSteps();
    // A step without an object leaves everything hidden and the progress, save and analytics
    // untouched.
    if (index < 0 || index >= static_cast<int>(TutorialSteps.size()) || !TutorialSteps[static_cast<std::size_t>(index)])
        return;
    Services& s = *services_;
    Engine::GameObject& step = *TutorialSteps[static_cast<std::size_t>(index)];
    ShowHudButtons(false);
    step.SetActive(true);
    // Stored before the save is requested, so that the save carries the new step.
    Data().TutorialProgress = index;
    s.saveManager.RequestSave();

    s.analytics.SendTutorialEvent(index);
    switch (index)
    {
    case 0:
        s.spawnerButton.IsPaused = true;
        SpawnTutorialBundle(s.board.FirstTilePos(), 1);
        break;
    case 1:
        s.spawnerButton.IsPaused = true;
        SpawnTutorialBundle(s.board.SecondTilePos(), 2);
        break;
    case 2:
        s.spawnerButton.IsPaused = true;
        break;
    case 3:
        // Held until DataChanged sees the first spawner tap.
        s.spawnerButton.IsPaused = true;
        spawnerMoved_ = s.spawnerButton.OnPositionChanged().Add([this] { RefreshOverlay(3); });
        break;
    case 4:
        s.spawnerButton.IsPaused = true;
        s.spawnerButton.SetInteractable(false);
        if (auto* button = s.shopButton.gameObject().GetComponentInChildren<Engine::UI::Button>(true))
            shopClicked_ = button->onClick().Add([this] { ShopButtonClicked(); });
        // Each step drops the connection of the one before, so that only the current step's target
        // refits the overlay.
        spawnerMoved_ = {};
        shopMoved_ = s.shopButton.OnPositionChanged().Add([this] { RefreshOverlay(4); });
        break;
    case 5:
        SetStoreScrolling(false);
        shopMoved_ = {};
        storeUpdated_ = s.storeView.OnUpdate().Add([this] { RefreshOverlay(5); });
        break;
    default:
        break;
    }
    // Comes after the switch, when the step is active and its bundle and controls are in place.
    s.overlay.ApplyOverlay(step, index);
}

// Refits the overlay only: no progress, save or analytics. A negative step turns into a huge index
// and fails the range test.
void TutorialManager::RefreshOverlay(int step)
{
    if (static_cast<std::size_t>(step) < TutorialSteps.size() && TutorialSteps[static_cast<std::size_t>(step)])
        services_->overlay.ApplyOverlay(*TutorialSteps[static_cast<std::size_t>(step)], step);
}

// A click counts only in step 4, and the first one drops the connection, so further clicks do not
// show step 5 again.
void TutorialManager::ShopButtonClicked()
{
    if (Data().TutorialProgress != 4)
        return;
    shopClicked_ = {};
    ShowStep(5);
}

void TutorialManager::SetStoreScrolling(bool on)
{
    if (StoreScrollView)
        StoreScrollView->SetVertical(on);
}

void TutorialManager::FinishTutorial()
{
    Services& s = *services_;
    SetStoreScrolling(true);
    HideAllSteps();
    IPlayerData& data = Data();
    // Called with progress 5, this gives 6, which is TutorialFinishedStep. It must come before the
    // forced save, so that the written record is already finished.
    data.TutorialProgress += 1;
    data.TutorialActive = false;
    // Raises the data-changed event again, inside this pass; the finished progress stops it there.
    s.saveManager.ForceSave();
    ShowHudButtons(true);
    s.analytics.LogEvent("TutorialComplete", {});
    s.signals.Fire(TutorialComplete{});
}

} // namespace Zoravel::Tutorial
