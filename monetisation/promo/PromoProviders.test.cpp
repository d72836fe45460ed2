/*
 * Tests two promotion providers that read the same kind of JSON document, one through a cloud
 * store and one over HTTP. A test activates remote settings, prepares the answer and calls Start,
 * which builds and initialises the provider and steps the harness. Advance then moves the time and
 * Resume plays a return to the app, the moment at which an expired document is read again. The
 * fakes record what was asked of them, so the number of requests shows whether a refresh took
 * place.
 */
#include "core/testing/FakeApplicationLifecycle.h"
#include "core/testing/FakeClock.h"
#include "core/testing/TestRemoteSettings.h"
#include "core/util/lifecycle/AsyncProcessor.h"
#include "core/util/localization/LocalizedTextProvider.h"
#include "monetisation/promo/CdnPromoProvider.h"
#include "monetisation/promo/HostedPromoProvider.h"
#include "monetisation/promo/PromoFakes.test.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/testing/FakeHttpClient.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

namespace Kestrix::Util::Promo
{
namespace
{

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* DocumentUrl = "gs://promo-bucket/promotions.json";

// The two entries differ on purpose. The first gives its type by name, has texts in different
// languages and carries a key, Rating, that PromoConfig has no field for. The second gives its
// type by number and leaves out links and identifiers.
constexpr const char* Document = R"({
  "burrow": {
    "Title": {"en": "Burrow Builders", "de": "Baumeister im Bau"},
    "Caption": {"en": "Dig deeper", "fr": "Creusez plus"},
    "ContentUrl": "gs://promo-bucket/burrow.mp4",
    "Type": "Image",
    "ActionUrls": {"Google": "market://details?id=com.example.burrow", "Apple": "https://apps.example/burrow"},
    "AppIdentifier": {"Google": "com.example.burrow", "Apple": "id100200"},
    "Rating": 5
  },
  "kite": {"Title": {"en": "Kites"}, "Caption": {"en": "Fly"}, "ContentUrl": "gs://promo-bucket/kite.mp4", "Type": 0}
})";

// Stepping frames does not move the wall clock, so a stamp can be compared exactly with the
// current time and the minutes of a test add up without a remainder.
Engine::Testing::Harness::Options FixedWallClock()
{
    Engine::Testing::Harness::Options options;
    options.wallClockFollowsFrames = false;
    return options;
}

// Remote settings, the game clock and the wall clock together: the hosted provider stamps its
// update with the device's time and measures the interval on the game clock.
class PromoProviderTest : public ::testing::Test
{
protected:
    PromoProviderTest()
    {
        harness.SetWallClock(Engine::DateTime(2026, 5, 4, 9, 0, 0, Engine::DateTimeKind::Utc));
        // Copied after the wall clock is set, so that both clocks start at the same moment.
        clock.now = Engine::DateTime::Now();
    }
    // The current language is static and would carry over to later tests. The value to restore is
    // taken when the fixture is constructed, before a test can change it.
    ~PromoProviderTest() override { Localization::LocalizedTextProvider::SetCurrentLanguage(language_); }

    void Advance(double minutes)
    {
        // The fake clock does not follow the wall clock by itself, so both are moved here. Moving
        // only one would separate the stamp from the time the interval is measured on.
        harness.AdvanceWallClock(Engine::TimeSpan::FromMinutes(minutes));
        clock.now = Engine::DateTime::Now();
    }
    // False means no longer paused, that is, the app has come back.
    void Resume() { lifecycle.paused.Invoke(false); }

    // Declared first because the remote settings are built from it.
    Engine::Testing::Harness harness{FixedWallClock()};
    Testing::TestRemoteSettings remote{harness};
    Testing::FakeClock clock;
    Testing::FakeApplicationLifecycle lifecycle;

private:
    Localization::Language language_ = Localization::LocalizedTextProvider::CurrentLanguage();
};

class HostedPromoProviderTest : public PromoProviderTest
{
protected:
    // Switches promotions on and names the document. Passing nullptr publishes nothing, so the
    // download fails while the settings are in order.
    void Enable(const char* document = Document)
    {
        remote.SetAndActivate({{"PromotionEnabled", "true"}, {"PromotionConfigUrl", DocumentUrl}});
        if (document != nullptr)
            store.Publish(DocumentUrl, document);
    }
    // Settings that should count from the beginning must be activated before this call. The table
    // store answers without delay, so one frame is enough.
    HostedPromoProvider& Start()
    {
        provider.emplace(store, remote.settings(), clock, lifecycle);
        provider->Initialize();
        harness.Step(1);
        return *provider;
    }

