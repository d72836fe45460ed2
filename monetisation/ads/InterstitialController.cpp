/*
 * Decides, when a break in play asks, whether an interstitial, a hold-ads offer or nothing comes
 * before the game goes on. A request has to pass the loaded check, the test switch and its
 * placement's rule. After that the continuation either travels with the prompt signal or waits
 * here for the next VideoCompleted; a refused request runs it at once. The rules read settings,
 * saved data and session counters without changing them, so the times and counts have to be kept
 * up to date elsewhere.
 */
#include "monetisation/ads/InterstitialController.h"

#include "board/butterflies/IButterflyBonusData.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/save/session/IPlayerSessionData.h"
#include "core/settings/IServerSettings.h"
#include "core/util/ads/IAdMediator.h"
#include "core/util/debug/ITestSettings.h"
#include "core/views/IViewDisplayManager.h"
#include "monetisation/ads/HoldAdsSignals.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"

#include <string>
#include <utility>
#include <vector>

namespace Kestrix::Util::Ads
{

using Mediation::AdSignals;
using Mediation::AdType;

namespace
{
const char* TrueFalse(bool value)
{
    return value ? "True" : "False";
}
} // namespace

InterstitialController::InterstitialController(Testing::ITestSettings& testSettings,
                                               IServerSettings& serverSettings,
                                               SaveData::ISaveManager& saveManager,
                                               Zoravel::SessionData::IPlayerSessionData& session,
                                               Zoravel::Game::IButterflyBonusData& butterflyBonus,
                                               Views::IViewDisplayManager& viewDisplayManager,
                                               Di::SignalBus& signals, Mediation::IAdMediator& adMediator)
    : testSettings_(testSettings), serverSettings_(serverSettings), saveManager_(saveManager),
      session_(session), butterflyBonus_(butterflyBonus), viewDisplayManager_(viewDisplayManager),
      signals_(signals), adMediator_(adMediator)
{
}

void InterstitialController::InsertInterstitialIfNecessary(AdPlacementType placement,
                                                           std::function<void()> onComplete)
{
    const bool ready = adMediator_.AdAvailable(AdType::Interstitial);
    const bool disabled = testSettings_.DisableInterstitials();
    if (ready && !disabled && ShouldShowInterstitial(placement))
    {
        // The offer is considered once an interstitial is already due, so it replaces an advert
        // and does not add a further interruption.
        if (placement != AdPlacementType::SwitchBiomeInterstitial && serverSettings_.HoldAdsEnabled() &&
            ShouldShowHoldAdsPrompt())
        {
            // The continuation leaves with the signal and no copy stays here; the break goes on
            // when the receiver runs it.
            signals_.Fire(HoldAdsPromptSignal{placement, std::move(onComplete)});
            return;
        }
        // Should a second break ask while one still waits, both go on with the first answer: no
        // continuation is dropped or run twice.
        if (onComplete)
            interstitialCompleteAction_.push_back(std::move(onComplete));
        // Subscribed before the show signal is fired, so that an answer given during Fire is heard
        // too. One subscription serves all waiting continuations.
        if (!completed_.Connected())
            completed_ = signals_.Subscribe<AdSignals::VideoCompleted>([this] { OnCompleted(); });
        signals_.Fire(AdSignals::ShowInterstitialVideo{placement});
        return;
    }
    Engine::Debug::Log(Engine::Format("Not showing interstital ready? {0} disabled? {1} level {2} "
                                      "toLongInt{3} tooLongRew{4} something showing? {5}",
                                      TrueFalse(ready), TrueFalse(disabled), TrueFalse(LevelGate()),
                                      TrueFalse(TooLongSinceLastInterstitial()),
                                      TrueFalse(TooLongSinceLastRewardedAdWatch()),
                                      TrueFalse(viewDisplayManager_.NothingDisplayed())));
    if (onComplete)
        onComplete();
}

// Takes no account of which advert the answer belongs to: the first VideoCompleted of any
// placement releases everything that waits.
void InterstitialController::OnCompleted()
{
    // Disconnected before the continuations run. One that asks for another interstitial then
    // subscribes afresh; disconnecting after the loop would cut that new subscription.
    completed_.Disconnect();
    // Taken out first: a continuation may ask for the next interstitial.
    std::vector<std::function<void()>> actions = std::move(interstitialCompleteAction_);
    interstitialCompleteAction_.clear();
    for (auto& action : actions)
        action();
}

// Holds back new players: the level counts only while the player is still in the starting world,
// and any other world passes at once.
bool InterstitialController::LevelGate() const
{
    const SaveData::IPlayerSettings& settings = saveManager_.Settings();
    return settings.CurrentWorld() != settings.StartingWorld ||
           saveManager_.PlayerData().ExperienceLevel >= serverSettings_.InterstitialExperienceLevelUnlock();
}

bool InterstitialController::TooLongSinceLastInterstitial() const
{
    // The comparison is strict. With a threshold of 5 minutes at 12:00, the last interstitial must
    // lie before 11:55; one at exactly 11:55 still blocks.
    const Engine::DateTime threshold = Engine::DateTime::Now().AddMinutes(
        -static_cast<double>(serverSettings_.LastInterstitialThresholdInMinutes()));
    const bool tooLong = threshold > session_.LastInterstitialTime();
    return tooLong;
}

bool InterstitialController::TooLongSinceLastRewardedAdWatch() const
{
    const double minutes = (Engine::DateTime::Now() - session_.LastRewardedAdWatchedTime()).TotalMinutes();
    // Unlike the interstitial gap, exactly the threshold is enough here: with 5 minutes set, 5.0
    // passes and 4.9 does not.
    return minutes >= static_cast<double>(serverSettings_.RewardedAdInterstitialThresholdInMinutes());
}

bool InterstitialController::GeneralWithoutLevelGate() const
{
    const SaveData::IPlayerSettings& settings = saveManager_.Settings();
    // One purchase or a running trial of any item turns interstitials off for all placements.
    if (settings.HasPurchasedAnyItem() || settings.IsTriallingAnyItem())
        return false;
    if (butterflyBonus_.IsBonusActive())
        return false;
    // Both gaps are worked out before they are combined, so the log shows both even when the first
    // already refuses.
    const bool interstitialGap = TooLongSinceLastInterstitial();
    Engine::Debug::Log(std::string("TooLongSinceLastInterstitial ") + TrueFalse(interstitialGap));
    const bool rewardedGap = TooLongSinceLastRewardedAdWatch();
    Engine::Debug::Log(std::string("TooLongSinceLastRewardedAdWatch ") + TrueFalse(rewardedGap));
    return interstitialGap && rewardedGap && viewDisplayManager_.NothingDisplayed();
}

bool InterstitialController::ShouldShowInterstitialGeneral() const
{
    return LevelGate() && GeneralWithoutLevelGate();
}

bool InterstitialController::EnoughWorldSwitches() const
{
    const int threshold = serverSettings_.BiomeSwitchCountThreshold();
    // Thresholds below 2 let every switch pass and also keep zero away from the modulo. With 3,
    // counts 3 and 6 pass while 1 and 2 do not.
    return threshold < 2 || session_.BiomeSwitchCount() % threshold == 0;
}

bool InterstitialController::StoreOpenCountMatches() const
{
    const int threshold = serverSettings_.StoreViewOpenCountThreshold();
    const int count = session_.StoreViewOpenCount();
    // -1 turns counting off. Zero is handled apart, since it cannot be a divisor, and passes only
    // while no store visit has been counted. With 3, visits 3 and 6 match.
    if (threshold == -1)
        return true;
    if (threshold == 0)
        return count == 0;
    return count % threshold == 0;
}

bool InterstitialController::FirstTimeAnimalPurchase() const
{
    const SaveData::IPlayerData& data = saveManager_.PlayerData();
    // If the count from the last visit equals the lifetime count, nothing of that kind was bought
    // earlier: 1 of 1 is a first purchase, 1 of 3 is not. The check for more than zero keeps an
    // entry of 0 against 0 from matching.
    for (const auto& [index, count] : session_.PurchaseCountsFromLastStoreVisit())
        if (count > 0 && count == data.GetPurchaseCount(index))
            return true;
    return false;
}

bool InterstitialController::ShouldShowInterstitial(AdPlacementType placement) const
{
    const IServerSettings& remote = serverSettings_;
    switch (placement)
    {
    case AdPlacementType::SwitchBiomeInterstitial:
        // The one placement that skips the level gate; the purchase, bonus, gap and display rules
        // still apply.
        return remote.SwitchBiomeInterstitialEnabled() && GeneralWithoutLevelGate() && EnoughWorldSwitches();
    case AdPlacementType::CloseStoreViewInterstitial:
        // A first purchase of a kind makes the advert due even when the visit count does not
        // match.
        return remote.CloseStoreViewInterstitialEnabled() && ShouldShowInterstitialGeneral() &&
               (FirstTimeAnimalPurchase() || StoreOpenCountMatches());
    case AdPlacementType::ClosePurchaseViewInterstitial:
        return remote.ClosePurchaseViewInterstitialEnabled() && ShouldShowInterstitialGeneral();
    case AdPlacementType::AnimalUnlockInterstitial:
        return remote.AnimalUnlockInterstitialEnabled() && ShouldShowInterstitialGeneral();
    case AdPlacementType::LevelUpInterstitial:
        return remote.LevelUpInterstitialEnabled() && ShouldShowInterstitialGeneral();
    case AdPlacementType::CloseJournalViewInterstitial:
        return remote.CloseJournalViewInterstitialEnabled() && ShouldShowInterstitialGeneral() &&
               !session_.AccessoryAddedOnCurrentVisit() && !session_.AchievementClaimedOnCurrentVisit();
    case AdPlacementType::CloseBoostViewInterstitial:
        return remote.CloseBoostViewInterstitialEnabled() && ShouldShowInterstitialGeneral() &&
               saveManager_.Settings().ActiveBoosts.empty();
    default:
        Engine::Debug::Log(
            Engine::Format("placement type ${0} not supported", Engine::EnumToString(placement)));
        return false;
    }
}

bool InterstitialController::ShouldShowHoldAdsPrompt() const
{
    const SaveData::IPlayerSettings& settings = saveManager_.Settings();
    const Engine::DateTime now = Engine::DateTime::Now();
    const double minutes = (now - settings.LastHoldAdPromptTime).TotalMinutes();
    // The interval is tested before the daily limit, so midnight does not shorten it: a prompt at
    // 23:58 still blocks at 00:01 when 4 minutes are required.
    if (minutes < static_cast<double>(serverSettings_.HoldAdsPromptIntervalInMinutes()))
        return false;
    // A last prompt on an earlier date outweighs the stored count, so yesterday's full count does
    // not block today even if it has not been reset yet.
    return settings.NumberOfHoldAdsPrompted < serverSettings_.HoldAdsDailyLimit() ||
           settings.LastHoldAdPromptTime.Date() < now.Date();
}

} // namespace Kestrix::Util::Ads
