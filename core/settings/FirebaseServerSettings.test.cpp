/*
 * Runs FirebaseServerSettings against fakes of the remote-configuration service, analytics and
 * application lifecycle, with frames stepped by hand. Most tests set server values, call the
 * fixture's FetchAndActivate, then read typed properties and check the service calls and the log.
 * A further fetch is brought about by raising a resume event, completing the fetch and stepping
 * frames. RefusedDefaults builds the settings itself, for the cases that turn on what happens at
 * Construct.
 */
#include "core/settings/AdPassBannerOfferData.h"
#include "core/settings/ServerSettingsFixture.test.h"
#include "core/settings/WorldSelectorOfferData.h"
#include "platform/runtime/Invariant.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace Kestrix::Util::Tests
{
namespace
{

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Pair;
using Zoravel::Game::WorldId;

class FirebaseServerSettingsTest : public ServerSettingsFixture
{
protected:
    FirebaseServerSettingsTest()
    {
        // Connected before any listener that a test adds, so the counter still runs when a later
        // listener throws.
        connection = settings->OnSettingsUpdated().Add(
            [this](IServerSettings& updated)
            {
                EXPECT_EQ(&updated, settings);
                ++updates;
            });
    }

    int updates = 0;
    Engine::ScopedConnection connection;
};

TEST_F(FirebaseServerSettingsTest, WaitsForAnalyticsThenFetchesFreshValuesAndActivatesTheFrameAfter)
{
    EXPECT_EQ(remoteConfig.defaultsCalls(), 1u);
    // Readiness tells whether an activation has completed, not whether values can be read: the
    // reads below already give the built-in defaults.
    EXPECT_FALSE(settings->IsReady());
    EXPECT_FALSE(settings->ShowBannerAds());
    EXPECT_EQ(settings->GiftBasketCap(), 4);
    EXPECT_EQ(settings->PromotionConfigUrl(), "disabled");

    harness.Step(10);
    EXPECT_EQ(remoteConfig.pendingFetches(), 0u) << "no fetch before analytics is ready";
    EXPECT_THAT(analytics.userProperties, IsEmpty());

    analytics.ready = true;
    harness.Step();
    ASSERT_EQ(remoteConfig.pendingFetches(), 1u);
    EXPECT_THAT(remoteConfig.fetchAges(), ElementsAre(Engine::TimeSpan::Zero()));
    EXPECT_THAT(analytics.userProperties, ElementsAre(Pair("Build", "Release")));

    remoteConfig.SetServerValue("GiftBasketCap", "9");
    remoteConfig.CompleteFetch();
    // Completing the fetch only sets the pending flag; the activation waits for Update in the next
    // frame.
    EXPECT_EQ(remoteConfig.activateCalls(), 0u);
    harness.Step();
    EXPECT_EQ(remoteConfig.activateCalls(), 1u);
    EXPECT_TRUE(settings->IsReady());
    EXPECT_EQ(updates, 1);
    // The earlier read cached 4, so getting 9 also shows that the activation emptied the cache.
    EXPECT_EQ(settings->GiftBasketCap(), 9);

    harness.Step(5);
    // Frames without a pending fetch ask for nothing more.
    EXPECT_EQ(remoteConfig.activateCalls(), 1u);
    EXPECT_EQ(updates, 1);
}

TEST_F(FirebaseServerSettingsTest, AFailedFetchIsActivatedAllTheSame)
{
    // The argument makes the fetch end in failure. The activation then brings no new values, and
    // the cap stays at its default of 4.
    FetchAndActivate(false);
    EXPECT_TRUE(settings->IsReady());
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(settings->GiftBasketCap(), 4);
}

TEST_F(FirebaseServerSettingsTest, AnOutstandingActivationIsAskedForAgainEveryFrameAndEachCompletionUpdates)
{
    remoteConfig.holdActivations = true;
    FetchAndActivate(); // two frames pass with the activation outstanding
    // The flag stays set while the activation is held, so Update starts a new one in each of the
    // two frames.
    EXPECT_EQ(remoteConfig.activateCalls(), 2u);
    harness.Step();
    EXPECT_EQ(remoteConfig.activateCalls(), 3u);
    EXPECT_FALSE(settings->IsReady());

    remoteConfig.CompleteActivation();
    EXPECT_TRUE(settings->IsReady());
    EXPECT_EQ(updates, 1);
    // The flag is already down, but the two remaining coroutines still run to their end, which
    // makes three updates for three calls.
    remoteConfig.CompleteActivation();
    remoteConfig.CompleteActivation();
    EXPECT_EQ(updates, 3);
    harness.Step(3);
    EXPECT_EQ(remoteConfig.activateCalls(), 3u) << "the flag was cleared by the first completion";
}

TEST_F(FirebaseServerSettingsTest, EveryResumeFetchesAgainAndFetchesEndingTogetherShareAnActivation)
{
    FetchAndActivate();
    lifecycle.paused.Invoke(true);
    harness.Step();
    EXPECT_EQ(remoteConfig.pendingFetches(), 0u);

    lifecycle.paused.Invoke(false);
    lifecycle.paused.Invoke(false);
    // Both fetches start inside Invoke, with no frame between, because analytics is ready and
    // FetchRemoteConfig has nothing to wait for before it asks the service.
    EXPECT_EQ(remoteConfig.pendingFetches(), 2u);
    EXPECT_EQ(analytics.userProperties.size(), 3u) << "each fetch sets the build property";
    remoteConfig.SetServerValue("TestGroup", "B");
    remoteConfig.CompleteFetch();
    remoteConfig.CompleteFetch();
    harness.Step(3);
    // One activation belongs to the first fetch and one to the two resumes, whose fetches both set
    // the same flag before the next Update.
    EXPECT_EQ(remoteConfig.activateCalls(), 2u);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(settings->TestGroup(), "B");
}

TEST_F(FirebaseServerSettingsTest, ReadsAreCachedUntilTheNextActivation)
{
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(settings->GiftBasketCap(), 4);
    EXPECT_EQ(remoteConfig.ReadCount("GiftBasketCap"), 1u);

    remoteConfig.SetServerValue("GiftBasketCap", "6");
    FetchAndActivate();
    EXPECT_EQ(settings->GiftBasketCap(), 6);
    EXPECT_EQ(settings->GiftBasketCap(), 6);
    // One service read filled the cache before the activation and one after it; the repeated reads
    // added none.
    EXPECT_EQ(remoteConfig.ReadCount("GiftBasketCap"), 2u);
    // The debug screen's reads always ask the service.
    settings->GetValueOrDefault("GiftBasketCap");
    settings->GetValueOrDefault("GiftBasketCap");
    // The two untyped reads raise the count from 2 to 4, since they never look in the cache.
    EXPECT_EQ(remoteConfig.ReadCount("GiftBasketCap"), 4u);
}

TEST_F(FirebaseServerSettingsTest, TypedReadsOfRemoteTexts)
{
    remoteConfig.SetServerValue("GiftUnlockChance", "0.15");
    // With the comma taken as a digit separator the digits are 015, which gives 15 and not 0.15.
    remoteConfig.SetServerValue("AnimalStoreCostExponent", "0,15");
    remoteConfig.SetServerValue("ShowBundleTapHandThreshold", "1.5e1");
    // 4294967297 is 2^32 + 1, so it fits the service's 64-bit reading and its low 32 bits are 1.
    // The surrounding spaces are accepted.
    remoteConfig.SetServerValue("GiftBasketCap", " 4294967297 ");
    remoteConfig.SetServerValue("ShowBannerAds", "Y");
    remoteConfig.SetServerValue("FacebookEnabled", "");
    FetchAndActivate();
    EXPECT_EQ(settings->GiftUnlockChance(), 0.15f);
    EXPECT_EQ(settings->AnimalStoreCostExponent(), 15.0f) << "a comma groups digits";
    EXPECT_EQ(settings->ShowBundleTapHandThreshold(), 15.0f);
    EXPECT_EQ(settings->GiftBasketCap(), 1) << "the low 32 bits";
    EXPECT_TRUE(settings->ShowBannerAds());
    EXPECT_FALSE(settings->FacebookEnabled());
}

// A live service that sends a value of the wrong form must not stop the game: the key reads its
// built-in default, and the operator is told once per key and value.
TEST_F(FirebaseServerSettingsTest, AValueThatDoesNotFitReadsTheBuiltInDefaultWithOneWarning)
{
    struct Case
    {
        const char* key;
        const char* text;
        // Stored as a call returning text, so that one table can hold properties of different
        // types and read them after the activation.
        std::function<std::string()> read;
        std::string builtIn;
    };
    // Floats go through the invariant formatter so that they compare with short texts such as
    // "1.15"; the other types use the gtest printer, which writes booleans as true and false.
    auto show = [](auto value)
    {
        if constexpr (std::is_same_v<decltype(value), float>)
            return Engine::Invariant::ToString(value);
        else
            return ::testing::PrintToString(value);
    };
    // Each row misses its type in its own way. The twenty nines exceed even 64 bits, so they are
    // refused, whereas a value that fits 64 bits is cut to its low 32. In the last row a single
    // bad item rejects the whole list.
    const std::vector<Case> cases = {
        {"GiftBasketCap", "four", [&] { return show(settings->GiftBasketCap()); }, "4"},
        {"FreeItemsPerLevel", "2.5", [&] { return show(settings->FreeItemsPerLevel()); }, "2"},
        {"StoreUnlockSkipLevel", "99999999999999999999",
         [&] { return show(settings->StoreUnlockSkipLevel()); }, "50"},
        {"SelectWorldOnStartup", "7", [&] { return show(settings->SelectWorldOnStartup()); }, "true"},
        {"ShowBannerAds", "[]", [&] { return show(settings->ShowBannerAds()); }, "false"},
        {"GiftWeightExponent", "1.0.0", [&] { return show(settings->GiftWeightExponent()); }, "1"},
        {"GiftUnlockChance", "NaN", [&] { return show(settings->GiftUnlockChance()); }, "0.15"},
        {"AnimalStoreCostExponent", "1e999", [&] { return show(settings->AnimalStoreCostExponent()); },
         "1.15"},
        {"ReferralRewardAmounts", "10, twenty", [&] { return show(settings->ReferralRewardAmounts()); },
         show(std::vector<std::int32_t>{10, 20, 30, 50})},
    };
    for (const Case& c : cases)
        remoteConfig.SetServerValue(c.key, c.text);
    FetchAndActivate();
    // Drops the messages logged so far, so that the count below covers only the reads that follow.
    harness.ClearLogs();
    // In the second round the single values come from the cache, but the list is parsed and
    // refused again; there only WarnOnce keeps the log quiet.
    for (int i = 0; i < 2; ++i)
        for (const Case& c : cases)
            EXPECT_EQ(c.read(), c.builtIn) << c.key << " = " << c.text;
    const std::vector<std::string> warnings = harness.Messages(Engine::LogType::Warning);
    ASSERT_EQ(warnings.size(), cases.size()) << "one warning per key";
    // Warnings are logged in the order of the reads, so a case and its warning share an index.
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        EXPECT_THAT(warnings[i], HasSubstr(cases[i].key));
        EXPECT_THAT(warnings[i], HasSubstr(cases[i].text));
    }
    EXPECT_TRUE(harness.Messages(Engine::LogType::Error).empty());

    // Another activation of the same values tells nothing new; a changed value reads as sent.
    remoteConfig.SetServerValue("GiftBasketCap", "5");
    remoteConfig.SetServerValue("ReferralRewardAmounts", "10, 20");
    lifecycle.paused.Invoke(false);
    remoteConfig.CompleteFetch();
    harness.Step(2);
    EXPECT_EQ(settings->GiftBasketCap(), 5);
    EXPECT_THAT(settings->ReferralRewardAmounts(), ElementsAre(10, 20));
    EXPECT_TRUE(settings->SelectWorldOnStartup()) << "still the built-in default";
    // The activation emptied the value cache, so the "7" was refused afresh, but the text last
    // warned about is unchanged and no message is added.
    EXPECT_EQ(harness.Messages(Engine::LogType::Warning).size(), cases.size());
}

TEST_F(FirebaseServerSettingsTest, ALongValueIsCutInItsWarning)
{
    // 5000 nines and an x make 5001 bytes, and the x keeps the text from being a whole number.
    remoteConfig.SetServerValue("TutorialVariant", std::string(5000, '9') + "x");
    FetchAndActivate();
    harness.ClearLogs();
    EXPECT_EQ(settings->TutorialVariant(), 0);
    const std::vector<std::string> warnings = harness.Messages(Engine::LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // The 80 bytes shown and the fixed wording stay well below this bound; the uncut value would
    // not.
    EXPECT_LT(warnings[0].size(), 300u);
    EXPECT_THAT(warnings[0], HasSubstr("5001 bytes"));
}

TEST_F(FirebaseServerSettingsTest, WorldListsComeFromTheirKeysAndDropAnEndedEvent)
{
    EXPECT_THAT(settings->GetAvailableWorlds(), ElementsAre(WorldId::World1, WorldId::World2, WorldId::World3,
                                                            WorldId::World4, WorldId::World5HousePets));
    EXPECT_THAT(settings->GetExclusivelyPurchasableWorlds(),
                ElementsAre(WorldId::World3, WorldId::World4, WorldId::World5HousePets));
    EXPECT_THAT(settings->GetAdvancePurchasableWorlds(), IsEmpty());

    remoteConfig.SetServerValue("AvailableWorlds", "World1,EventValentine");
    remoteConfig.SetServerValue("AdvancePurchasableWorlds", "EventValentine,World2");
    remoteConfig.SetServerValue("ActiveEventWorld", "EventValentine");
    // This date is long past, so the event counts as ended and leaves both lists, while the
    // ordinary worlds stay.
    remoteConfig.SetServerValue("EventEndDate", "2000-02-15T00:00:00Z");
    FetchAndActivate();
    EXPECT_THAT(settings->GetAvailableWorlds(), ElementsAre(WorldId::World1));
    EXPECT_THAT(settings->GetAdvancePurchasableWorlds(), ElementsAre(WorldId::World2));

    // A date in a culture's form no longer empties the list: only the removal is skipped.
    remoteConfig.SetServerValue("EventEndDate", "15.02.2000");
    lifecycle.paused.Invoke(false);
    remoteConfig.CompleteFetch();
    harness.Step(2);
    harness.ClearLogs();
    // Without a readable date the event cannot be judged ended, so it stays in the list; the
    // single read logs a single error.
    EXPECT_THAT(settings->GetAvailableWorlds(), ElementsAre(WorldId::World1, WorldId::EventValentine));
    EXPECT_EQ(harness.Messages(Engine::LogType::Error).size(), 1u);
}

TEST_F(FirebaseServerSettingsTest, ButterflyWaveIntervalsWithTheirFallback)
{
    const auto seconds = [](int s) { return Engine::TimeSpan::FromSeconds(s); };
    EXPECT_EQ(settings->GetButterflyWaveIntervalForIndex(1), (MinMax(seconds(45), seconds(90))));
    EXPECT_EQ(settings->GetButterflyWaveIntervalForIndex(5), (MinMax(seconds(30), seconds(60))));
    EXPECT_THAT(harness.Messages(Engine::LogType::Error), IsEmpty());
    // A negative index takes the fallback path: an error is logged and both ends of the interval
    // are 30 seconds.
    EXPECT_EQ(settings->GetButterflyWaveIntervalForIndex(-1), (MinMax(seconds(30), seconds(30))));
    EXPECT_EQ(harness.Messages(Engine::LogType::Error).size(), 1u);
}

TEST_F(FirebaseServerSettingsTest, OfferRecordsStartFromTheirDefaultsAndMergeEachActivation)
{
    using Zoravel::Data::AdPassBannerOfferData;
    using Zoravel::Data::RemoteConfigKVPStringData;
    using Zoravel::Data::RemoteConfigTimespanKVPData;
    using Zoravel::Data::WorldSelectorOfferData;
    const WorldSelectorOfferData* worldSelector = settings->GetKVPData<WorldSelectorOfferData>();
    const AdPassBannerOfferData* adPass = settings->GetKVPData<AdPassBannerOfferData>();
    ASSERT_NE(worldSelector, nullptr);
    ASSERT_NE(adPass, nullptr);
    // The lookup compares exact types, so the records' base classes match neither record.
    EXPECT_EQ(settings->GetKVPData<RemoteConfigKVPStringData>(), nullptr);
    EXPECT_EQ(settings->GetKVPData<RemoteConfigTimespanKVPData>(), nullptr);
    EXPECT_EQ(worldSelector->UnlockCostFloor(), 100);

    remoteConfig.SetServerValue("WorldSelectorOfferDetails", "floor=20");
    // The key is sent as activeViews but read as "activeviews", so the case of its letters does
    // not matter.
    remoteConfig.SetServerValue("AdPassBannerOfferDetails", "rew=3,activeViews=pnlShop");
    FetchAndActivate();
    EXPECT_EQ(settings->GetKVPData<WorldSelectorOfferData>(), worldSelector) << "merged, never rebuilt";
    EXPECT_EQ(worldSelector->UnlockCostFloor(), 20);
    // The remote text names only floor, so this value keeps its default of 50: an update replaces
    // the keys it is given and leaves the others.
    EXPECT_EQ(worldSelector->MtxOfferMinGems(), 50);
    EXPECT_EQ(adPass->RewViewsToUnlock(), 3);
    EXPECT_EQ(adPass->ActiveViewList(), "pnlShop");
    EXPECT_EQ(adPass->DurationHours(), 24.0f);
}

TEST_F(FirebaseServerSettingsTest, ListenersSeeMergedRecordsAndAFailingOneStopsTheRestOfThatUpdate)
{
    int later = 0;
    int floorSeen = 0;
    // Added before the failing listener, so it still runs and can look at the record in the middle
    // of the update.
    Engine::ScopedConnection reader = settings->OnSettingsUpdated().Add(
        [&](IServerSettings& s)
        { floorSeen = s.GetKVPData<Zoravel::Data::WorldSelectorOfferData>()->UnlockCostFloor(); });
    Engine::ScopedConnection failing = settings->OnSettingsUpdated().Add(
        [](IServerSettings&) { throw std::runtime_error("listener failed"); });
    Engine::ScopedConnection after = settings->OnSettingsUpdated().Add([&](IServerSettings&) { ++later; });
    remoteConfig.SetServerValue("WorldSelectorOfferDetails", "floor=30");
    FetchAndActivate();
    // Seeing 30 here means the records were updated before the event was raised.
    EXPECT_EQ(floorSeen, 30);
    EXPECT_EQ(updates, 1);
    // The exception leaves Invoke at the failing listener, so the one added after it is not
    // called.
    EXPECT_EQ(later, 0);
    EXPECT_EQ(remoteConfig.activateCalls(), 1u) << "the activation is not repeated";
    EXPECT_TRUE(settings->IsReady());
    EXPECT_THAT(harness.Messages(Engine::LogType::Exception),
                ElementsAre(::testing::HasSubstr("listener failed")));
}

TEST_F(FirebaseServerSettingsTest, AFailingActivationIsLoggedAndAskedForAgain)
{
    remoteConfig.failActivations = true;
    FetchAndActivate();
    EXPECT_FALSE(settings->IsReady());
    // FetchAndActivate lets two frames pass; each asks once and fails once, which gives two calls
    // and two logged exceptions.
    EXPECT_EQ(remoteConfig.activateCalls(), 2u);
    EXPECT_EQ(harness.Messages(Engine::LogType::Exception).size(), 2u);
    remoteConfig.failActivations = false;
    // The flag is still set from the first fetch, so one more frame is enough and no new fetch is
    // needed.
    harness.Step();
    EXPECT_TRUE(settings->IsReady());
    EXPECT_EQ(updates, 1);
}

TEST_F(FirebaseServerSettingsTest, AFetchThatCannotStartIsDroppedAndLeadsToNoActivation)
{
    // FetchAsync throws before it returns a task, so FetchRemoteConfig ends without setting the
    // pending flag.
    remoteConfig.throwOnFetch = true;
    analytics.ready = true;
    harness.Step(5);
    EXPECT_EQ(remoteConfig.activateCalls(), 0u);
    EXPECT_FALSE(settings->IsReady());
    // The exception is caught within the coroutine, so it does not reach the harness as unhandled.
    EXPECT_TRUE(harness.unhandledExceptions().empty());
}

// Holds the fakes without building the settings, so a test can prepare the service before
// Construct hands it the defaults.
class RefusedDefaults : public ::testing::Test
{
protected:
    Engine::Testing::FakeRemoteConfig remoteConfig;
    Analytics::FakeAnalyticsProvider analytics;
    Kestrix::Testing::FakeApplicationLifecycle lifecycle;
    // Declared last and therefore destroyed first, before the fakes that the settings point to.
    Engine::Testing::Harness harness;
};

TEST_F(RefusedDefaults, NoFetchAtStartButTheNextResumeFetches)
{
    // Must be set before Construct, which is where the defaults are handed over.
    remoteConfig.failDefaults = true;
    analytics.ready = true;
    harness.RegisterScene("Run", 0, [](Engine::Scene&) {});
    harness.LoadScene("Run");
    auto& settings =
        harness.activeScene().CreateGameObject("Settings").AddComponent<FirebaseServerSettings>();
    settings.Construct(analytics, lifecycle, remoteConfig, nullptr);
    harness.Step(3);
    // Analytics is ready, so only the refused defaults hold the fetch back.
    EXPECT_EQ(remoteConfig.pendingFetches(), 0u);
    EXPECT_EQ(harness.Messages(Engine::LogType::Exception).size(), 1u);

    // A resume goes straight to FetchRemoteConfig and does not ask how the hand-over ended.
    lifecycle.paused.Invoke(false);
    remoteConfig.CompleteFetch();
    harness.Step(2);
    EXPECT_TRUE(settings.IsReady());
}

// The first scene's data fixes read settings while its container is built, before any frame
// has run: the built-in defaults must be in the service by then, and be what is cached.
TEST_F(RefusedDefaults, TheBuiltInDefaultsAreInPlaceAsSoonAsTheSettingsAreBuilt)
{
    harness.RegisterScene("Run", 0, [](Engine::Scene&) {});
    harness.LoadScene("Run");
    auto& settings =
        harness.activeScene().CreateGameObject("Settings").AddComponent<FirebaseServerSettings>();
    settings.Construct(analytics, lifecycle, remoteConfig, nullptr);
    // No frame has run since Construct, so this holds only if the defaults reach the service
    // within that call.
    EXPECT_EQ(remoteConfig.GetValue("BoostTutorialEnabled").StringValue(), "true");
    EXPECT_TRUE(settings.BoostTutorialEnabled());
    harness.Step(2);
    // No fetch has completed, so no activation has cleared the cache, and this repeats the value
    // cached by the first read.
    EXPECT_TRUE(settings.BoostTutorialEnabled());
}

} // namespace
} // namespace Kestrix::Util::Tests