    Tests::TableCloudStore store;
    std::optional<HostedPromoProvider> provider;
};

TEST_F(HostedPromoProviderTest, SwitchedOffItIsReadyAtOnceWithNoPromotion)
{
    // The document is there to be read, so an empty list of requests shows that the provider never
    // asked, not that it asked in vain.
    store.Publish(DocumentUrl, Document);
    remote.SetAndActivate({{"PromotionConfigUrl", DocumentUrl}});
    HostedPromoProvider& promos = Start();
    EXPECT_TRUE(promos.IsReady());
    EXPECT_FALSE(promos.IsPromotionAvailable());
    EXPECT_FALSE(promos.HasPromotion("burrow"));
    EXPECT_EQ(promos.GetPromo("burrow"), nullptr);
    EXPECT_THAT(store.asked, IsEmpty());
    EXPECT_EQ(promos.LastUpdated(), Engine::DateTime::MinValue());
}

TEST_F(HostedPromoProviderTest, TheDocumentIsReadWithItsDefaultsAndTextsFallBackToEnglish)
{
    Enable();
    HostedPromoProvider& promos = Start();
    ASSERT_TRUE(promos.IsReady());
    EXPECT_TRUE(promos.IsPromotionAvailable());
    EXPECT_THAT(store.asked, ElementsAre(DocumentUrl));
    EXPECT_EQ(promos.LastUpdated(), Engine::DateTime::Now());

    const PromoConfig* burrow = promos.GetPromo("burrow");
    ASSERT_NE(burrow, nullptr);
    EXPECT_EQ(burrow->ContentUrl, "gs://promo-bucket/burrow.mp4");
    EXPECT_EQ(burrow->Type, PromoContentType::Image);
    EXPECT_EQ(burrow->ActionUrls.at(PromoPlatform::Google), "market://details?id=com.example.burrow");
    EXPECT_EQ(burrow->AppIdentifier.at(PromoPlatform::Apple), "id100200");

    // The language is looked up at each call, so the config read earlier now gives German. The
    // title has a German text, while the caption has only English and French.
    Localization::LocalizedTextProvider::SetCurrentLanguage(Localization::Language::de);
    EXPECT_EQ(burrow->Title.GetLocalized(), "Baumeister im Bau");
    EXPECT_EQ(burrow->Caption.GetLocalized(), "Dig deeper") << "no German caption: the English one";

    // Lists that the document leaves out come back empty, and the type given as 0 is Video.
    const PromoConfig* kite = promos.GetPromo("kite");
    ASSERT_NE(kite, nullptr);
    EXPECT_EQ(kite->Type, PromoContentType::Video) << "a type by its number";
    EXPECT_THAT(kite->ActionUrls, IsEmpty());
    EXPECT_THAT(kite->AppIdentifier, IsEmpty());
    EXPECT_FALSE(promos.HasPromotion("missing"));
}

TEST_F(HostedPromoProviderTest, AReturnRefreshesOnlyOnceTheIntervalHasPassed)
{
    Enable();
    Start();
    lifecycle.paused.Invoke(true);
    Advance(9.0);
    Resume();
    harness.Step(1);
    EXPECT_EQ(store.asked.size(), 1u) << "9 of 10 minutes";

    // Nine and one make exactly ten minutes since the first read, and reaching the limit already
    // counts as expired. The second read sets a new stamp, from which the next interval runs.
    Advance(1.0);
    Resume();
    harness.Step(1);
    EXPECT_EQ(store.asked.size(), 2u) << "10 minutes";
    EXPECT_EQ(provider->LastUpdated(), Engine::DateTime::Now());

    // The interval is counted on the game clock, whose debug offset moves it on.
    clock.SetModifierHours(1);
    // No wall-clock time has passed since the second read. The hour of offset alone exceeds the
    // ten minutes.
    Resume();
    harness.Step(1);
    EXPECT_EQ(store.asked.size(), 3u);
}

