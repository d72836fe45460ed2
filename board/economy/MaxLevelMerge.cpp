/*
 * Pays and celebrates a merge of two top-level animals in two steps, each started by its own
 * signal. Award works out the hearts and gems, keeps the amounts and credits the wallet; Display
 * then builds the prompts from the kept amounts. Award therefore has to come before Display, or
 * the prompts would use the amounts of an earlier merge. Hearts are given for each merge with
 * income, gems only for the first.
 */
#include "board/economy/MaxLevelMerge.h"

#include "board/celebrations/DefaultFancyAnimController.h"
#include "board/economy/GemRewardReason.h"
#include "board/economy/ICurrencyGranter.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/hud/CommonUISprites.h"
#include "core/save/IPlayerData.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "platform/di/SignalBus.h"

namespace Zoravel::Game
{

namespace
{

// The search resumes behind the inserted value, so a value that contains the token is not replaced
// again. In "Give XX gems" with "3", the token is found at 5 and the search goes on from 6. The
// token must not be empty, since an empty one would be found without end.
std::string ReplaceAll(std::string text, std::string_view token, const std::string& value)
{
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
    return text;
}

} // namespace

MaxLevelMerge::MaxLevelMerge(Di::SignalBus& signals, ICurrencyTracker& wallet, ICurrencyGranter& income,
                             Kestrix::Localization::ILocalizedTextProvider& texts,
                             Kestrix::Util::IServerSettings& settings, Views::CommonUISprites& sprites,
                             FancyUnlockView::Pool& pool, Kestrix::Util::NumberFormatter& formatter,
                             Kestrix::SaveData::ISaveManager& saveManager)
    : wallet_(wallet), income_(income), texts_(texts), settings_(settings), sprites_(sprites), pool_(pool),
      formatter_(formatter), saveManager_(saveManager)
{
    award_ = signals.Subscribe<Award>([this](const Award&) { GrantRewards(); });
    display_ = signals.Subscribe<Display>([this](const Display&) { ShowPrompts(); });
}

// Both handlers capture this object, so after disposal neither signal may reach it.
void MaxLevelMerge::Dispose()
{
    award_.Disconnect();
    display_.Disconnect();
}

bool MaxLevelMerge::FirstTopLevelMerge() const
{
    // The count must already include the current merge: it is 1 during the first one and 2 during
    // the second.
    return saveManager_.PlayerData().MaxLevelMerges <= 1;
}

void MaxLevelMerge::GrantRewards()
{
    // For example, 2 hearts a second over 450 seconds give 900.
    heartAward_ = income_.GetCurrencyPerSecond() * static_cast<float>(settings_.MaxLevelHeartAwardSeconds());
    gemAward_ = settings_.MaxLevelGemAward();
    // With no income there is nothing to credit, and ShowPrompts applies the same test so that no
    // prompt names zero hearts.
    if (heartAward_ > 0.0f)
        wallet_.AddCoins(heartAward_);
    if (gemAward_ > 0 && FirstTopLevelMerge())
        wallet_.RewardGems(settings_.MaxLevelGemAward(), GemRewardReason::MaxLevelMerge);
}

void MaxLevelMerge::ShowPrompts()
{
    const std::string title = texts_.GetLocalString("MAX_LEVEL_MERGE");
    if (heartAward_ > 0.0f)
        ShowFancyAward(title,
                       ReplaceAll(texts_.GetLocalString("MAX_LEVEL_MERGE_HEART_GIFT"), "XX",
                                  formatter_.ToKmb(heartAward_, true, true)),
                       sprites_.BunchOfHearts);
    // The first-merge check is repeated because gemAward_ is set on later merges too, when no gems
    // are paid. The merge count must not change between the two signals, or payment and prompt
    // would disagree.
    if (gemAward_ > 0 && FirstTopLevelMerge())
        ShowFancyAward(title,
                       ReplaceAll(texts_.GetLocalString("MAX_LEVEL_MERGE_GEM_GIFT"), "XX",
                                  std::to_string(settings_.MaxLevelGemAward())),
                       sprites_.BunchOfGems);
}

void MaxLevelMerge::ShowFancyAward(const std::string& title, const std::string& description, Engine::SpritePtr icon)
{
    FancyUnlockView& view = pool_.Spawn();
    view.SetDestroyOnClose(true);
    // AutoDismiss lets the view close without a tap, so two queued prompts can follow each other
    // unaided.
    view.SetupUnlock(FancyUnlockType::BuyItem, title, description, std::move(icon), view.ActiveWorldColor(),
                     {{DefaultFancyAnimController::Parameters::AutoDismiss, true}});
    view.QueueForDisplay();
}

} // namespace Zoravel::Game
