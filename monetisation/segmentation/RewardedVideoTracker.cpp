/*
 * Counts rewarded adverts and turns the count into an advert class and, for recent installs, a
 * quality grade. At start the saved count is seeded if it is zero, the class is brought up to
 * date, and the tracker subscribes to the video signal. Each granted advert then stamps the
 * session, raises the count and checks class and grade; an ungranted one just stamps another
 * session time. The class is reported when it differs from the saved one, the grade when the count
 * hits a threshold exactly.
 */
#include "monetisation/segmentation/RewardedVideoTracker.h"

#include "core/analytics/AdjustProvider.h"
#include "core/analytics/FacebookWrapper.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/save/record/ISaveManager.h"
#include "core/save/session/IPlayerSessionData.h"
#include "monetisation/segmentation/UserQuality.h"
#include "platform/di/SignalBus.h"
#include "platform/runtime/DateTime.h"
#include "progression/achievements/AchievementState.h"

namespace Kestrix::Util::Ads
{

namespace
{

// The bounds are inclusive and tested from the highest, so 10 gives AdTrout and 9 gives AdMinnow.
const char* AdvertClass(int count)
{
    if (count >= 1000)
        return "AdUltraWhale";
    if (count >= 500)
        return "AdSuperWhale";
    if (count >= 200)
        return "AdWhale";
    if (count >= 50)
        return "AdDolphin";
    if (count >= 10)
        return "AdTrout";
    if (count >= 1)
        return "AdMinnow";
    return "AdIgnorer";
}

// The counts that grade a watcher in each window, the Top count first.
struct AdvertCounts
{
    int top;
    int high;
    int med;
};

AdvertCounts CountsOf(UserQuality::Window window)
{
    switch (window)
    {
    case UserQuality::Window::Day0:
        return {50, 10, 3};
    case UserQuality::Window::Day3:
        return {100, 25, 8};
    case UserQuality::Window::Day7:
        return {200, 50, 15};
    case UserQuality::Window::None:
        break;
    }
    // A count built up from zero never equals -1, so outside the windows no grade matches and the
    // caller needs no separate test for None.
    return {-1, -1, -1};
}

} // namespace

RewardedVideoTracker::RewardedVideoTracker(Analytics::IAnalyticsProvider& analytics, Di::SignalBus& signals,
                                           SaveData::Record::ISaveManager<SaveData::AchievementState>& achievements,
                                           SaveData::ISaveManager& saveManager, Analytics::FacebookWrapper& social,
                                           Analytics::AdjustProvider& attribution,
                                           Zoravel::SessionData::IPlayerSessionData& session)
    : analytics_(analytics), signals_(signals), achievements_(achievements), settings_(saveManager.Settings()),
      social_(social), attribution_(attribution), session_(session)
{
}

void RewardedVideoTracker::Initialize()
{
    // Adverts watched before this tracker counted them are still in the achievement counters.
    if (settings_.AdRewardedCount == 0)
        settings_.AdRewardedCount = GetTotalAchievementAdViews();
    // This runs after the seeding, so that a player with 12 earlier rewards starts as AdTrout and
    // is not first reported as AdIgnorer.
    UpdateAdStatus();
    videoCompleted_ = signals_.Subscribe<Mediation::AdSignals::VideoCompleted>(
        [this](const Mediation::AdSignals::VideoCompleted& signal) { VideoComplete(signal); });
}

void RewardedVideoTracker::Dispose()
{
    videoCompleted_.Disconnect();
}

void RewardedVideoTracker::VideoComplete(const Mediation::AdSignals::VideoCompleted& signal)
{
    // An ungranted advert leaves the count alone, so neither class nor grade can change and both
    // checks are skipped.
    if (!signal.grantReward)
    {
        session_.SetLastInterstitialTime(Engine::DateTime::Now());
        return;
    }
    session_.SetLastRewardedAdWatchedTime(Engine::DateTime::Now());
    // The count has to rise before the two checks, since both read it from the settings.
    ++settings_.AdRewardedCount;
    UpdateAdStatus();
    UpdateUserQualityStat();
}

int RewardedVideoTracker::GetTotalAchievementAdViews() const
{
    int total = 0;
    for (const auto& [type, count] : achievements_.Data().AdRewardCounts)
        total += count;
    return total;
}

void RewardedVideoTracker::UpdateAdStatus()
{
    const std::string advertClass = AdvertClass(settings_.AdRewardedCount);
    if (settings_.AdRewardClass == advertClass)
        return;
    analytics_.LogEvent(advertClass, {});
    analytics_.SetUserProperty("AdRewardClass", advertClass);
    settings_.AdRewardClass = advertClass;
    settings_.AdRewardRecordTime = Engine::DateTime::Today();
    // A player without rewarded adverts is told to analytics alone. The class is already saved at
    // this point, so the next start does not report it again.
    if (advertClass == "AdIgnorer")
        return;
    attribution_.LogEvent(advertClass);
    social_.LogAppEvent(advertClass);
}

void RewardedVideoTracker::UpdateUserQualityStat()
{
    const UserQuality::Window window = UserQuality::WindowNow(settings_.FirstInstallTime);
    const AdvertCounts counts = CountsOf(window);
    const int count = settings_.AdRewardedCount;
    const std::string* name = nullptr;
    // Equality, not a lower bound, makes each threshold act on one advert: on Day0 the 10th grades
    // High, while the 11th matches nothing and leaves the earlier grade standing.
    if (count == counts.top)
        name = &UserQuality::EventName(window, UserQuality::Grade::Top);
    else if (count == counts.high)
        name = &UserQuality::EventName(window, UserQuality::Grade::High);
    else if (count == counts.med)
        name = &UserQuality::EventName(window, UserQuality::Grade::Med);
    if (name != nullptr)
        UserQuality::Send(*name, settings_, analytics_, attribution_, social_);
}

std::string RewardedVideoTracker::GetUserTypeForAdWatches() const
{
    // The text is empty until the first class is recorded, which Initialize does.
    return settings_.AdRewardClass.value_or(std::string());
}

} // namespace Kestrix::Util::Ads