TEST_F(HostedPromoProviderTest, AnEmptyDocumentMakesPromotionsAvailableWithoutAny)
{
    Enable("{}");
    HostedPromoProvider& promos = Start();
    EXPECT_TRUE(promos.IsReady());
    EXPECT_TRUE(promos.IsPromotionAvailable());
    // An empty set of promotions is different from none at all: the optional has a value as soon
    // as a document has been read, even one without entries.
    ASSERT_TRUE(promos.Promotions().has_value());
    EXPECT_THAT(*promos.Promotions(), IsEmpty());
}

TEST_F(HostedPromoProviderTest, ADocumentThatFailsAfterAGoodOneLeavesNoPromotionsButAvailability)
{
    Enable();
    Start();
    ASSERT_TRUE(provider->HasPromotion("burrow"));

    // Valid JSON, but the title is a string where an object is expected, so the download succeeds
    // and the parsing fails.
    store.Publish(DocumentUrl, R"({"burrow": {"Title": "not an object"}})");
    Advance(10.0);
    Resume();
    harness.Step(1);
    // The earlier promotions are dropped and not kept as a fallback, while readiness and
    // availability survive.
    EXPECT_FALSE(provider->HasPromotion("burrow"));
    ASSERT_TRUE(provider->Promotions().has_value());
    EXPECT_THAT(*provider->Promotions(), IsEmpty());
    EXPECT_TRUE(provider->IsPromotionAvailable());
    EXPECT_TRUE(provider->IsReady());
    ASSERT_FALSE(harness.Messages(Engine::LogType::Error).empty());
    EXPECT_THAT(harness.Messages(Engine::LogType::Error).back(), HasSubstr("Could not parse the promotions"));
}

TEST_F(HostedPromoProviderTest, AFailedDownloadChangesNothingAndTheNextReturnTriesAgain)
{
    // Enabled with nothing published, so the store throws when the document is asked for.
    Enable(nullptr);
    HostedPromoProvider& promos = Start();
    EXPECT_FALSE(promos.IsReady());
    EXPECT_FALSE(promos.IsPromotionAvailable());
    EXPECT_EQ(promos.LastUpdated(), Engine::DateTime::MinValue());
    EXPECT_FALSE(harness.Messages(Engine::LogType::Exception).empty()) << "reported, not lost";

    // The time is not advanced before the return. A provider that has no stamp yet does not wait
    // for the interval.
    store.Publish(DocumentUrl, Document);
    Resume(); // never updated: always expired
    harness.Step(1);
    EXPECT_TRUE(promos.IsReady());
    EXPECT_TRUE(promos.HasPromotion("kite"));
}

TEST_F(HostedPromoProviderTest, ContentComesFromTheCloudStore)
{
    Engine::Testing::TempFolder folder;
    store.Publish("gs://promo-bucket/kite.mp4", "video bytes");
    // Promotions were not switched on, and content can be downloaded all the same.
    HostedPromoProvider& promos = Start();
    Async::Task<std::vector<std::uint8_t>> bytes = promos.DownloadBytes("gs://promo-bucket/kite.mp4");
    // No frame is stepped in between: the table store answers at once, so the task is complete
    // when the call returns.
    ASSERT_TRUE(bytes.IsCompleted());
    EXPECT_EQ(std::string(bytes.Result().begin(), bytes.Result().end()), "video bytes");
    const std::string file = (folder.path() / "kite.mp4").string();
    Async::Task<bool> cached = promos.DownloadAndCachePromoVideo("gs://promo-bucket/kite.mp4", file);
    ASSERT_TRUE(cached.IsCompleted());
    EXPECT_TRUE(cached.Result());
    EXPECT_THAT(store.files, ElementsAre(std::pair<std::string, std::string>("gs://promo-bucket/kite.mp4", file)));
}

class CdnPromoProviderTest : public PromoProviderTest
{
protected:
    static constexpr const char* Url = "https://cdn.example/promotions.json";

    CdnPromoProvider& Start()
    {
        processor = &harness.activeScene().CreateGameObject("AsyncProcessor").AddComponent<AsyncProcessor>();
        provider.emplace(clock, lifecycle, remote.settings(), *processor, http);
        // Subscribed before Initialize, so that an announcement made by the first read is counted
        // too.
        updates = provider->OnConfigUpdated().Add([this] { ++configUpdates; });
        provider->Initialize();
        harness.Step(2);
        return *provider;
    }

