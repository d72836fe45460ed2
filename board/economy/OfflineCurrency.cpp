/*
 * Works out the hearts earned between the stored exit time and now, credits them and offers to
 * multiply them. A resume or a direct check passes the gates in ShowWelcomeBackIfNecessary;
 * ShowWelcomeBack then computes the amount, adds it to the balance and either queues the dialog
 * or, for owners of the upgrade, shows a celebration. The credited amount stays in
 * lastOfflineCurrencyAmount_, which the advert and gem offers read later, so it has to be set
 * before they are answered. The boost arithmetic sits in the static OfflineHearts, which touches
 * no member.
 */
#include "board/economy/OfflineCurrency.h"

#include "board/achievements/AchievementSignals.h"
#include "board/celebrations/IShowFancyUnlockCommand.h"
#include "board/economy/ActiveBoosts.h"
#include "board/economy/ICurrencyGranter.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/economy/IWelcomeBackView.h"
#include "board/grid/ISnapGrid.h"
#include "board/purchases/IPurchasesView.h"
#include "core/analytics/DesignEvent.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/BoostData.h"
#include "core/data/GameData.h"
#include "core/data/PurchaseData.h"
#include "core/save/ActiveBoostItem.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/lifecycle/IApplicationLifecycle.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/IconSprite.h"
#include "core/views/dialogs/IPopupDialogView.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Invariant.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace Zoravel::Game
{

namespace
{

using ProductId = Kestrix::Data::PurchaseData::Id;
constexpr int CelebrationPriority = 1;

// A missing sprite gives an empty id instead of a null dereference.
std::string IconId(const Engine::SpritePtr& sprite)
{
    return sprite ? sprite->id() : std::string();
}

} // namespace

OfflineCurrency::OfflineCurrency(
    ISnapGrid& board, Kestrix::Util::NumberFormatter& formatter, Kestrix::Util::ITimeProvider& time,
    Kestrix::Views::IPopupDialogView& popup, Kestrix::SaveData::ISaveManager& saveManager,
    Data::GameData& gameData, ICurrencyTracker& wallet, ICurrencyGranter& granter,
    Views::IWelcomeBackView& view, Kestrix::Util::IApplicationLifecycle& lifecycle,
    Kestrix::Analytics::IAnalyticsProvider& analytics, Kestrix::Util::IServerSettings& settings,
    Kestrix::Localization::ILocalizedTextProvider& texts, Kestrix::Views::IPurchasesView& shop,
    Commands::IShowFancyUnlockCommand& celebrations, Di::SignalBus& signals, ActiveBoosts& boosts)
    : board_(board), formatter_(formatter), time_(time), popup_(popup), saveManager_(saveManager),
      gameData_(gameData), wallet_(wallet), granter_(granter), view_(view), lifecycle_(lifecycle),
      analytics_(analytics), settings_(settings), texts_(texts), shop_(shop), celebrations_(celebrations),
      signals_(signals), boosts_(boosts)
{
}

void OfflineCurrency::Initialize()
{
    paused_ = lifecycle_.OnApplicationPaused().Add([this](bool paused) { OnApplicationPaused(paused); });
    adOffer_ = view_.OnButtonPressed().Add([this] { PlayRewardedAd(); });
    gemOffer_ = view_.OnGemButtonPressed().Add([this] { GrantTripleReward(); });
}

void OfflineCurrency::Dispose()
{
    paused_.Disconnect();
    adOffer_.Disconnect();
    gemOffer_.Disconnect();
    // An advert's answer may still be awaited when the scene ends, and its handler captures this
    // object.
    videoCompleted_.Disconnect();
}

void OfflineCurrency::OnApplicationPaused(bool paused)
{
    // The event reports both directions; only the resume goes on, and only with a loaded board.
    if (paused || !board_.IsLoaded())
        return;
    Engine::Debug::Log("resume");
    ShowWelcomeBackIfNecessary();
}

void OfflineCurrency::ShowWelcomeBackIfNecessary()
{
    Kestrix::SaveData::IPlayerData& world = saveManager_.PlayerData();
    // The smallest date is the stamp of a world never left (or of a record that lost it): the
    // time away is unknown, and counting it from year one would pay millennia of hearts.
    if (world.LastExitTime == Engine::DateTime::MinValue())
    {
        Engine::Debug::Log("Welcome back skipped: no exit stamped in this world");
        return;
    }
    const double seconds = (Engine::DateTime::Now() - world.LastExitTime).TotalSeconds();
    // A clock turned back gives a negative number and stops here too; exactly 60 seconds passes.
    if (seconds < MinimumSecondsAway)
    {
        Engine::Debug::Log(Engine::Format("Welcome back interval was {0} not yet elapsed", seconds));
        return;
    }
    if (world.TutorialActive)
    {
        Engine::Debug::Log("Welcome back not available during tutorial");
        return;
    }
    Engine::Debug::Log("Showing welcome back");
    ShowWelcomeBack();
}

float OfflineCurrency::CalculateOfflineCurrency()
{
    Kestrix::SaveData::IPlayerData& world = saveManager_.PlayerData();
    Kestrix::SaveData::IPlayerSettings& settings = saveManager_.Settings();
    const double away = (time_.Now() - world.LastExitTime).TotalSeconds();
    const double hearts = OfflineHearts(settings.ActiveBoosts, boosts_, world.LastExitTime, away,
                                        granter_.GetCurrencyPerSecond(),
                                        settings.IsProductActive(ProductId::DoubleHearts));
    // The fraction is applied last, to the whole sum: with a factor of 0.1, an hour at 10 a second
    // without boosts makes 36000 hearts and pays 3600.
    return static_cast<float>(hearts * gameData_.OfflineCurrencyGenerationFactor);
}

double OfflineCurrency::OfflineHearts(const std::vector<Kestrix::SaveData::ActiveBoostItem>& running,
                                      ActiveBoosts& definitions, Engine::DateTime exit, double awaySeconds,
                                      double rate, bool doubleHearts)
{
    struct Segment
    {
        // Borrowed from the definitions and used only during this call.
        const Kestrix::Data::BoostData* boost;
        double left; // seconds the boost had left at the exit
    };
    std::vector<Segment> segments;
    segments.reserve(running.size());
    // A saved boost whose name has no definition is left out. The time left is the duration less
    // the time already run at the exit: a one-hour boost started 50 minutes before it has 10
    // minutes left, and one started after the exit has more than its full duration.
    for (const Kestrix::SaveData::ActiveBoostItem& item : running)
        if (const Kestrix::Data::BoostData* boost = definitions.Definition(item.Name))
            segments.push_back({boost, (boost->Duration() - (exit - item.ActivationTime)).TotalSeconds()});
    // Shortest first, so each step ends where one boost drops out while the longer ones run on;
    // the subtraction at the end of the loop relies on this order.
    std::stable_sort(segments.begin(), segments.end(),
                     [](const Segment& a, const Segment& b) { return a.left < b.left; });

    // What ran through each segment: the boosts whose time had not yet run out. A boost that had
    // already run out at the exit (the clock was turned back) adds no time and takes none away.
    const double away = std::max(awaySeconds, 0.0);
    double hearts = 0.0;
    double accounted = 0.0;
    // The multipliers add up and take the place of the plain rate: a 2x boost alone earns 2, not
    // 3, and with the upgrade 4. Without the upgrade the sum starts at 0, which is why the tail
    // below has a factor of its own.
    int multiplier = doubleHearts ? 2 : 0;
    for (const Segment& segment : segments)
        multiplier += segment.boost->Multiplier;
    for (const Segment& segment : segments)
    {
        // std::clamp needs a lower bound no greater than the upper one, which holds because away
        // is at least 0.
        const double until = std::clamp(segment.left, 0.0, away);
        // Only the part beyond the time already paid counts. Boosts of 2x and 3x with 300 and 1200
        // seconds left earn 300 seconds at 5, then 900 at 3.
        const double length = std::max(0.0, until - accounted);
        const double earned = length * rate * multiplier;
        hearts += earned;
        Engine::Debug::Log(
            Engine::Format("Got {0} offline hearts from {1}", static_cast<float>(earned), segment.boost->Name));
        accounted += length;
        // Taken off even when the segment had no length, so a boost that was already over does not
        // raise the segments after it.
        multiplier -= segment.boost->Multiplier;
    }
    // The time after the last boost ran out, or the whole absence when there was none. In the
    // example above, with 3600 seconds away, 2400 remain at 1; at 10 a second the total is 15000 +
    // 27000 + 24000 = 66000.
    if (accounted < away)
    {
        const double earned = (doubleHearts ? 2.0 : 1.0) * rate * (away - accounted);
        hearts += earned;
        Engine::Debug::Log(Engine::Format("Got {0} offline hearts from default", static_cast<float>(earned)));
    }
    return hearts;
}

void OfflineCurrency::ShowWelcomeBack()
{
    float amount = CalculateOfflineCurrency();
    Engine::Debug::Log("Offline amount was: " + Engine::Invariant::ToString(amount));
    // The negated comparison catches NaN along with zero and negative amounts; nothing is credited
    // then, and the last amount keeps its earlier value.
    if (!(amount > std::numeric_limits<float>::denorm_min()))
    {
        analytics_.LogEvent("NegativeWelcomeBack", {{"value", Engine::Invariant::ToString(amount)}});
        return;
    }
    Kestrix::SaveData::IPlayerData& world = saveManager_.PlayerData();
    if (saveManager_.Settings().IsProductActive(ProductId::DoubleHearts))
    {
        // This comes on top of the upgrade's share inside OfflineHearts: an hour at 10 a second
        // with a factor of 0.1 arrives here as 7200 and is credited as 14400.
        amount *= 2.0f;
        Engine::Debug::Log("Automatically doubling amount to: " + Engine::Invariant::ToString(amount));
        world.CoinBalance += amount;
        lastOfflineCurrencyAmount_ = amount;
        ShowFancyHeartAward(texts_.GetLocalString("WELCOME_BACK_TITLE"), formatter_.ToKmb(amount, true, true),
                            view_.DoubleHeartsIcon());
        return;
    }
    view_.EnableNormalLayout();
    Engine::Debug::Log(
        Engine::Format("saveData.PlayerData.CoinBalance {0} += {1}", world.CoinBalance, amount));
    view_.SetCoinLabel(amount);
    // A dialog that is still open only takes the new label and is not queued a second time.
    if (view_.IsShowing())
        analytics_.LogEvent("WelcomeBackAlreadyActive", {});
    else
        view_.QueueForDisplay();
    // Credited before the player answers, so closing the dialog loses nothing and the offers have
    // to add only the difference.
    world.CoinBalance += amount;
    lastOfflineCurrencyAmount_ = amount;
    saveManager_.RequestSave();
    analytics_.SendDesignEvent(Kestrix::Analytics::DesignEvent::ShowWelcomeBackView);
}

void OfflineCurrency::PlayRewardedAd()
{
    // Subscribed before the request is fired, so an answer that comes during the Fire is heard
    // too.
    videoCompleted_ = signals_.Subscribe<AdSignals::VideoCompleted>(
        [this](const AdSignals::VideoCompleted& completed) { OnVideoCompleted(completed); });
    signals_.Fire(
        AdSignals::TryShowRewardedVideo{Kestrix::Util::Ads::AdPlacementType::DoubleOfflineCurrency});
}

void OfflineCurrency::OnVideoCompleted(const AdSignals::VideoCompleted& completed)
{
    // One press accepts one answer: letting go first keeps a later completion from paying the same
    // offer again.
    videoCompleted_.Disconnect();
    Engine::Debug::Log("Wecome Back Video Callback");
    // Completions of other placements arrive on the same signal, so the placement is checked as
    // well as the reward and the error.
    if (completed.type == Kestrix::Util::Ads::AdPlacementType::DoubleOfflineCurrency &&
        completed.grantReward && completed.error == Kestrix::Util::Ads::Mediation::AdErrorState::None)
    {
        Engine::Debug::Log("Wecome Back Video Completed");
        // The base amount is already in the balance, so adding it once more doubles it: 3600
        // becomes 7200.
        OnReward(lastOfflineCurrencyAmount_, IconId(popup_.IconOptions().DoubleHearts));
        return;
    }
    Engine::Debug::Log("Wecome Back Video Failed");
    view_.EnableButtons();
}

void OfflineCurrency::GrantTripleReward()
{
    const int cost = settings_.GemCostWelcomeBack();
    // A balance equal to the price is enough. A smaller one opens the shop on its gems, takes
    // nothing and leaves the dialog up.
    if (saveManager_.Settings().GemBalance < cost)
    {
        shop_.FilterGems();
        shop_.QueueForDisplay();
        return;
    }
    // A negative reward takes the price out of the wallet.
    wallet_.RewardGems(-cost, GemRewardReason::WelcomeBack);
    // Twice the base on top of the base makes three times: 3600 + 7200 = 10800.
    OnReward(2.0f * lastOfflineCurrencyAmount_, IconId(popup_.IconOptions().TripleHearts));
}

void OfflineCurrency::OnReward(float rewardAmount, const std::string& icon)
{
    view_.Hide();
    // The celebration names the whole sum, base and reward together, while only the reward is
    // added to the balance below.
    ShowFancyHeartAward(texts_.GetLocalString("HEARTS_AWARDED"),
                        formatter_.ToKmb(lastOfflineCurrencyAmount_ + rewardAmount, true, true), icon);
    saveManager_.PlayerData().CoinBalance += rewardAmount;
    signals_.Fire(
        Kestrix::Achievement::AdRewardCountsSignal{Kestrix::Achievement::WatchAdType::WelcomeBackBonus, 1});
}

void OfflineCurrency::ShowFancyHeartAward(const std::string& title, const std::string& amount,
                                          const std::string& icon)
{
    celebrations_.Invoke(title, amount, Kestrix::Views::IconSprite(icon), CelebrationPriority, false);
}

} // namespace Zoravel::Game
