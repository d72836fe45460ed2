/*
 * Tests the promotion panel from its first frame to a tap, inside a harness that steps frames by
 * hand. The fixture builds a scene with a coroutine processor, an app finder and a fake provider
 * that already holds a document and a video. A test then builds a panel, makes the provider ready
 * and steps, because the panel's setup runs in coroutines. Results are read from the panel's
 * parts, the log, the recorded analytics events and the URLs the application was asked to open.
 */
#include "monetisation/promo/PromoComponent.h"

#include "core/save/SavePath.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "core/util/AppFinder.h"
#include "core/util/lifecycle/AsyncProcessor.h"
#include "core/util/localization/LocalizedTextProvider.h"
#include "monetisation/promo/PromoFakes.test.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/RenderTexture.h"
#include "platform/services/packages/IPackageManager.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace Kestrix::Util::Promo
{
namespace
{

using Analytics::FakeAnalyticsProvider;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Events = std::vector<FakeAnalyticsProvider::Event>;

// Each platform has its own link and identifier, so the value a test sees tells which entry the
// panel picked.
constexpr const char* Document = R"({
  "burrow": {
    "Title": {"en": "Burrow Builders"},
    "Caption": {"en": "Dig deeper"},
    "ContentUrl": "gs://promo-bucket/burrow.mp4",
    "ActionUrls": {"Google": "market://details?id=com.example.burrow", "Apple": "https://apps.example/burrow"},
    "AppIdentifier": {"Google": "com.example.burrow", "Apple": "id100200"}
  }
})";

class ListedPackages final : public ::Services::IPackageManager
{
public:
    // The argument is ignored: a test decides the answer by assigning the list.
    std::vector<::Services::ApplicationInfo> GetInstalledApplications(int) const override { return installed; }
    std::vector<::Services::ApplicationInfo> installed;
};

const FakeAnalyticsProvider::Event ShowEvent{"ShowPromotion", {{"value", "1"}}};
const FakeAnalyticsProvider::Event ClickEvent{"ClickPromotion", {{"value", "1"}}};

Engine::Testing::Harness::Options Options(Engine::RuntimePlatform platform)
{
    Engine::Testing::Harness::Options options;
    options.platform = platform;
    return options;
}

// The panel as its template builds it, on a platform of the test's choice, over a provider the
// test makes ready and the real app finder over a package list the test sets.
class PromoPanelFixture : public ::testing::Test
{
protected:
    explicit PromoPanelFixture(Engine::RuntimePlatform platform = Engine::RuntimePlatform::Android)
        : harness(Options(platform))
    {
        SaveData::SavePath::Reset();
        Localization::LocalizedTextProvider::SetCurrentLanguage(Localization::Language::en);
        harness.RegisterScene("Run", 0, [](Engine::Scene&) {});
        harness.LoadScene("Run");
        // The processor is a component of the active scene, so the scene has to be loaded before
        // it. The finder in turn needs the processor.
        processor = &harness.activeScene().CreateGameObject("AsyncProcessor").AddComponent<AsyncProcessor>();
        finder.emplace(*processor, packages);
        finder->Initialize();
        // Published under the document's ContentUrl, so downloads succeed unless a test clears the
        // store.
        provider.store.Publish("gs://promo-bucket/burrow.mp4", "burrow video");
        provider.TryParseConfig(Document);
    }
    ~PromoPanelFixture() override { SaveData::SavePath::Reset(); }

    PromoComponent& Build(const char* promotionId = "burrow") { return Build(promotionId, provider); }
    // Creates the panel with its four parts as children and hands it the services before any frame
    // is stepped, because Start already reads them. A test can pass its own provider in place of
    // the fixture's.
    PromoComponent& Build(const char* promotionId, IPromoProvider& promos)
    {
        Engine::GameObject& object = harness.activeScene().CreateGameObject("PromoPanel");
        PromoComponent& panel = object.AddComponent<PromoComponent>();
        panel.Title = object.CreateChild("Title").AddComponent<Engine::UI::Text>();
        panel.Caption = object.CreateChild("Caption").AddComponent<Engine::UI::Text>();
        panel.Content = object.CreateChild("Content").AddComponent<Engine::UI::RawImage>();
        panel.YesAction = object.CreateChild("YesAction").AddComponent<Engine::UI::Button>();
        panel.PromotionId = promotionId;
        panel.Construct({*processor, promos, *finder, analytics, harness.runtime().application()});
        return panel;
    }
    // Lets the app finder finish its first read of the package list.
    void ReadPackages() { harness.Step(8); }
    // Compares whole messages, so a message with a variable ending needs a matcher instead.
    bool Logged(const std::string& message) const
    {
        const auto logs = harness.Messages(Engine::LogType::Log);
        return std::find(logs.begin(), logs.end(), message) != logs.end();
    }