    Engine::Testing::FakeHttpClient http;
    AsyncProcessor* processor = nullptr;
    std::optional<CdnPromoProvider> provider;
    // Declared after the provider and so destroyed before it, which ends the subscription while
    // the provider still exists.
    Engine::ScopedConnection updates;
    int configUpdates = 0;
};

TEST_F(CdnPromoProviderTest, WithoutALocationItIsReadyAndAsksNothing)
{
    // Both values count as no location. The request list is not cleared between rounds, so the
    // last check covers the two together.
    for (const char* location : {"disabled", ""})
    {
        SCOPED_TRACE(location);
        remote.SetAndActivate({{"PromotionConfigUrl", location}});
        CdnPromoProvider& promos = Start();
        EXPECT_TRUE(promos.IsReady());
        EXPECT_FALSE(promos.IsPromotionAvailable());
        EXPECT_THAT(http.requests, IsEmpty());
    }
}

TEST_F(CdnPromoProviderTest, AReadDocumentIsStampedAndAnnouncedAFailedRequestIsNot)
{
    remote.SetAndActivate({{"PromotionConfigUrl", Url}});
    http.Answer(Url, 200, Document);
    CdnPromoProvider& promos = Start();
    ASSERT_EQ(http.requests.size(), 1u);
    EXPECT_EQ(http.requests[0].url, Url);
    EXPECT_TRUE(promos.IsReady());
    EXPECT_TRUE(promos.HasPromotion("burrow"));
    EXPECT_EQ(promos.LastUpdated(), clock.Now());
    EXPECT_EQ(configUpdates, 1);

    // A server error on the next return: no promotions, still ready, no new stamp.
    const Engine::DateTime stamped = promos.LastUpdated();
    // The return after ten minutes sends a second request, which fails. The old promotions go, but
    // the stamp and the number of announcements stay as the first read left them.
    http.Answer(Url, 503, "busy");
    Advance(10.0);
    Resume();
    harness.Step(2);
    EXPECT_EQ(http.requests.size(), 2u);
    EXPECT_FALSE(promos.HasPromotion("burrow"));
    EXPECT_TRUE(promos.IsReady());
    EXPECT_EQ(promos.LastUpdated(), stamped);
    EXPECT_EQ(configUpdates, 1);

    // A settings update reads the document again, whatever the interval.
    http.Answer(Url, 200, "{}");
    // The clock stands still here, so it is the activation that causes the third request. The
    // empty document counts as a successful read and is announced.
    remote.SetAndActivate({{"PromotionRefreshInterval", "60"}});
    harness.Step(2);
    EXPECT_EQ(http.requests.size(), 3u);
    EXPECT_EQ(configUpdates, 2);
    // The third read has just set a new stamp and no time has passed, so this return falls within
    // the interval of 60 and sends nothing.
    Resume();
    harness.Step(2);
    EXPECT_EQ(http.requests.size(), 3u) << "not expired";
}

TEST_F(CdnPromoProviderTest, ItDownloadsVideosToAFileButNoBytes)
{
    Engine::Testing::TempFolder folder;
    remote.SetAndActivate({{"PromotionConfigUrl", "disabled"}});
    CdnPromoProvider& promos = Start();
    // Faulted as soon as the call returns, without a frame being stepped. This provider delivers
    // content only as a file.
    EXPECT_TRUE(promos.DownloadBytes("https://cdn.example/kite.mp4").IsFaulted());

    http.Answer("https://cdn.example/kite.mp4", 200, "video bytes");
    const std::string file = (folder.path() / "promoCache.mp4").string();
    Async::Task<bool> cached = promos.DownloadAndCachePromoVideo("https://cdn.example/kite.mp4", file);
    // Unlike the table store, the HTTP download needs a frame to finish.
    harness.Step(1);
    ASSERT_TRUE(cached.IsCompleted());
    EXPECT_TRUE(cached.Result());
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "video bytes");

    // A failed download is a failure, and the file is left as it was.
    http.Answer("https://cdn.example/gone.mp4", 404);
    // Aimed at the file that already holds a good video, so a partial or emptied file would show
    // up below.
    Async::Task<bool> gone = promos.DownloadAndCachePromoVideo("https://cdn.example/gone.mp4", file);
    harness.Step(1);
    EXPECT_TRUE(gone.IsFaulted());
    // Opened anew because the first stream has already been read to its end.
    std::ifstream again(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), "video bytes");
}

} // namespace
} // namespace Kestrix::Util::Promo
