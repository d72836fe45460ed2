/*
 * Links advert signals to the units that load and show adverts. Consent subscribes the handlers
 * and starts the SDK, whose start signal builds the units; from then on Tick drives them, notes
 * which types are loaded and runs queued loads. A show request goes through ShowAd, which holds a
 * full-screen unit in activeFullscreenAd_ until a completion, a purchase or AbortVideo clears it.
 * The start and end times kept on that path decide whether a pause is put down to the advert or
 * triggers a statistics report.
 */
#include "monetisation/ads/AdMediator.h"

#include "core/save/CoreSettings.h"
#include "core/save/record/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/util/ads/AdSignals.h"
#include "core/util/ads/IAdSdkData.h"
#include "core/util/ads/IAdSdkPlacementFactory.h"
#include "core/util/lifecycle/IApplicationLifecycle.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Guid.h"
#include "platform/runtime/Invariant.h"

#include <algorithm>
#include <limits>

namespace Kestrix::Util::Ads::Mediation
{

namespace
{
// The value is used directly as a slot in typesAvailable_ and lastLoadedTime_, which hold three
// elements each, so it must stay below 3.
std::size_t Index(AdType type)
{
    return static_cast<std::size_t>(type);
}

bool IsFullscreen(AdType type)
{
    return type == AdType::Interstitial || type == AdType::Rewarded;
}
} // namespace

AdMediator::AdMediator(IAdSdkData& sdk, IAdSdkPlacementFactory& factory,
                       SaveData::Record::ISaveManager<SaveData::CoreSettings>& coreSettings,
                       Di::SignalBus& signals, IApplicationLifecycle& lifecycle,
                       Analytics::IAnalyticsProvider& analytics, IServerSettings& serverSettings,
                       const Engine::Time& time)
    : sdk_(sdk), factory_(factory), coreSettings_(coreSettings), signals_(signals), lifecycle_(lifecycle),
      analytics_(analytics), serverSettings_(serverSettings), time_(time)
{
    // IsPredictedSpender compares with exactly 0, so this value makes it answer false until
    // ConsentGranted writes 0.
    lastLoadedTime_.fill(std::numeric_limits<float>::lowest());
}

AdMediator::~AdMediator() = default;

void AdMediator::ConsentGranted()
{
    // A repeated consent would subscribe the handlers twice. Dispose leaves the flag set, so a
    // disposed mediator does not start again.
    if (started_)
        return;
    started_ = true;
    Engine::Debug::Log("AdMediator initialize");
    subscriptions_.reserve(12);
    subscriptions_.emplace_back(signals_.Subscribe<AdSignals::ShowInterstitialVideo>(
        [this](const AdSignals::ShowInterstitialVideo& signal) { ShowAd(AdType::Interstitial, signal.type); }));
    subscriptions_.emplace_back(signals_.Subscribe<AdSignals::ShowRewardedVideo>(
        [this](const AdSignals::ShowRewardedVideo& signal) { ShowAd(AdType::Rewarded, signal.type); }));
    subscriptions_.emplace_back(signals_.Subscribe<AdSignals::ShowBanner>(
        [this](const AdSignals::ShowBanner& signal) { ShowAd(AdType::Banner, signal.type); }));
    subscriptions_.emplace_back(signals_.Subscribe<AdSignals::HideBanner>(
        [this]
        {
            for (const auto& instance : placementInstances_)
                if (instance->Type() == AdType::Banner)
                    instance->HideAd();
        }));
    subscriptions_.emplace_back(signals_.Subscribe<AdSignals::AdSDKInited>([this] { CreateInstances(); }));
    // A failed show comes back as a new request. For a banner this can pick another loaded unit;
    // for a full-screen type activeFullscreenAd_ is still set, so nothing is shown and the failed
    // unit's own completion answers.
    subscriptions_.emplace_back(signals_.Subscribe<AdSignals::AdFailedToShow>(
        [this](const AdSignals::AdFailedToShow& signal) { ShowAd(signal.type, signal.placement); }));
    subscriptions_.emplace_back(signals_.Subscribe<AdSignals::PurchaseComplete>([this] { OnPurchaseComplete(); }));
    subscriptions_.emplace_back(signals_.Subscribe<AdSignals::VideoCompleted>([this] { OnVideoCompleted(); }));
    subscriptions_.emplace_back(signals_.Subscribe<AdSignals::RequestLoadAd>(
        [this](const AdSignals::RequestLoadAd& signal) { placementLoadQueue_.push_back(signal.loadAction); }));
    subscriptions_.emplace_back(lifecycle_.OnApplicationPaused().Add([this](bool paused) { OnPaused(paused); }));
    subscriptions_.emplace_back(lifecycle_.OnApplicationDidFocus().Add(
        [this](bool focused)
        {
            if (focused)
                tickDelay_ = PauseTickDelay;
        }));
    subscriptions_.emplace_back(serverSettings_.OnSettingsUpdated().Add(
        [this](IServerSettings& settings) { adLoadInterval_ = settings.AdMeiationLoadInterval(); }));
    lastLoadedTime_.fill(0.0f);
    // Init comes last, so that a start signal fired from inside it would already find its handler.
    sdk_.Init();
}

void AdMediator::CreateInstances()
{
    Engine::Debug::Log("AdSDKInited");
    // A second start signal must not build a second set of units.
    if (inited_)
        return;
    for (const auto& [type, tiers] : sdk_.GetPlacementMap())
    {
        for (const auto& [tier, unused] : tiers)
        {
            const std::string& id = sdk_.GetPlacementID(type, tier);
            switch (type)
            {
            case AdType::Banner:
                InitInstance(factory_.CreateBanner(type, tier, id));
                break;
            case AdType::Interstitial:
                InitInstance(factory_.CreateInterstitial(type, tier, id));
                break;
            case AdType::Rewarded:
                InitInstance(factory_.CreateRewarded(type, tier, id));
                break;
            }
        }
    }
    // GetBestPlacement relies on this order to take the first match. Units of equal tier keep the
    // order in which they were made. The first loads were queued before the sort, so they run in
    // creation order, not by tier.
    std::stable_sort(placementInstances_.begin(), placementInstances_.end(),
                     [](const auto& a, const auto& b) { return a->Value() > b->Value(); });
    inited_ = true;
}

void AdMediator::InitInstance(std::unique_ptr<IAdPlacementInstance> instance)
{
    if (!instance)
    {
        Engine::Debug::LogError("AdInstance is null, cannot init");
        return;
    }
    // A unit ruled out by an earlier purchase is destroyed before Reset, so it queues no load.
    if (!instance->ImpressionsValidIfHasMTX(HasPurchasedAnyItem()))
    {
        Engine::Debug::LogWarning("AdInstance invalid due to MTX: " + instance->ToString());
        instance->DestroyInstance();
        destroyedInstances_.push_back(std::move(instance));
        return;
    }
    instance->Reset();
    placementInstances_.push_back(std::move(instance));
}

void AdMediator::Tick()
{
    if (!inited_)
        return;
    // While the delay runs, no unit is ticked, no load starts and typesAvailable_ keeps its last
    // values.
    if (tickDelay_ > 0)
    {
        --tickDelay_;
        return;
    }
    // Rebuilt on each full tick, so a type whose units have all left the Loaded state becomes
    // unavailable. lastLoadedTime_ is not cleared here and keeps the last load seen.
    typesAvailable_.fill(false);
    // By index: a unit's signals may reach handlers that change the list (a purchase).
    for (std::size_t i = 0; i < placementInstances_.size(); ++i)
    {
        IAdPlacementInstance& instance = *placementInstances_[i];
        instance.Tick();
        if (instance.AdPlacementState() == AdPlacementState::Loaded)
        {
            typesAvailable_[Index(instance.Type())] = true;
            lastLoadedTime_[Index(instance.Type())] = instance.Stats().lastLoadTime;
        }
    }
    ++ticksSinceLoad_;
    // The count goes on while the queue is empty. With an interval of 30, waiting loads run 31
    // ticks apart, but after a longer quiet spell a new one runs on the first tick that finds it.
    if (ticksSinceLoad_ > adLoadInterval_ && !placementLoadQueue_.empty())
    {
        // Taken out of the queue before the call, so that a load which leads to another request
        // finds the queue in order.
        std::function<void()> load = std::move(placementLoadQueue_.front());
        placementLoadQueue_.pop_front();
        ticksSinceLoad_ = 0;
        load();
    }
}

IAdPlacementInstance* AdMediator::GetBestPlacement(AdType type) const
{
    // The list is ordered by tier, highest first.
    for (const auto& instance : placementInstances_)
        if (instance->Type() == type && instance->AdPlacementState() == AdPlacementState::Loaded)
            return instance.get();
    return nullptr;
}

// A request ends in one of three ways: a unit is shown, an interstitial is refused with an
// immediate completion, or the request is dropped in silence. Banner requests are dropped too
// while a full-screen advert is active.
void AdMediator::ShowAd(AdType type, AdPlacementType placement)
{
    IAdPlacementInstance* instance = GetBestPlacement(type);
    if (instance == nullptr)
    {
        Engine::Debug::LogError(Engine::Format(
            "Cannot Show Ad {0} Placement {1} - GetBestPlacement returned null", type, placement));
        // While a full-screen advert runs (or has just failed its show), its own completion
        // answers; a second answer here would end the feature's wait twice.
        if (activeFullscreenAd_ == nullptr)
            AnswerRefusal(type, placement);
        return;
    }
    // The running advert's completion answers a request refused while it plays.
    if (activeFullscreenAd_ != nullptr || !instance->ImpressionsValidIfHasMTX(HasPurchasedAnyItem()))
        return;
    if (IsFullscreen(type))
    {
        // The Loaded state alone is not enough for a full-screen unit: its network may no longer
        // be ready.
        if (!instance->IsLoaded())
        {
            Engine::Debug::LogError(Engine::Format("Cannot Show Ad {0} Placement {1} - {2} is not ready", type,
                                                   placement, instance->ToString()));
            AnswerRefusal(type, placement);
            return;
        }
        // Recorded before the unit is asked to show, so that a failure signalled during that call
        // finds the advert active and is not answered twice.
        lastFullscreenAdStartTime_ = time_.time();
        activeFullscreenAd_ = instance;
    }
    instance->ShowAd(placement);
}

void AdMediator::AnswerRefusal(AdType type, AdPlacementType placement)
{
    if (type != AdType::Interstitial)
        return;
    // The completion fired here also reaches OnVideoCompleted. Without the flag it would record an
    // end time although no advert ran, and pauses in the next 5 seconds would be taken for an
    // advert's.
    answeringRefusal_ = true;
    signals_.Fire(AdSignals::VideoCompleted{placement, AdErrorState::Internal, false});
    answeringRefusal_ = false;
}

void AdMediator::OnVideoCompleted()
{
    if (answeringRefusal_)
        return;
    lastFullscreenAdEndTime_ = time_.time();
    activeFullscreenAd_ = nullptr;
}

void AdMediator::OnPurchaseComplete()
{
    int destroyed = 0;
    // The index moves on only past a kept unit, since erase brings the next one into the same
    // slot.
    for (std::size_t i = 0; i < placementInstances_.size();)
    {
        IAdPlacementInstance& instance = *placementInstances_[i];
        if (instance.ValidWithMTX())
        {
            ++i;
            continue;
        }
        // An advert on screen closes first, so that the feature waiting on it hears its end.
        if (&instance == activeFullscreenAd_)
            instance.UserClosed();
        // Covers a unit that closed without a completion; a pointer left set would block every
        // later show.
        if (&instance == activeFullscreenAd_)
            activeFullscreenAd_ = nullptr;
        instance.DestroyInstance();
        // Moving the ownership keeps the object alive, which also protects the reference Tick
        // holds if the purchase came from inside a unit's Tick.
        destroyedInstances_.push_back(std::move(placementInstances_[i]));
        placementInstances_.erase(placementInstances_.begin() + static_cast<std::ptrdiff_t>(i));
        ++destroyed;
    }
    Engine::Debug::Log(
        Engine::Format("Purchase success: destroyed {0} ad instances that are invalid during with MTX", destroyed));
    // InitInstance reads this flag when units are made, so the saved value keeps the dropped kinds
    // out of later runs.
    coreSettings_.Data().HasPurchasedAnyItem = true;
    coreSettings_.ForceSave();
}

void AdMediator::AbortVideo()
{
    if (activeFullscreenAd_ != nullptr)
        activeFullscreenAd_->UserClosed();
    activeFullscreenAd_ = nullptr;
}

bool AdMediator::AdAvailable(AdType type) const
{
    return typesAvailable_[Index(type)];
}

bool AdMediator::AppLifecycleEventLikelyFromAd() const
{
    const float now = time_.time();
    // The order of the two times tells whether an advert runs. Started at 100 and ended at 130, it
    // explains pauses before 135; started at 200 and not ended, those before 245. Before the first
    // advert both are 0 and neither case holds.
    if (lastFullscreenAdStartTime_ < lastFullscreenAdEndTime_ && now - lastFullscreenAdEndTime_ < LikelyAfterEndSeconds)
        return true;
    return lastFullscreenAdStartTime_ > lastFullscreenAdEndTime_ &&
           now - lastFullscreenAdStartTime_ < LikelyAfterStartSeconds;
}

bool AdMediator::IsPredictedSpender() const
{
    return lastLoadedTime_[Index(AdType::Interstitial)] == 0.0f;
}

void AdMediator::OnPaused(bool paused)
{
    // Both the pause and the return restart the delay. It is set, not added to, so the pair
    // together still holds the units for 15 ticks.
    tickDelay_ = PauseTickDelay;
    if (paused && !AppLifecycleEventLikelyFromAd())
        ReportStats();
    else
        Engine::Debug::Log(Engine::Format("No Ad Stats Recorded {0}", paused ? "True" : "False"));
}

void AdMediator::ReportStats()
{
    // One id is drawn per report and shared by the events of all its units.
    const std::string sessionId = Engine::Guid::NewGuid().ToString();
    for (const auto& instance : placementInstances_)
    {
        AdPlacementStats& stats = instance->Stats();
        const auto count = [](int value) { return Engine::Invariant::ToString(value); };
        statsParameters_.assign({{"session_id", sessionId},
                                 {"type", Engine::EnumToString(instance->Type())},
                                 {"tier", Engine::EnumToString(instance->Value())},
                                 {"requests", count(stats.requests)},
                                 {"loadFail_nofill", count(stats.loadFail_nofill)},
                                 {"loadFail_other", count(stats.loadFail_other)},
                                 {"loaded", count(stats.loaded)},
                                 {"shown", count(stats.shown)},
                                 {"show_fail", count(stats.showFail)},
                                 {"completed", count(stats.completed)}});
        analytics_.LogEvent(
            Engine::Format("AdStat_Performance_{0}_{1}", instance->Type(), instance->Value()), statsParameters_);
        // Each report therefore counts from the one before it.
        stats.Reset();
    }
}

bool AdMediator::HasPurchasedAnyItem()
{
    return coreSettings_.Data().HasPurchasedAnyItem;
}

void AdMediator::Dispose()
{
    // The units stay in the list, destroyed but alive; clearing inited_ is what stops Tick from
    // reaching them.
    for (const auto& instance : placementInstances_)
        instance->DestroyInstance();
    subscriptions_.clear();
    typesAvailable_.fill(false);
    inited_ = false;
}

} // namespace Kestrix::Util::Ads::Mediation
