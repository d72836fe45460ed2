/*
 * Runs a four-step lesson, 0 to 3, as a chain of one-shot subscriptions. Each start method shows
 * its step and hooks the event that ends it; that handler calls EndStep and, before the last step,
 * waits for the screen that opens the next one. Handlers drop their own connection first, so a
 * second click or a reopened screen can't run a step twice. Construct has to come before Start,
 * because without services_ nothing is subscribed. Progress is written when a step starts, not
 * when it ends.
 */
#include "board/tutorial/boost/BoostTutorialManager.h"

#include "board/economy/BoostInventoryItemView.h"
#include "board/economy/BoostView.h"
#include "board/economy/IDoubleCurrencyButton.h"
#include "board/economy/NewSpacePopup.h"
#include "board/purchases/IConfirmPurchaseCommand.h"
#include "board/tutorial/ITutorialOverlayController.h"
#include "board/tutorial/TutorialObjects.h"
#include "board/tutorial/boost/BoostTutorialOverlayController.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/TutorialType.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/views/dialogs/QuestionPopupView.h"
#include "platform/di/Container.h"
#include "platform//di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Invariant.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"

namespace Zoravel::Tutorial::Boost
{

void BoostTutorialManager::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

namespace
{
std::string NameOf(auto value)
{
    return Engine::Format("{0}", value);
}
} // namespace

bool BoostTutorialManager::ShouldShowTutorial(const Kestrix::SaveData::IPlayerSettings& settings,
                                              const Kestrix::Util::IServerSettings& serverSettings)
{
    if (!serverSettings.BoostTutorialEnabled())
        return false;
    // The entry holds the last step started. A player who left during step 0 can therefore be
    // taught again, while one who left in the shop step has 1 saved and is not asked again.
    const auto found = settings.TutorialProgress.find(TutorialType::Boost);
    return found == settings.TutorialProgress.end() || found->second == 0;
}

bool BoostTutorialManager::ShouldShowTutorial() const
{
    // Answers false until Construct has filled services_, so Start can ask without a check of its
    // own.
    return services_ && ShouldShowTutorial(services_->saveManager.Settings(), services_->serverSettings);
}

void BoostTutorialManager::Start()
{
    if (!ShouldShowTutorial())
        return;
    levelPopup_ = services_->signals.Subscribe<Game::NewSpacePopup::Signal>(
        [this](const Game::NewSpacePopup::Signal& signal) { OnLevelPopupClosed(signal.PlayerLevel); });
}

// The handlers capture this, so no connection may outlive the manager.
void BoostTutorialManager::OnDestroy()
{
    levelPopup_ = {};
    click_ = {};
    visible_ = {};
    confirmShown_ = {};
}

// A level below the activation level leaves the subscription in place: closing the popup at 2 just
// waits for 3. Both branches drop it before acting, so the choice between teaching and skipping is
// made once.
void BoostTutorialManager::OnLevelPopupClosed(int level)
{
    if (level == ActivationLevel && ShouldShowTutorial())
    {
        levelPopup_ = {};
        StartBoostButtonStep();
    }
    else if (level > ActivationLevel)
    {
        levelPopup_ = {};
        SkipTutorial();
    }
}

void BoostTutorialManager::DebugStartTutorial()
{
    if (services_)
        StartBoostButtonStep();
}

// Writes the same progress value as a completed run, so the save can't tell the two apart; the
// event can.
void BoostTutorialManager::SkipTutorial()
{
    if (!services_)
        return;
    services_->saveManager.Settings().TutorialProgress[TutorialType::Boost] = TutorialFinishedStep;
    services_->saveManager.RequestSaveSettings();
    SendEvent("BoostTutorialSkipped");
}

// Expects services_ to be filled, which the entry points check. The cast lets one comparison cover
// both ends: -1 becomes a huge size_t and fails like an index past the end. With no step object
// the overlay is left out, but the active flag and the progress are still written.
void BoostTutorialManager::StartStep(int index)
{
    Services& s = *services_;
    s.saveManager.PlayerData().TutorialActive = true;
    if (static_cast<std::size_t>(index) < TutorialSteps.size() && TutorialSteps[static_cast<std::size_t>(index)])
    {
        Engine::GameObject& step = *TutorialSteps[static_cast<std::size_t>(index)];
        step.SetActive(true);
        s.overlay.ApplyOverlay(step, index);
    }
    s.saveManager.Settings().TutorialProgress[TutorialType::Boost] = index;
    s.saveManager.RequestSaveSettings();
}

// Clears the active flag even when another step will follow, so the game does not count as in a
// tutorial between steps. It leaves the progress alone and requests no save.
void BoostTutorialManager::EndStep(int index)
{
    if (static_cast<std::size_t>(index) < TutorialSteps.size() && TutorialSteps[static_cast<std::size_t>(index)])
        TutorialSteps[static_cast<std::size_t>(index)]->SetActive(false);
    services_->saveManager.PlayerData().TutorialActive = false;
}

void BoostTutorialManager::StartBoostButtonStep()
{
    Services& s = *services_;
    StartStep(0);
    SendEvent("BoostTutorialStarted");
    auto* button = s.boostButton.gameObject().GetComponentInChildren<Engine::UI::Button>(true);
    if (button == nullptr)
        return;
    click_ = button->onClick().Add(
        [this]
        {
            click_ = {};
            EndStep(0);
            // Step 1 points into the boost screen, so it starts when that screen shows rather than
            // on the click itself.
            visible_ = services_->boostView.OnVisible().Add([this] { StartStoreStep(); });
        });
}

void BoostTutorialManager::StartStoreStep()
{
    Services& s = *services_;
    // Without this, reopening the boost screen during step 1 would run this method again.
    visible_ = {};
    StartStep(1);
    if (s.boostView.BoostStoreScrollView)
        s.boostView.BoostStoreScrollView->SetVertical(false);
    // Any boost will do: the first confirmation shown ends the step.
    confirmShown_ = s.confirmPurchase.OnInvoke().Add(
        [this](Kestrix::Views::QuestionPopupView& popup)
        {
            confirmShown_ = {};
            if (services_->boostView.BoostStoreScrollView)
                services_->boostView.BoostStoreScrollView->SetVertical(true);
            // StartConfirmStep runs later, from the popup's own OnVisible, and takes no argument,
            // so the popup has to be kept here.
            popup_ = popup;
            EndStep(1);
            visible_ = popup.OnVisible().Add([this] { StartConfirmStep(); });
        });
}

void BoostTutorialManager::StartConfirmStep()
{
    visible_ = {};
    StartStep(2);
    if (!popup_ || !popup_->GemButton)
        return;
    click_ = popup_->GemButton->onClick().Add(
        [this]
        {
            click_ = {};
            EndStep(2);
            visible_ = services_->boostView.OnVisible().Add([this] { StartInventoryStep(); });
        });
}

void BoostTutorialManager::StartInventoryStep()
{
    Services& s = *services_;
    visible_ = {};
    popup_ = {};
    if (s.boostView.BoostInventoryScrollView)
        s.boostView.BoostInventoryScrollView->SetVertical(false);
    // The last step's index is also the finished value, so the save says finished from here on,
    // even if the player leaves before using the boost.
    StartStep(TutorialFinishedStep);
    const auto rows = s.objects.Find<Views::BoostInventoryItemView>(
        [](const Views::BoostInventoryItemView& row) { return row.Data.Name == BoostTutorialOverlayController::TaughtBoost; });
    // Shared by the early exit and the click handler. The handler takes a copy, since this local
    // is gone by the time the player clicks.
    const auto endStep = [this]
    {
        EndStep(TutorialFinishedStep);
        if (services_->boostView.BoostInventoryScrollView)
            services_->boostView.BoostInventoryScrollView->SetVertical(true);
    };
    if (rows.empty() || !rows.front()->UseButton)
    {
        // Nothing to point at: holding the dark layer would hold the game until the scene
        // reloads, so the step ends here; the progress is already finished.
        Engine::Debug::LogWarning(Engine::Format("Boost tutorial: no {0} boost in the inventory to use",
                                                 BoostTutorialOverlayController::TaughtBoost));
        endStep();
        return;
    }
    click_ = rows.front()->UseButton->onClick().Add(
        [this, endStep]
        {
            click_ = {};
            endStep();
            // Sent only after a real use; the early exit above ends the step without it.
            SendEvent("BoostTutorialFinished");
        });
}

void BoostTutorialManager::SendEvent(const std::string& name) const
{
    const Services& s = *services_;
    const auto& settings = s.saveManager.Settings();
    s.analytics.LogEvent(name, {{"World", NameOf(settings.CurrentWorld())},
                                {"MergePoints", Engine::Invariant::ToString(settings.MergePoints)},
                                {"GameTimeSec", Engine::Invariant::ToString(settings.TotalPlayTimeSeconds)},
                                {"TarnwickTimeSec", Engine::Invariant::ToString(s.saveManager.PlayerData().TotalPlayTimeSeconds)},
                                {"WorldUnlockStrategy", NameOf(settings.WorldUnlockStrategy)}});
}

} // namespace Zoravel::Tutorial::Boost
