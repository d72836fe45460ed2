/*
 * Offers a single gift to a player past the tutorial and records that it was taken. Startup, a
 * settings update, the end of the tutorial and a return to the foreground lead to the same check,
 * which opens a popup when its four conditions hold. The tap on that popup grants the gift through
 * the handler picked for the remote type. RetentionGiftsReceived is the lasting guard, and prompt_
 * keeps a second popup from opening meanwhile. Initialize starts the listening and Dispose ends
 * it.
 */
#include "progression/gifts/RetentionGift.h"

#include "board/tutorial/TutorialComplete.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/GameData.h"
#include "core/data/RetentionGiftType.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/util/lifecycle/IApplicationLifecycle.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/IconSprite.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/runtime/Format.h"
#include "progression/gifts/IRetentionGiftHandler.h"

namespace Zoravel::Gifts
{

namespace
{
// The last step of the first-run tutorial; the gift waits until the player is past it.
constexpr int LastTutorialStep = 5;
// Behind every other queued view.
constexpr int PromptPriority = -1;
} // namespace

RetentionGift::RetentionGift(Kestrix::Util::IServerSettings& serverSettings,
                             Kestrix::SaveData::ISaveManager& saveManager,
                             std::vector<IRetentionGiftHandler*> handlers,
                             Kestrix::Views::QuestionPopupView::Factory& popups,
                             const Data::GameData& gameData,
                             Kestrix::Analytics::IAnalyticsProvider& analytics,
                             const Kestrix::Localization::ILocalizedTextProvider& texts,
                             Kestrix::Util::IApplicationLifecycle& lifecycle, Di::SignalBus& signals)
    : serverSettings_(serverSettings), saveManager_(saveManager), handlers_(std::move(handlers)),
      popups_(popups), gameData_(gameData), analytics_(analytics), texts_(texts), lifecycle_(lifecycle),
      signals_(signals)
{
}

void RetentionGift::Initialize()
{
    // Checked once right away, since the conditions may already hold and no later event need come.
    CheckRetentionGift();
    settingsUpdated_ = serverSettings_.OnSettingsUpdated().Add([this](Kestrix::Util::IServerSettings&)
                                                               { CheckRetentionGift(); });
    tutorialComplete_ = signals_.Subscribe<Tutorial::TutorialComplete>(
        [this]
        {
            Engine::Debug::Log("Tutorial Signal Retention Gift");
            CheckRetentionGift();
        });
    paused_ = lifecycle_.OnApplicationPaused().Add(
        [this](bool paused)
        {
            if (!paused)
                CheckRetentionGift();
        });
}

void RetentionGift::Dispose()
{
    // The three callbacks capture this object, so they are disconnected when its work ends.
    settingsUpdated_.Disconnect();
    tutorialComplete_.Disconnect();
    paused_.Disconnect();
}

bool RetentionGift::PromptOpen() const
{
    const Kestrix::Views::QuestionPopupView* prompt = prompt_.Get();
    // A popup already marked for destruction counts as closed, even while its object still exists.
    return prompt != nullptr && !prompt->gameObject().IsMarkedForDestroy();
}

void RetentionGift::CheckRetentionGift()
{
    // Progress 5 is still inside the tutorial; 6 is the first value that passes. The count is
    // shared by the gift types, so one granted gift ends the offers even if the remote type
    // changes later.
    if (serverSettings_.RetentionGiftAvailable() && saveManager_.Settings().RetentionGiftsReceived == 0 &&
        !PromptOpen() && saveManager_.PlayerData().TutorialProgress > LastTutorialStep)
        PromptGrantGift();
}

void RetentionGift::PromptGrantGift()
{
    const std::string typeText = serverSettings_.RetentionGiftType();
    const std::optional<Game::RetentionGiftType> type = Engine::EnumParse<Game::RetentionGiftType>(typeText);
    if (!type)
    {
        // Leaving here changes no state, so a corrected setting can still bring the prompt at the
        // next check.
        Engine::Debug::LogError("Could not parse retention gift type enum: " + typeText);
        return;
    }
    // The first handler for the type wins and is fixed for this popup: a later change of the
    // remote type does not alter it, unlike the parameter.
    IRetentionGiftHandler* handler = nullptr;
    for (IRetentionGiftHandler* candidate : handlers_)
        if (candidate->HandlesGiftType() == *type)
        {
            handler = candidate;
            break;
        }
    if (handler == nullptr)
    {
        Engine::Debug::LogWarning(Engine::Format("No handler defined for retention gift type: {0}", *type));
        return;
    }

    Kestrix::Views::QuestionPopupView& popup = popups_.Create();
    if (Engine::GameObject* canvas = popup.runtime().scenes().Find("CameraCanvas"))
        popup.transform().SetParent(&canvas->transform(), false);
    // Remembered before it is displayed, so a check that runs from then on finds it open.
    prompt_ = popup;
    popup.Display(
        texts_.GetLocalString("THANKS_FOR_PLAYING") + "\n\n" + texts_.GetLocalString("ACCEPT_GIFT"),
        Kestrix::Views::IconSprite(gameData_.GiftIcon),
        // The parameter is read again at the tap: a remote update meanwhile counts.
        [this, handler] { GrantGift(*handler, serverSettings_.RetentionGiftParameter()); }, std::nullopt);
    popup.SetDestroyOnClose(true);
    popup.SetPriority(PromptPriority);
    analytics_.LogEvent("RetentionGiftPrompted",
                        {{"Type", typeText}, {"Parameter", serverSettings_.RetentionGiftParameter()}});
}

void RetentionGift::GrantGift(IRetentionGiftHandler& handler, const std::string& giftParameter)
{
    // The tap ends this popup's part, so it does not hold back a later check if the grant fails
    // below.
    prompt_ = nullptr;
    Kestrix::SaveData::IPlayerSettings& settings = saveManager_.Settings();
    // Asked again because the count may have changed since the prompt opened; a second call after
    // a successful grant stops here.
    if (settings.RetentionGiftsReceived != 0)
        return;
    // A failed grant leaves the count at 0, so neither the event nor the save follows and the next
    // check may offer the gift again.
    if (!handler.GrantGift(giftParameter))
        return;
    analytics_.LogEvent("RetentionGiftGranted", {{"Type", Engine::EnumToString(handler.HandlesGiftType())},
                                                 {"Parameter", giftParameter}});
    // Raised once the handler has granted the gift and before the save is requested, so that the
    // save covers the new count.
    settings.RetentionGiftsReceived += 1;
    saveManager_.RequestSaveSettings();
}

} // namespace Zoravel::Gifts
