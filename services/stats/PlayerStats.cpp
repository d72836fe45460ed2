/*
 * Turns app lifecycle events into analytics events, reading the numbers from the two save records
 * at the moment of each event. The constructor subscribes to focus and pause changes, and both
 * handlers first ask the ad mediator whether an advert is the likely cause. A resume sends the
 * balances, then the predictive events, then checks the identifiers; a pause only checks them.
 * That check is the one step here that changes a save record: it appends new ids to the settings
 * and forces a save.
 */
#include "services/stats/PlayerStats.h"

#include "core/analytics/IAnalyticsProvider.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/util/ads/IAdMediator.h"
#include "core/util/lifecycle/IApplicationLifecycle.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Enum.h"
#include "platform/runtime/Invariant.h"
#include "platform/services/crash/ICrashReporter.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Zoravel::Game
{

namespace
{

using Kestrix::Analytics::DesignEvent;

bool Contains(const std::vector<std::string>& list, const std::string& id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

// An empty list gives an empty string, which is how the first report shows that there was no
// previous id.
std::string Last(const std::vector<std::string>& list)
{
    return list.empty() ? std::string() : list.back();
}

// Enough of an id to tell two apart in the log, never the whole id.
std::string Masked(const std::string& id)
{
    return id.size() <= 4 ? id : id.substr(0, 4) + "...";
}

} // namespace

PlayerStats::PlayerStats(Kestrix::Analytics::IAnalyticsProvider& analytics,
                         Kestrix::Util::IApplicationLifecycle& lifecycle, Kestrix::SaveData::ISaveManager& saveManager,
                         Kestrix::Util::Ads::Mediation::IAdMediator& ads, Kestrix::Util::IServerSettings& settings,
                         ::Services::ICrashReporter& crashReporter)
    : analytics_(analytics), saveManager_(saveManager), ads_(ads), settings_(settings), crashReporter_(crashReporter)
{
    // Both lambdas capture this, so the connections must not outlive the object; they are members
    // and end with it or at Dispose.
    focus_ = lifecycle.OnApplicationDidFocus().Add([this](bool focused) { SendFocusEvent(focused); });
    paused_ = lifecycle.OnApplicationPaused().Add([this](bool paused) { OnPaused(paused); });
}

void PlayerStats::Dispose()
{
    // Assigning an empty connection drops the old one, so neither handler runs after this.
    focus_ = {};
    paused_ = {};
}

void PlayerStats::SendFocusEvent(bool focused)
{
    if (ads_.AppLifecycleEventLikelyFromAd())
        return;
    if (focused)
    {
        analytics_.SendDesignEvent(DesignEvent::AppGainedFocus);
        return;
    }
    // GameTimeSec comes from the settings and TarnwickTimeSec from the player data, so the two can
    // differ, for example 300 and 120 seconds.
    const auto& settings = saveManager_.Settings();
    analytics_.LogEvent(
        Engine::EnumToString(DesignEvent::AppLostFocus),
        {{"GameTimeSec", Engine::Invariant::ToString(settings.TotalPlayTimeSeconds)},
         {"TarnwickTimeSec", Engine::Invariant::ToString(saveManager_.PlayerData().TotalPlayTimeSeconds)},
         {"MergePoints", Engine::Invariant::ToString(settings.MergePoints)},
         {"WorldUnlockStrategy", Engine::EnumToString(settings.WorldUnlockStrategy)}});
}

void PlayerStats::OnPaused(bool paused)
{
    if (ads_.AppLifecycleEventLikelyFromAd())
        return;
    if (!paused)
    {
        SendPlayerStats();
        SendPredictiveEvents();
    }
    CheckIdentifiers();
}

// Unlike the two handlers, this does not ask about adverts, so a direct call sends its events
// regardless.
void PlayerStats::SendPlayerStats()
{
    crashReporter_.SetUserId(analytics_.UserId());
    const auto& data = saveManager_.PlayerData();
    const auto& settings = saveManager_.Settings();
    analytics_.SendDesignEvent(DesignEvent::PlayerCurrencyBalance, data.CoinBalance);
    analytics_.SendDesignEvent(DesignEvent::PlayerMergeCount, static_cast<std::int32_t>(data.MergeCount));
    analytics_.SendDesignEvent(DesignEvent::OpenBundleCount, static_cast<std::int32_t>(data.OpenedBundleCount));
    analytics_.SendDesignEvent(DesignEvent::SpawnerTaps, static_cast<std::int32_t>(data.SpawnerTaps));
    analytics_.SendDesignEvent(DesignEvent::GemBalance, static_cast<float>(settings.GemBalance));
    analytics_.SendDesignEvent(DesignEvent::MergePoints, static_cast<float>(settings.MergePoints));
}

void PlayerStats::SendPredictiveEvents()
{
    const auto& settings = saveManager_.Settings();
    // Top and Bottom carry the same count. Each event has its own server switch, so one resume can
    // send anything from none to all three.
    const std::string adRewards = Engine::Invariant::ToString(settings.AdRewardedCount);
    if (settings_.pAdReward_Bottom())
        analytics_.LogEvent("pAdReward_Bottom", {{"Value", adRewards}});
    if (settings_.pAdReward_Top())
        analytics_.LogEvent("pAdReward_Top", {{"Value", adRewards}});
    if (settings_.pMTX_Top())
        analytics_.LogEvent("pMTX_Top", {{"Value", Engine::Invariant::ToString(settings.MTXCount)}});
}

void PlayerStats::CheckIdentifiers()
{
    const std::string uid = analytics_.UserId();
    const std::string adid = analytics_.AdvertisingId();
    const std::string devid = analytics_.DeviceId();
    // Without a user id nothing is recorded, not even a new advertising or device id; those wait
    // for a later call that has one.
    if (uid.empty())
        return;
    auto& settings = saveManager_.Settings();
    // The whole list is searched, not just its end. With ids A and B stored, a return to A is not
    // new, and a later C reports B as previous.
    const bool listed = Contains(settings.analytics_user_ids, uid);
    const bool newAd = !adid.empty() && !Contains(settings.advertising_ids, adid);
    const bool newDev = !devid.empty() && !Contains(settings.device_ids, devid);
    if (listed && !newAd && !newDev)
        return;

    // Copied before the appends below; afterwards Last would return the new id and not the one
    // before it. When only the advertising id is new, prevuid is simply the last stored user id.
    const std::string prevuid = Last(settings.analytics_user_ids);
    const std::string prevadid = Last(settings.advertising_ids);
    const std::string prevdevid = Last(settings.device_ids);
    // The log names the ids only by their first characters.
    Engine::Debug::Log("log userids - current: pseudoID " + Masked(uid) + ", adid" + Masked(adid) + ", devid" +
                       Masked(devid) + " Prev: user:'" + Masked(prevuid) + "' adids:'" + Masked(prevadid) +
                       "', devids:'" + Masked(prevdevid) + "'");
    if (!listed)
        settings.analytics_user_ids.push_back(uid);
    if (newAd)
        settings.advertising_ids.push_back(adid);
    if (newDev)
        settings.device_ids.push_back(devid);
    saveManager_.RequestSaveSettings();
    saveManager_.ForceSave();
    analytics_.LogEvent("UserIds", {{"adid", adid},
                                    {"deviceid", devid},
                                    {"uid", uid},
                                    {"prevuid", prevuid},
                                    {"prevadid", prevadid},
                                    {"prevdevid", prevdevid}});
}

} // namespace Zoravel::Game
