/*
 * Checks both trackers from their input events to the settings record and the events each service
 * receives. A shared fixture holds the fakes, a fixed clock and helpers that read back the
 * recorded events. Each derived fixture builds its tracker on demand, because a test must fill the
 * settings before the tracker starts. The table tests walk the class and grade bounds from both
 * sides, and the others cover the store history, missing prices, repeated reports and disposal.
 * Looped cases share one fixture, so each pass must clear what the last one left behind.
 */
#include "core/analytics/AdjustProvider.h"
#include "core/analytics/FacebookWrapper.h"
#include "core/data/GameData.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "core/testing/FakePlayerSessionData.h"
#include "core/testing/NoDynamicLinks.h"
#include "core/testing/RecordingRecordSaveManager.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/testing/TestRemoteSettings.h"
#include "monetisation/segmentation/PurchaseTracker.h"
#include "monetisation/segmentation/RewardedVideoTracker.h"
#include "monetisation/store/FakePurchases.test.h"
#include "platform/di/SignalBus.h"
#include "platform/testing/FakeAttributionSdk.h"
#include "platform/testing/FakeSocialSdk.h"
#include "platform/testing/Harness.h"
#include "progression/achievements/AchievementState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace Kestrix::Util::Ads
{
namespace
{

using Analytics::AdjustEventTypes;
using Mediation::AdSignals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

// Both trackers over recording fakes: the social adapter has started (so its app events reach
// the fake SDK at once) and the attribution adapter's token of each event is the event's name.
class SegmentationTest : public ::testing::Test
{
protected:
    // The provider is built in the body, not in the member list, because its token table has to be
    // filled first.
    SegmentationTest()
    {
        // Install ages and the recorded times are compared with Now and Today, so the clock is set
        // to a known moment.
        harness.SetWallClock(Engine::DateTime(2026, 3, 10, 12, 0, 0, Engine::DateTimeKind::Utc));
        for (AdjustEventTypes type : Engine::EnumValues<AdjustEventTypes>())
            tokens.Tokens[type] = Engine::EnumToString(type);
        attribution.emplace(gameData, sdkAnalytics, attributionSdk, tokens);
        social.Initialize();
        remote.SetAndActivate({{"FacebookEnabled", "true"}});
        social.ConsentGranted();
        socialSdk.CompleteInit(true);
        // The last test fires this signal after its tracker has been disposed, so the signal has
        // to tolerate having no subscriber.
        signals.Declare<AdSignals::VideoCompleted>().OptionalSubscriber();
        // By default the install is far older than the ages for which the tables below expect a
        // grade, so a test that wants one sets its own age.
        InstalledDaysAgo(30.0);
    }

    // Assigning a fresh settings record wipes the install time, so call this after such a reset
    // and before the event that grades.
    void InstalledDaysAgo(double days)
    {
        saves.settings.FirstInstallTime = Engine::DateTime::Now() - Engine::TimeSpan::FromDays(days);
    }
    // Clears the recorded calls but not the settings, so a saved class or grade still holds back a
    // repeat report.
    void ClearRecords()
    {
        analytics.events.clear();
        analytics.userProperties.clear();
        socialSdk.calls.clear();
        attributionSdk.events.clear();
    }
    // Returns the names in the order sent, and also fails the test if an event carries parameters.
    Strings AnalyticsEvents() const
    {
        Strings names;
        for (const auto& event : analytics.events)
        {
            EXPECT_THAT(event.parameters, IsEmpty()) << event.name;
            names.push_back(event.name);
        }
        return names;
    }
    // Each recorded call must be a plain app event without value or parameters; another kind of
    // call fails here, not in the caller's comparison.
    Strings SocialEvents() const
    {
        Strings names;
        for (const auto& call : socialSdk.calls)
        {
            EXPECT_EQ(call.kind, "appEvent");
            EXPECT_EQ(call.value, std::nullopt);
            EXPECT_THAT(call.parameters, IsEmpty());
            names.push_back(call.name);
        }
        return names;
    }
    // The fixture makes each token equal to its event's name, so the result can be compared
    // directly with class and grade names.
    Strings AttributionEvents() const
    {
        Strings tokensSent;
        for (const auto& event : attributionSdk.events)
            tokensSent.push_back(event.eventToken);
        return tokensSent;
    }

    Engine::Testing::Harness harness;
    Analytics::FakeAnalyticsProvider analytics;
    // The adapters get an analytics fake of their own, so whatever they log there cannot mix with
    // the events the trackers send.
    Analytics::FakeAnalyticsProvider sdkAnalytics;
    Testing::RecordingSaveManager saves;
    Testing::RecordingRecordSaveManager<SaveData::AchievementState> achievements;
    Testing::FakePlayerSessionData session;
    Testing::TestRemoteSettings remote{harness};
    Testing::NoDynamicLinks links;
    Engine::Testing::FakeSocialSdk socialSdk;
    // It takes references to the settings, analytics, links and SDK fakes during construction, so
    // those members have to be declared above it.
    Analytics::FacebookWrapper social{remote.settings(), sdkAnalytics, links, socialSdk};
    Zoravel::Data::GameData gameData;
    Analytics::AttributionEventTokens tokens;
    Engine::Testing::FakeAttributionSdk attributionSdk;
    std::optional<Analytics::AdjustProvider> attribution;
    Store::Tests::FakePurchases purchases;
    Di::SignalBus signals;
};

class PurchaseTrackerTest : public SegmentationTest
{
protected:
    // Built on first use and kept until reset, so settings made before the first call are what the
    // tracker starts from.
    PurchaseTracker& Tracker()
    {
        if (!tracker)
        {
            tracker.emplace(analytics, purchases, saves, social, *attribution);
            tracker->Initialize();
        }
        return *tracker;
    }
    void CatalogueReady(float min, float max)
    {
        purchases.priceRange = {min, max};
        purchases.ready = true;
        // The tracker has to be subscribed before the event is raised, or the new price range
        // would go unread.
        Tracker();
        purchases.catalogReady.Invoke();
    }
    void Buy(const char* price)
    {
        ::Services::StoreProduct product;
        product.definition.key = "SmallGemPack";
        // The price is parsed from text as a decimal, as a store price is, and the tracker
        // converts it to float. An unparsable text would dereference an empty optional.
        product.metadata.localizedPrice = *Engine::Decimal::Parse(price);
        purchases.success.Invoke(product);
    }

    // It is declared in the derived fixture, so it is destroyed before the fakes it refers to.
    std::optional<PurchaseTracker> tracker;
};

// With a highest price of 100, each bound is tried at its exact value and one cent below it.
TEST_F(PurchaseTrackerTest, TheSpendLadderAtItsBounds)
{
    struct Case
    {
        float total;
        const char* spendClass;
    };
    const Case cases[] = {{200.0f, "MTXUltraWhale"}, {199.99f, "MTXSuperWhale"}, {100.0f, "MTXSuperWhale"},
                          {99.99f, "MTXWhale"},      {50.0f, "MTXWhale"},        {49.99f, "MTXDolphin"},
                          {10.0f, "MTXDolphin"},     {9.99f, "MTXMinnow"},       {0.01f, "MTXMinnow"},
                          {0.0f, "MTXIgnorer"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.total);
        // Dropping the old tracker first ends its subscriptions, so the next catalogue event is
        // heard by one tracker.
        tracker.reset();
        ClearRecords();
        // A class left from the previous case could equal the new one and suppress the report
        // being tested.
        saves.settings.MTXClass.reset();
        saves.settings.MTXClassRecordTime = {};
        saves.settings.MTXCount = 1; // the history is read only for a player with no purchase
        saves.settings.MTXTotal = c.total;
        CatalogueReady(0.99f, 100.0f);

        EXPECT_THAT(AnalyticsEvents(), ElementsAre(c.spendClass));
        EXPECT_THAT(analytics.userProperties, ElementsAre(std::pair<std::string, std::string>("MTXClass", c.spendClass)));
        EXPECT_EQ(saves.settings.MTXClass, c.spendClass);
        EXPECT_EQ(saves.settings.MTXClassRecordTime, Engine::DateTime::Today());
        EXPECT_THAT(SocialEvents(), ElementsAre(c.spendClass));
        EXPECT_THAT(AttributionEvents(), IsEmpty()) << "the attribution service gets no spend class";
        EXPECT_EQ(Tracker().GetUserTypeForAdWatches(), c.spendClass);

        // The same class again is not reported again.
        ClearRecords();
        // A second catalogue event runs the whole class update again with the same total, so the
        // saved class alone holds back the report.
        purchases.catalogReady.Invoke();
        EXPECT_THAT(AnalyticsEvents(), IsEmpty());
    }
}

TEST_F(PurchaseTrackerTest, AFreshPlayersFirstCatalogueReadsTheStoresHistory)
{
    // The scale puts the MTXDolphin bound at 9.999, a tenth of 99.99, so a history worth 9.98
    // stays just inside MTXMinnow.
    purchases.history = {2, *Engine::Decimal::Parse("9.98")};
    CatalogueReady(0.99f, 99.99f);
    EXPECT_EQ(saves.settings.MTXCount, 2);
    EXPECT_FLOAT_EQ(saves.settings.MTXTotal, 9.98f);
    EXPECT_THAT(AnalyticsEvents(), ElementsAre("MTXMinnow"));
    EXPECT_FLOAT_EQ(Tracker().CatalogueMinPrice(), 0.99f);
    EXPECT_FLOAT_EQ(Tracker().CatalogueMaxPrice(), 99.99f);

    // Nothing bought anywhere: the player is an ignorer, told to analytics and the social
    // network, not to the attribution service.
    tracker.reset();
    ClearRecords();
    // The reset sets the purchase count back to zero, which makes the next catalogue event read
    // the now empty history.
    saves.settings = {};
    purchases.history = {};
    CatalogueReady(0.99f, 99.99f);
    EXPECT_THAT(AnalyticsEvents(), ElementsAre("MTXIgnorer"));
    EXPECT_THAT(SocialEvents(), ElementsAre("MTXIgnorer"));
    EXPECT_THAT(AttributionEvents(), IsEmpty());
}

// A store without products, one not yet ready and one with a free product give no scale:
// neither the class nor an early grade moves, whatever is bought.
TEST_F(PurchaseTrackerTest, NoScaleNoClassAndNoGrade)
{
    struct Case
    {
        const char* name;
        float min;
        float max;
        // Grading needs a positive highest price alone, while the class needs a positive lowest
        // price too. A free product therefore blocks the class but not the grade.
        bool gradesSpend;
    };
    const Case cases[] = {{"no products", std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), false},
                          {"not ready", 0.0f, 0.0f, false},
                          {"a free product", 0.0f, 99.99f, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        tracker.reset();
        ClearRecords();
        saves.settings = {};
        // Half a day old puts the player in the Day0 window, so a missing grade is due to the
        // prices and not to the install age.
        InstalledDaysAgo(0.5);
        CatalogueReady(c.min, c.max);
        Buy("4.99");
        // The count and total grow even without a scale, so the spend is not lost for a later
        // class update.
        EXPECT_EQ(saves.settings.MTXCount, 1);
        EXPECT_FLOAT_EQ(saves.settings.MTXTotal, 4.99f);
        EXPECT_EQ(saves.settings.MTXClass, std::nullopt);
        EXPECT_THAT(analytics.userProperties, IsEmpty());
        // The High bound is 4.9995, a twentieth of 99.99, so 4.99 grades Med.
        if (c.gradesSpend)
            EXPECT_THAT(AnalyticsEvents(), ElementsAre("D0_UserQuality_Med"));
        else
            EXPECT_THAT(AnalyticsEvents(), IsEmpty());
        // The catalogue handler ends by logging the price range, so finding the refusal last shows
        // that the purchase tried the class update again.
        EXPECT_EQ(harness.Messages(Engine::LogType::Log).back(), "swt can't update mtx status");
    }
}

TEST_F(PurchaseTrackerTest, AFirstSmallPurchaseIsAMinnowAndOnDayZeroAMediumGradeOnce)
{
    InstalledDaysAgo(0.5);
    CatalogueReady(0.99f, 99.99f);
    // The first catalogue event has already reported MTXIgnorer, which is cleared to leave the
    // purchase's own events.
    ClearRecords();
    Buy("4.99");
    // 4.99 is under both the High bound of 4.9995 and the MTXDolphin bound of 9.999. The grade
    // comes first because a purchase grades before it classes.
    EXPECT_THAT(AnalyticsEvents(), ElementsAre("D0_UserQuality_Med", "MTXMinnow"));
    EXPECT_EQ(saves.settings.UQ, "D0_UserQuality_Med");
    // The attribution service receives the grade but not the class.
    EXPECT_THAT(AttributionEvents(), ElementsAre("D0_UserQuality_Med"));
    EXPECT_THAT(SocialEvents(), ElementsAre("D0_UserQuality_Med", "MTXMinnow"));

    // Two small purchases reach the same grade and class twice; each is sent once.
    saves.settings.MTXCount = 0;
    saves.settings.MTXTotal = 0.0f;
    saves.settings.MTXClass.reset();
    saves.settings.UQ.reset();
    Buy("0.99");
    // Clearing between the two purchases leaves what the second one sends, which should be
    // nothing.
    ClearRecords();
    Buy("0.99");
    EXPECT_EQ(saves.settings.UQ, "D0_UserQuality_Med");
    // A total of 1.98 still gives Med and MTXMinnow. The tracker itself compares the class, while
    // a repeated grade is held back inside UserQuality::Send.
    EXPECT_THAT(AnalyticsEvents(), IsEmpty());
}

// The highest price is 100, so a window's shares read directly as prices: 10 and 5 on Day0, 20 and
// 10 on Day3, 50 and 20 on Day7.
TEST_F(PurchaseTrackerTest, TheSpendGradeOfEachWindow)
{
    struct Case
    {
        double days;
        const char* price;
        const char* grade; // empty: none
    };
    // The ages 3.5 and 8 fall outside the windows, so even a purchase at the full highest price
    // leaves no grade there.
    const Case cases[] = {
        {0.5, "10", "D0_UserQuality_Top"}, {0.5, "5", "D0_UserQuality_High"}, {0.5, "4.99", "D0_UserQuality_Med"},
        {2.0, "20", "D3_UserQuality_Top"}, {2.0, "10", "D3_UserQuality_High"}, {2.0, "9.99", "D3_UserQuality_Med"},
        {3.5, "100", ""},
        {5.0, "50", "D7_UserQuality_Top"}, {5.0, "20", "D7_UserQuality_High"}, {5.0, "19.99", "D7_UserQuality_Med"},
        {8.0, "100", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.days << " days, " << c.price);
        tracker.reset();
        // The record is reset in place, so its saved grade cannot hide the next one. The install
        // time goes with it and is set again straight after.
        saves.settings = {};
        InstalledDaysAgo(c.days);
        CatalogueReady(0.99f, 100.0f);
        ClearRecords();
        Buy(c.price);
        EXPECT_EQ(saves.settings.UQ.value_or(""), c.grade);
        // The expected text is a C string, so its first character tells whether a grade is due.
        if (*c.grade != '\0')
            EXPECT_EQ(AttributionEvents(), Strings{c.grade});
        else
            EXPECT_THAT(AttributionEvents(), IsEmpty());
    }
}

class RewardedVideoTrackerTest : public SegmentationTest
{
protected:
    // Replaces any earlier tracker and runs its start, so the saved count and the achievement
    // counters must be set before the call.
    RewardedVideoTracker& Start()
    {
        tracker.emplace(analytics, signals, achievements, saves, social, *attribution, session);
        tracker->Initialize();
        return *tracker;
    }
    // The error and the granted flag are set separately, because an advert can end without an
    // error and still grant nothing.
    void Answer(bool granted, Mediation::AdErrorState error = Mediation::AdErrorState::None)
    {
        signals.Fire(AdSignals::VideoCompleted{AdPlacementType::GiftUpgrade, error, granted});
    }

    std::optional<RewardedVideoTracker> tracker;
};

// The class is reported by the start alone, without a signal. Zero is left out because it would be
// seeded from the achievements, and its class goes to fewer services.
TEST_F(RewardedVideoTrackerTest, TheAdvertLadderAtItsBounds)
{
    struct Case
    {
        int count;
        const char* advertClass;
    };
    const Case cases[] = {{1, "AdMinnow"},       {9, "AdMinnow"},      {10, "AdTrout"},      {49, "AdTrout"},
                          {50, "AdDolphin"},     {199, "AdDolphin"},   {200, "AdWhale"},     {499, "AdWhale"},
                          {500, "AdSuperWhale"}, {999, "AdSuperWhale"}, {1000, "AdUltraWhale"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.count);
        // The first pass has no tracker yet; later passes disconnect the old one before it is
        // replaced.
        if (tracker)
            tracker->Dispose();
        ClearRecords();
        // Without this, neighbouring cases of one class, such as 1 and 9, would report nothing the
        // second time.
        saves.settings.AdRewardClass.reset();
        saves.settings.AdRewardedCount = c.count;
        Start();
        EXPECT_THAT(AnalyticsEvents(), ElementsAre(c.advertClass));
        EXPECT_THAT(analytics.userProperties,
                    ElementsAre(std::pair<std::string, std::string>("AdRewardClass", c.advertClass)));
        EXPECT_EQ(saves.settings.AdRewardClass, c.advertClass);
        EXPECT_EQ(saves.settings.AdRewardRecordTime, Engine::DateTime::Today());
        EXPECT_THAT(AttributionEvents(), ElementsAre(c.advertClass));
        EXPECT_THAT(SocialEvents(), ElementsAre(c.advertClass));
        EXPECT_EQ(tracker->GetUserTypeForAdWatches(), c.advertClass);
    }
}

TEST_F(RewardedVideoTrackerTest, AFreshPlayerIsAnIgnorerToAnalyticsOnlyAndEarlierRewardsCarryOver)
{
    Start();
    EXPECT_THAT(AnalyticsEvents(), ElementsAre("AdIgnorer"));
    EXPECT_THAT(analytics.userProperties, ElementsAre(std::pair<std::string, std::string>("AdRewardClass", "AdIgnorer")));
    EXPECT_THAT(AttributionEvents(), IsEmpty());
    EXPECT_THAT(SocialEvents(), IsEmpty());

    // The achievement counters hold the rewards watched before the tracker counted them.
    tracker->Dispose();
    ClearRecords();
    // The count has to be zero again for the counters to be read, and the saved class has to go
    // for the new one to be reported.
    saves.settings = {};
    achievements.data.AdRewardCounts = {{Achievement::WatchAdType::UpgradeGiftBasket, 3},
                                        {Achievement::WatchAdType::WelcomeBackBonus, 9}};
    // The two kinds add up to 3 + 9 = 12, which lies between the AdTrout bound of 10 and the
    // AdDolphin bound of 50.
    EXPECT_EQ(Start().GetTotalAchievementAdViews(), 12);
    EXPECT_EQ(saves.settings.AdRewardedCount, 12);
    EXPECT_THAT(AnalyticsEvents(), ElementsAre("AdTrout"));

    // A count already kept is not replaced by the counters.
    tracker->Dispose();
    // The counters still add up to 12, so a count that stays at 2 shows they were not read.
    saves.settings.AdRewardedCount = 2;
    Start();
    EXPECT_EQ(saves.settings.AdRewardedCount, 2);
}

TEST_F(RewardedVideoTrackerTest, TheTenthAdvertOnDayZeroIsATroutOfHighGradeAndTheEleventhNothing)
{
    InstalledDaysAgo(0.5);
    saves.settings.AdRewardedCount = 9;
    Start();
    // The start has already reported AdMinnow for the nine adverts, so that event is cleared.
    ClearRecords();
    Answer(true);
    EXPECT_EQ(saves.settings.AdRewardedCount, 10);
    // Ten is both the AdTrout bound and the Day0 High count. The class comes first here, the
    // reverse of the order after a purchase.
    EXPECT_THAT(AnalyticsEvents(), ElementsAre("AdTrout", "D0_UserQuality_High"));
    EXPECT_THAT(AttributionEvents(), ElementsAre("AdTrout", "D0_UserQuality_High"));
    EXPECT_THAT(SocialEvents(), ElementsAre("AdTrout", "D0_UserQuality_High"));
    EXPECT_EQ(session.lastRewarded, Engine::DateTime::Now());
    // The default time shows that a granted advert leaves the interstitial stamp untouched.
    EXPECT_EQ(session.lastInterstitial, Engine::DateTime{});

    ClearRecords();
    Answer(true);
    // Eleven is counted, but it stays in AdTrout and equals no Day0 threshold.
    EXPECT_EQ(saves.settings.AdRewardedCount, 11);
    EXPECT_THAT(AnalyticsEvents(), IsEmpty());
    EXPECT_THAT(AttributionEvents(), IsEmpty());
}

TEST_F(RewardedVideoTrackerTest, TheAdvertGradeOfEachWindowNeedsTheCountExactly)
{
    struct Case
    {
        double days;
        int reached;
        const char* grade; // empty: none
    };
    // The fourth advert on Day0 is already past the Med count of 3 and earns nothing, which a
    // lower-bound test would get wrong. The ages 3.5 and 8 lie outside the windows.
    const Case cases[] = {
        {0.5, 3, "D0_UserQuality_Med"}, {0.5, 10, "D0_UserQuality_High"}, {0.5, 50, "D0_UserQuality_Top"},
        {0.5, 4, ""},
        {2.0, 8, "D3_UserQuality_Med"}, {2.0, 25, "D3_UserQuality_High"}, {2.0, 100, "D3_UserQuality_Top"},
        {3.5, 8, ""},                   {3.5, 25, ""},
        {5.0, 15, "D7_UserQuality_Med"}, {5.0, 50, "D7_UserQuality_High"}, {5.0, 200, "D7_UserQuality_Top"},
        {8.0, 200, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.days << " days, advert " << c.reached);
        if (tracker)
            tracker->Dispose();
        saves.settings = {};
        // Starting one short lets the single granted advert land on the count under test. The
        // smallest start is 2, so the achievement counters are not read.
        saves.settings.AdRewardedCount = c.reached - 1;
        InstalledDaysAgo(c.days);
        Start();
        Answer(true);
        EXPECT_EQ(saves.settings.UQ.value_or(""), c.grade);
    }
}

TEST_F(RewardedVideoTrackerTest, AnAdvertThatGrantsNothingStampsTheLastInterstitialOnly)
{
    InstalledDaysAgo(0.5);
    // One more counted advert would make three, the Day0 Med count, so an answer counted by
    // mistake would also show up as an event.
    saves.settings.AdRewardedCount = 2;
    Start();
    ClearRecords();
    Answer(false, Mediation::AdErrorState::NoFill);
    // This one ends without an error and still grants nothing, so the granted flag decides, not
    // the error.
    Answer(false);
    EXPECT_EQ(session.lastInterstitial, Engine::DateTime::Now());
    EXPECT_EQ(session.lastRewarded, Engine::DateTime{});
    EXPECT_EQ(saves.settings.AdRewardedCount, 2);
    EXPECT_THAT(AnalyticsEvents(), IsEmpty());

    // Disposed with its scene, it hears no more answers.
    tracker->Dispose();
    // A granted advert would raise the count to 3 if the subscription were still alive.
    Answer(true);
    EXPECT_EQ(saves.settings.AdRewardedCount, 2);
}

} // namespace
} // namespace Kestrix::Util::Ads