    ListedPackages packages;
    // Members are destroyed in reverse order. The analytics and the provider stand before the
    // harness, so they outlive the scene whose panels refer to them.
    FakeAnalyticsProvider analytics;
    Tests::FakePromoProvider provider;
    Engine::Testing::Harness harness;
    AsyncProcessor* processor = nullptr;
    std::optional<AppFinder> finder;
};

class PromoComponentTest : public PromoPanelFixture
{
};

TEST_F(PromoComponentTest, OnceTheProviderIsReadyThePanelShowsItsPromotionWithTextsVideoAndLink)
{
    PromoComponent& panel = Build();
    // The provider is not ready yet, so thirty frames leave the coroutine at its wait: the log
    // shows it began, and the missing player shows it went no further.
    harness.Step(30);
    EXPECT_TRUE(Logged("PromoComponent.Init"));
    EXPECT_TRUE(panel.gameObject().activeSelf()) << "waiting, it stays as it is";
    EXPECT_EQ(panel.videoPlayer(), nullptr);

    provider.ready = true;
    harness.Step(2);
    EXPECT_TRUE(Logged("Promotions found"));
    EXPECT_TRUE(panel.gameObject().activeSelf());
    EXPECT_EQ(panel.Title->text(), "Burrow Builders");
    EXPECT_EQ(panel.Caption->text(), "Dig deeper");

    // The video plays in a loop from the cache file into a 256-pixel square.
    ASSERT_NE(panel.videoPlayer(), nullptr);
    EXPECT_EQ(panel.videoPlayer()->url(), PromoComponent::CachePath());
    EXPECT_EQ(std::filesystem::path(PromoComponent::CachePath()).filename(), "promoCache.mp4");
    EXPECT_TRUE(panel.videoPlayer()->isLooping());
    // The player may still be preparing after two frames, and until it is prepared it need not be
    // playing.
    EXPECT_TRUE(panel.videoPlayer()->isPlaying() || !panel.videoPlayer()->isPrepared());
    ASSERT_NE(panel.renderTexture(), nullptr);
    EXPECT_EQ(panel.renderTexture()->width(), 256);
    EXPECT_EQ(panel.renderTexture()->height(), 256);
    EXPECT_EQ(panel.renderTexture()->depth(), 16);
    EXPECT_EQ(panel.videoPlayer()->targetTexture(), panel.renderTexture());
    EXPECT_EQ(panel.Content->texture(), panel.renderTexture());
    // Reading the file back proves that the download went to the path the player was given.
    std::ifstream video(PromoComponent::CachePath(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(video), {}), "burrow video");
    EXPECT_THAT(analytics.events, IsEmpty()) << "the first showing is the panel's own";

    // The overlay hides and shows it; each showing is reported, each tap opens the Android link.
    panel.Hide();
    EXPECT_FALSE(panel.gameObject().activeSelf());
    panel.Show();
    EXPECT_TRUE(panel.gameObject().activeSelf());
    // The panel is already active here, yet this call is reported too, since Show does not look at
    // the active state. Hide reports nothing, so the list below holds two shows and two clicks.
    panel.Show();
    panel.YesAction->onClick().Invoke();
    panel.YesAction->onClick().Invoke();
    EXPECT_EQ(analytics.events, (Events{ShowEvent, ShowEvent, ClickEvent, ClickEvent}));
    EXPECT_THAT(harness.runtime().application().openedUrls(),
                ElementsAre("market://details?id=com.example.burrow", "market://details?id=com.example.burrow"));
}

// An unknown promotion, an installed app and a provider without a document keep the panel hidden.
TEST_F(PromoComponentTest, WithNothingToShowThePanelHidesAndShowSendsNothing)
{
    struct Case
    {
        const char* name;
        const char* promotionId;
        bool installed;
        bool document;
    };
    // Each case fails the check for its own reason: an id the document lacks, an app that is on
    // the device, or a provider that has parsed nothing.
    const Case cases[] = {{"unknown id", "missing", false, true},
                          {"installed app", "burrow", true, true},
                          {"no document", "burrow", false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        packages.installed.clear();
        if (c.installed)
            packages.installed = {{"com.example.burrow"}};
        // The answer is not used. The query and the eight frames after it let the finder take in
        // the list just set.
        finder->IsAppInstalled("");
        ReadPackages();
        // A provider of its own for each round, so a document parsed in one case cannot carry over
        // to the next.
        Tests::FakePromoProvider promos;
        promos.ready = true;
        if (c.document)
            promos.TryParseConfig(Document);
        analytics.events.clear();

        PromoComponent& panel = Build(c.promotionId, promos);
        harness.Step(2);
        EXPECT_FALSE(panel.gameObject().activeSelf());
        // The player is created only while a promotion is set up, so its absence shows that setup
        // never ran.
        EXPECT_EQ(panel.videoPlayer(), nullptr);
        panel.Show();
        EXPECT_FALSE(panel.gameObject().activeSelf());
        EXPECT_THAT(analytics.events, IsEmpty());
        // The log line names the id and not the reason, so the two burrow cases would log the same
        // text. Only the unknown id is checked.
        if (std::string(c.promotionId) == "missing")
        {
            EXPECT_TRUE(Logged("No promotion found with id: missing"));
        }
        // The panel refers to this round's provider, so it is destroyed and a frame is run before
        // that provider goes out of scope.
        harness.runtime().Destroy(panel.gameObject());
        harness.Step(1);
    }
}

TEST_F(PromoComponentTest, AVideoThatFailsToDownloadIsLoggedAndThePlayerSetUpOnTheCacheFile)
{
    // With no objects in the store GetFile throws a runtime_error, which the panel logs instead of
    // passing on.
    provider.store.objects.clear();
    // A file left from before, to show that setup removes it even when no new video arrives.
    std::ofstream(PromoComponent::CachePath()) << "last promotion's video";
    provider.ready = true;
    PromoComponent& panel = Build();
    harness.Step(2);
    EXPECT_TRUE(panel.gameObject().activeSelf());
    const auto logs = harness.Messages(Engine::LogType::Log);
    // Only the start is compared, because the text of the exception follows the path.
    EXPECT_THAT(logs, Contains(::testing::StartsWith("Could not download video gs://promo-bucket/burrow.mp4 " +
                                                     PromoComponent::CachePath() + " ")));
    EXPECT_FALSE(std::filesystem::exists(PromoComponent::CachePath())) << "each setup starts without a cache";
    ASSERT_NE(panel.videoPlayer(), nullptr);
    EXPECT_EQ(panel.videoPlayer()->url(), PromoComponent::CachePath());
}

// A provider that reads its document again sets the panel up anew, in the same player.
TEST_F(PromoComponentTest, AnUpdatedDocumentSetsThePanelUpAgain)
{
    provider.ready = true;
    PromoComponent& panel = Build();
    harness.Step(2);
    Engine::VideoPlayer* player = panel.videoPlayer();
    ASSERT_NE(player, nullptr);

    provider.TryParseConfig(R"({"burrow": {"Title": {"en": "Burrow Builders 2"}, "Caption": {"en": "Deeper"},
        "ContentUrl": "gs://promo-bucket/burrow.mp4", "ActionUrls": {"Google": "market://details?id=b2"}}})");
    // Parsing swaps the document, but the panel looks at it again only when this event is raised.
    provider.configUpdated.Invoke();
    harness.Step(2);
    EXPECT_EQ(panel.Title->text(), "Burrow Builders 2");
    EXPECT_EQ(panel.videoPlayer(), player);
    EXPECT_EQ(panel.gameObject().GetComponents<Engine::VideoPlayer>().size(), 1u);
    // One tap has to open exactly one link. If the first setup's handler were still connected, the
    // old address would appear here too.
    panel.YesAction->onClick().Invoke();
    EXPECT_THAT(harness.runtime().application().openedUrls(), ElementsAre("market://details?id=b2"));

    // An update can also take the promotion away: the same coroutine then finds nothing and
    // deactivates the panel.
    provider.TryParseConfig("{}");
    provider.configUpdated.Invoke();
    harness.Step(2);
    EXPECT_FALSE(panel.gameObject().activeSelf());
}

class ApplePromoComponentTest : public PromoPanelFixture
{
protected:
    // The platform is anything but Android here, so the panel looks up the Apple entries for both
    // the link and the identifier.
    ApplePromoComponentTest() : PromoPanelFixture(Engine::RuntimePlatform::IPhonePlayer) {}
};

TEST_F(ApplePromoComponentTest, AwayFromAndroidTheAppleEntriesCount)
{
    packages.installed = {{"com.example.burrow"}}; // the Android package does not count here
    finder->IsAppInstalled("");
    ReadPackages();
    provider.ready = true;
    PromoComponent& panel = Build();
    harness.Step(2);
    ASSERT_TRUE(panel.gameObject().activeSelf());
    panel.YesAction->onClick().Invoke();
    EXPECT_THAT(harness.runtime().application().openedUrls(), ElementsAre("https://apps.example/burrow"));

    // Now the list holds the Apple identifier. The panel was set up before, but Show checks again,
    // so it stays hidden and reports nothing.
    packages.installed = {{"id100200"}};
    finder->IsAppInstalled("");
    ReadPackages();
    analytics.events.clear();
    panel.Hide();
    panel.Show();
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_THAT(analytics.events, IsEmpty());
}

} // namespace
} // namespace Kestrix::Util::Promo
