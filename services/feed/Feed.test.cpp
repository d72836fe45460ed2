/*
 * Tests the way of a feed from stored bytes to the items on the screen, with the controller
 * deciding when to fetch and whether to open the view. A test usually publishes a document in the
 * table store, makes the remote settings ready, starts the controller and then checks the list,
 * the log, the requests and the saved date. One test starts the controller before the settings to
 * prove that it waits. Another replaces the table with a store over real files, because it needs a
 * damaged copy in the cache folder.
 */
#include "board/tutorial/TutorialComplete.h"
#include "core/save/SavePath.h"
#include "core/storage/ICloudStore.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/util/localization/LocalizedTextProvider.h"
#include "core/views/ViewsFixture.test.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Application.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Texture2D.h"
#include "platform/services/cloudstorage/LocalCloudStorage.h"
#include "platform/testing/FakeHttpClient.h"
#include "services/ServicesFixture.test.h"
#include "services/cloudstore/HostedCloudStore.h"
#include "services/feed/Feed.h"
#include "services/feed/FeedController.h"
#include "services/feed/FeedView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

namespace Zoravel::Game
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Bytes = std::vector<std::uint8_t>;
using Kestrix::Feed::IFeedEntryData;

// The address the feed asks for when the language is en. PublishFeed stores under this exact key,
// so the two have to agree.
constexpr const char* FeedUrl = "gs://tarnwick-game.appspot.com/feed/en/Feed-dev.json";

Bytes BytesOf(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

// Makes a picture of a single colour, as the tests tell pictures apart by size alone. The cast
// comes before the multiplication so that the pixel count is worked out in size_t; 40 by 20 gives
// 800 pixels.
Bytes Png(int width, int height)
{
    Engine::Png::Image image{width, height,
                             std::vector<Engine::Color32>(static_cast<std::size_t>(width) * height,
                                                          Engine::Color32(10, 20, 30, 255))};
    return Engine::Png::Encode(image, true);
}

// The feed screen in the world scene's camera canvas with test item templates, the feed service
// over a table of cloud objects, and the controller.
class FeedTest : public Kestrix::Views::Tests::ViewsFixture
{
protected:
    FeedTest()
    {
        // The language is fixed here because it decides both the feed's address and its cache
        // folder, and the tests expect "en" in each.
        Kestrix::Localization::LocalizedTextProvider::SetCurrentLanguage(Kestrix::Localization::Language::en);
        // The templates are registered under the same TemplatePath constants that the factories
        // below name.
        RegisterItemTemplates();
        itemContainer.AttachScene(harness.runtime(), &harness.activeScene());
        // This is the harness's own application, so a link opened by an item can be read back from
        // its openedUrls.
        itemContainer.Bind<Engine::Application>().FromInstance(harness.runtime().application());
        itemContainer.BindFactory<Views::FeedTitleItemView::Factory>().FromComponentInNewPrefabResource(
            Views::FeedTitleItemView::TemplatePath);
        itemContainer.BindFactory<Views::FeedHeaderItemView::Factory>().FromComponentInNewPrefabResource(
            Views::FeedHeaderItemView::TemplatePath);
        itemContainer.BindFactory<Views::FeedBodyItemView::Factory>().FromComponentInNewPrefabResource(
            Views::FeedBodyItemView::TemplatePath);
        itemContainer.BindFactory<Views::FeedFooterItemView::Factory>().FromComponentInNewPrefabResource(
            Views::FeedFooterItemView::TemplatePath);
        itemContainer.BindFactory<Views::FeedSeparatorItemView::Factory>().FromComponentInNewPrefabResource(
            Views::FeedSeparatorItemView::TemplatePath);
        itemContainer.BindFactory<Views::FeedImageItemView::Factory>().FromComponentInNewPrefabResource(
            Views::FeedImageItemView::TemplatePath);
        itemContainer.Start();

        auto& object = Engine::UI::RectTransform::Create(*cameraCanvas, "FeedView").gameObject();
        view = &object.AddComponent<Views::FeedView>();
        view->titleText = Engine::UI::RectTransform::Create(object, "Title").gameObject().AddComponent<Engine::UI::Text>();
        view->content = Engine::UI::RectTransform::Create(object, "Content").gameObject().transform();
        view->closeButton =
            Engine::UI::RectTransform::Create(object, "Close").gameObject().AddComponent<Engine::UI::Button>();
        // The view is put together by hand: the first group comes from the base fixture, and the
        // item factories come from itemContainer in the order that the view's services list them.
        view->Construct({{*overlay, *audio, *display},
                         itemContainer.Resolve<Views::FeedTitleItemView::Factory>(),
                         itemContainer.Resolve<Views::FeedHeaderItemView::Factory>(),
                         itemContainer.Resolve<Views::FeedBodyItemView::Factory>(),
                         itemContainer.Resolve<Views::FeedFooterItemView::Factory>(),
                         itemContainer.Resolve<Views::FeedSeparatorItemView::Factory>(),
                         itemContainer.Resolve<Views::FeedImageItemView::Factory>()});
        // Starts hidden, because Queued takes an active view object as a sign that the feed was
        // opened.
        view->SetActive(false);
        signals.Declare<Tutorial::TutorialComplete>();
        // With 6 the controller fetches without waiting for the tutorial signal. The tutorial test
        // lowers it to 5 to get the waiting case.
        saveManager.playerData.TutorialProgress = 6;
        Kestrix::SaveData::SavePath::Reset();
    }

    ~FeedTest() override
    {
        // The controller works with the view and the signals, so it goes before the container is
        // disposed of. Left to the member destructors, it would go only after this body has run.
        controller.reset();
        itemContainer.Dispose();
        Kestrix::SaveData::SavePath::Reset();
    }

    // Remote settings ready, with the feed's location as given (the built-in one unless told).
    void SettingsReady(std::optional<std::string> feedUrl = std::nullopt)
    {
        // An empty string is still a given value and is set as the address; only nullopt leaves
        // the built-in one in place.
        if (feedUrl)
            remoteConfig.SetServerValue("FeedUrl", *feedUrl);
        analytics.ready = true;
        // The fetch has to be pending before CompleteFetch can answer it. A failed ASSERT leaves
        // only this helper, and the calling test goes on.
        ASSERT_TRUE(harness.StepUntil([&] { return remoteConfig.pendingFetches() > 0; }, 10));
        remoteConfig.CompleteFetch(true);
        harness.Step(2);
        ASSERT_TRUE(settings->IsReady());
    }

    // Publishing again replaces the earlier document, which lets one test go through several of
    // them.
    void PublishFeed(const std::string& json) { cloud.objects[FeedUrl] = BytesOf(json); }

    void StartController()
    {
        // emplace destroys an earlier controller before it builds the next, so a test may call
        // this repeatedly, each time with a fresh fetched state. The steps afterwards give the
        // fetch time to end and the list time to fill.
        controller.emplace(*settings, feed, *view, saveManager, signals);
        controller->Initialize();
        harness.Step(3);
    }

    // The list's items in order, by kind, with their text (images by their size).
    std::vector<std::string> Items() const
    {
        std::vector<std::string> items;
        Engine::Transform& list = *view->content;
        for (int i = 0; i < list.childCount(); ++i)
        {
            Engine::GameObject& item = list.GetChild(i).gameObject();
            // An item marked for destruction can still be a child of the list, so it is passed
            // over to count only the current content.
            if (item.IsMarkedForDestroy())
                continue;
            // The kind is told by the component found on the item's root. The text after the colon
            // is what the player would read, such as "title:Hello", and a child with none of these
            // components is left out.
            if (auto* header = item.GetComponent<Views::FeedHeaderItemView>())
                items.push_back("header:" + header->headerText->text());
            else if (auto* title = item.GetComponent<Views::FeedTitleItemView>())
                items.push_back("title:" + title->titleText->text());
            else if (auto* body = item.GetComponent<Views::FeedBodyItemView>())
                items.push_back("body:" + body->bodyText->text());
            else if (auto* footer = item.GetComponent<Views::FeedFooterItemView>())
                items.push_back("footer:" + footer->footerText->text());
            else if (auto* image = item.GetComponent<Views::FeedImageItemView>())
                items.push_back("image:" + std::to_string(static_cast<int>(image->feedImage->sprite()->rect().width)));
            else if (item.GetComponent<Views::FeedSeparatorItemView>())
                items.push_back("separator");
        }
        return items;
    }

    // True when the display manager names the feed as its active view or when the view's object is
    // active, so a false result rules out both.
    bool Queued() const { return display->ActiveViewName() == "FeedView" || view->gameObject().activeSelf(); }

    Kestrix::Testing::RecordingSaveManager saveManager;
    Kestrix::ServiceTests::TableCloudStore cloud;
    // Keeps a reference to cloud, which is therefore declared above it and destroyed after it.
    // Tests may still change the table later, as the feed reads it at each fetch.
    Kestrix::Feed::Feed feed{*settings, cloud};
    Di::SignalBus signals;
    Di::Container itemContainer;
    Views::FeedView* view = nullptr;
    // Empty until a test starts it, so the settings and saved data can be prepared first.
    std::optional<FeedController> controller;

private:
    void RegisterItemTemplates()
    {
        Engine::Resources& resources = harness.runtime().resources();
        // Both helpers capture nothing. The templates copy them with [=] because they run when an
        // item is created, long after this function has returned, and a reference would dangle by
        // then.
        auto text = [](Engine::GameObject& root) -> Engine::UI::Text&
        { return Engine::UI::RectTransform::Create(root, "Text").gameObject().AddComponent<Engine::UI::Text>(); };
        auto button = [](Engine::GameObject& root) -> Engine::UI::Button& { return root.AddComponent<Engine::UI::Button>(); };
        resources.RegisterTemplate(Views::FeedHeaderItemView::TemplatePath,
                                   [=](Engine::GameObject& root)
                                   {
                                       auto& item = root.AddComponent<Views::FeedHeaderItemView>();
                                       item.headerText = text(root);
                                       item.tapButton = button(root);
                                   });
        resources.RegisterTemplate(Views::FeedTitleItemView::TemplatePath,
                                   [=](Engine::GameObject& root)
                                   {
                                       auto& item = root.AddComponent<Views::FeedTitleItemView>();
                                       // The background sits on the root and the text on a child
                                       // object, so the two graphics do not share one object.
                                       item.titleBackground = root.AddComponent<Engine::UI::Image>();
                                       item.titleText = text(root);
                                       item.tapButton = button(root);
                                   });
        resources.RegisterTemplate(Views::FeedBodyItemView::TemplatePath,
                                   [=](Engine::GameObject& root)
                                   {
                                       auto& item = root.AddComponent<Views::FeedBodyItemView>();
                                       item.bodyText = text(root);
                                       item.tapButton = button(root);
                                   });
        resources.RegisterTemplate(Views::FeedFooterItemView::TemplatePath,
                                   [=](Engine::GameObject& root)
                                   {
                                       auto& item = root.AddComponent<Views::FeedFooterItemView>();
                                       item.footerText = text(root);
                                       item.tapButton = button(root);
                                   });
        resources.RegisterTemplate(Views::FeedImageItemView::TemplatePath,
                                   [=](Engine::GameObject& root)
                                   {
                                       // The size is the frame that pictures are fitted into. The
                                       // scales expected in the entry test, 1000 / 40 and 500 /
                                       // 30, come from these two numbers.
                                       Engine::UI::RectTransform::Of(root).SetSizeDelta({1000.0f, 500.0f});
                                       auto& item = root.AddComponent<Views::FeedImageItemView>();
                                       // The picture has a child object of its own, so scaling it
                                       // leaves the item's root and its place in the list alone.
                                       item.feedImage = Engine::UI::RectTransform::Create(root, "Image")
                                                            .gameObject()
                                                            .AddComponent<Engine::UI::Image>();
                                       item.tapButton = button(root);
                                   });
        // A separator has neither text nor button, so its component is the only thing Items can
        // know it by.
        resources.RegisterTemplate(Views::FeedSeparatorItemView::TemplatePath, [](Engine::GameObject& root)
                                   { root.AddComponent<Views::FeedSeparatorItemView>(); });
    }
};

TEST_F(FeedTest, APlayerInTheFirstRunTutorialGetsTheFeedOnlyOnceTheTutorialCompletes)
{
    PublishFeed(R"({"title": "News", "entries": [{"date": "2024-03-07T10:00:00", "title": "Hello"}]})");
    SettingsReady();
    // Set before the controller starts, so that it finds the tutorial unfinished when it is
    // initialized.
    saveManager.playerData.TutorialProgress = 5;
    StartController();
    // The settings are ready and several steps have passed, so the tutorial alone is holding the
    // fetch back.
    EXPECT_THAT(cloud.asked, IsEmpty());
    signals.Fire(Tutorial::TutorialComplete{});
    harness.Step(2);
    EXPECT_THAT(cloud.asked, ElementsAre(FeedUrl));
    EXPECT_TRUE(controller->IsFetched());
    // The same signal again must leave the count of requests at one.
    signals.Fire(Tutorial::TutorialComplete{});
    harness.Step(2);
    EXPECT_EQ(cloud.asked.size(), 1u) << "only the first completion fetches";
}

TEST_F(FeedTest, TheFetchWaitsForTheRemoteSettingsThenFillsNewestFirstAndOpensItselfOnce)
{
    PublishFeed(R"({"title": "Tarnwick News", "entries": [
      {"date": "2024-03-01T08:00:00", "title": "Oldest"},
      {"date": "2024-03-07T10:00:00", "title": "Tie one"},
      {"date": "2024-03-07T10:00:00", "title": "Tie two"}]})");
    // The usual order is turned round here: the controller starts while the settings are still
    // missing and has to pick up their arrival by itself.
    StartController();
    EXPECT_THAT(cloud.asked, IsEmpty()) << "until the remote settings are ready";
    SettingsReady();
    harness.Step(2);
    // The document lists the oldest entry first, so this proves the sorting. The two entries of
    // equal date keep their document order, and three entries have two separators, with none after
    // the last.
    EXPECT_THAT(Items(), ElementsAre("title:Tie one", "separator", "title:Tie two", "separator", "title:Oldest"));
    EXPECT_EQ(view->titleText->text(), "Tarnwick News");
    EXPECT_TRUE(controller->IsFetched());
    EXPECT_TRUE(Queued());
    EXPECT_EQ(view->Priority(), 0) << "behind anything else waiting";
    EXPECT_EQ(saveManager.settings.LatestFeedEntry, Engine::DateTime::MinValue()) << "not seen until closed";

    view->closeButton->onClick().Invoke();
    // Closing stores the date of the newest entry, not that of the first one in the document.
    EXPECT_EQ(saveManager.settings.LatestFeedEntry, Engine::DateTime(2024, 3, 7, 10, 0, 0));
    EXPECT_EQ(saveManager.settingsSaveRequests, 1);
    // A second press finds the date already stored and must not ask for another save.
    view->closeButton->onClick().Invoke();
    EXPECT_EQ(saveManager.settingsSaveRequests, 1) << "once";
}

TEST_F(FeedTest, AFeedNotNewerThanTheLastShownFillsTheScreenButDoesNotOpenIt)
{
    PublishFeed(R"({"title": "News", "entries": [{"date": "2024-03-07T10:00:00", "title": "Seen"}]})");
    // Exactly the date of the published entry, to test the boundary: an equal date does not count
    // as newer.
    saveManager.settings.LatestFeedEntry = Engine::DateTime(2024, 3, 7, 10, 0, 0);
    SettingsReady();
    StartController();
    EXPECT_THAT(Items(), ElementsAre("title:Seen"));
    EXPECT_TRUE(controller->IsFetched()) << "the journal's button may open it";
    EXPECT_FALSE(Queued());
    EXPECT_EQ(saveManager.settingsSaveRequests, 0);
}

TEST_F(FeedTest, AnEntryShowsTheItemsItHasWithItsDateAndLink)
{
    // The widths 40 and 10 differ so that Items shows which picture is the banner and which the
    // image.
    cloud.objects["gs://tarnwick-game.appspot.com/feed/banner.png"] = Png(40, 20);
    cloud.objects["gs://tarnwick-game.appspot.com/feed/image.png"] = Png(10, 30);
    PublishFeed(R"({"title": "News", "entries": [
      {"date": "2024-03-07T10:00:00Z", "header": "Update", "bannerUrl": "gs://tarnwick-game.appspot.com/feed/banner.png",
       "title": "New world", "titleBackgroundColor": "#ff0000", "body": "The sea is open",
       "imageUrl": "gs://tarnwick-game.appspot.com/feed/image.png", "footer": "See you", "tapUrl": "https://example.invalid/news"},
      {"date": "2024-03-01", "title": "Only a title", "titleBackgroundColor": "not a colour"}]})");
    SettingsReady();
    StartController();
    // The banner stands between header and title, the image between body and footer. The date is
    // shown as part of the header, so the second entry, which has none, shows no date at all.
    EXPECT_THAT(Items(), ElementsAre("header:Update <color=#888888ff>- 03/07/2024</color>", "image:40",
                                     "title:New world", "body:The sea is open", "image:10", "footer:See you",
                                     "separator", "title:Only a title"));
    // Both pictures have to go to the folder of the current language, so feeds in different
    // languages keep their copies apart.
    for (const auto& [url, folder] : cloud.cached)
        EXPECT_EQ(folder, (std::filesystem::path(Kestrix::SaveData::SavePath::Get()) / "feedCache" / "en").string());

    Engine::Transform& list = *view->content;
    // Child numbers follow the list above: 0 header, 1 banner, 2 title, 3 body, 4 image, 5 footer,
    // 6 separator, 7 the second entry's title.
    auto* title = list.GetChild(2).gameObject().GetComponent<Views::FeedTitleItemView>();
    EXPECT_EQ(title->titleBackground->color(), Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(title->tapButton->interactable());
    title->tapButton->onClick().Invoke();
    EXPECT_THAT(harness.runtime().application().openedUrls(), ElementsAre("https://example.invalid/news"));
    auto* plain = list.GetChild(7).gameObject().GetComponent<Views::FeedTitleItemView>();
    EXPECT_EQ(plain->titleBackground->color(), Engine::Color::white()) << "an unreadable colour keeps the template's";
    EXPECT_FALSE(plain->tapButton->interactable()) << "no link";
    // The banner is wider than tall: fitted to the item's width (1000 / 40).
    auto* banner = list.GetChild(1).gameObject().GetComponent<Views::FeedImageItemView>();
    // At this scale the 40 by 20 banner measures 1000 by 500 and fills the frame exactly.
    EXPECT_NEAR(banner->feedImage->transform().localScale().x, 25.0f, 1e-4);
    auto* image = list.GetChild(4).gameObject().GetComponent<Views::FeedImageItemView>();
    // The 10 by 30 image becomes 500 high and about 167 wide. Fitted to the width, it would be
    // 3000 high.
    EXPECT_NEAR(image->feedImage->transform().localScale().x, 500.0f / 30.0f, 1e-4) << "taller: to its height";
}

TEST_F(FeedTest, AnyFailingPartShowsNothingAndIsOnlyLogged)
{
    cloud.objects["gs://b/one.png"] = Png(4, 4);
    cloud.objects["gs://b/broken.png"] = BytesOf("not a picture");
    // Four documents fail: a missing picture beside a good one, bytes that are no picture, an
    // unreadable date and text that is no JSON. The two without entries are valid but have nothing
    // to show.
    const std::vector<std::string> documents = {
        R"({"title": "News", "entries": [{"date": "2024-03-07", "imageUrl": "gs://b/one.png"},
                                        {"date": "2024-03-08", "imageUrl": "gs://b/missing.png"}]})",
        R"({"title": "News", "entries": [{"date": "2024-03-07", "bannerUrl": "gs://b/broken.png"}]})",
        R"({"title": "News", "entries": [{"date": "yesterday", "title": "x"}]})",
        R"({"title": "News", "entries": []})",
        R"({"title": "News"})",
        R"(not json)",
    };
    SettingsReady();
    // The settings are made ready once for all rounds; each round only replaces the document and
    // the controller.
    for (const std::string& document : documents)
    {
        PublishFeed(document);
        StartController();
        EXPECT_FALSE(controller->IsFetched()) << document;
        EXPECT_THAT(Items(), IsEmpty()) << document;
        EXPECT_FALSE(Queued()) << document;
    }
    // One warning for each of the four failing documents, counted over the whole loop.
    EXPECT_EQ(harness.Messages(Engine::LogType::Warning).size(), 4u) << "the empty feeds end quietly";
    EXPECT_EQ(saveManager.settings.LatestFeedEntry, Engine::DateTime::MinValue());

    // With the document gone from the table the download itself fails, which adds the fifth
    // warning.
    cloud.objects.erase(FeedUrl);
    StartController();
    EXPECT_FALSE(controller->IsFetched());
    EXPECT_EQ(harness.Messages(Engine::LogType::Warning).size(), 5u) << "a missing feed";
}

TEST_F(FeedTest, ADamagedCachedPictureFailsOneFetchAndIsFetchedAnewTheNextTime)
{
    Engine::Testing::FakeHttpClient http;
    ::Services::LocalCloudStorage storage(harness.dataRoot() / "cloud", http);
    // Built over a storage that keeps its objects as files below the "cloud" folder, so the real
    // caching takes part in this test.
    Kestrix::Storage::HostedCloudStore store(storage);
    Kestrix::Feed::Feed cloudFeed(*settings, store);
    const std::filesystem::path bucket = harness.dataRoot() / "cloud" / "tarnwick-game.appspot.com";
    std::filesystem::create_directories(bucket / "feed" / "en");
    // The unnamed stream closes at the end of the statement, so the whole document is on disk
    // before the feed reads it.
    std::ofstream(bucket / "feed" / "en" / "Feed-dev.json")
        << R"({"title": "News", "entries": [{"date": "2024-03-07", "imageUrl": "gs://tarnwick-game.appspot.com/feed/pic.png"}]})";
    const Bytes png = Png(8, 8);
    std::ofstream(bucket / "feed" / "pic.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // The cached copy carries the last part of the picture's address as its name. This path must
    // match the one the store uses, or the damaged bytes would never be read.
    const std::filesystem::path cached = std::filesystem::path(Kestrix::Feed::Feed::CachePath(Kestrix::Localization::Language::en)) / "pic.png";
    std::filesystem::create_directories(cached.parent_path());
    // The good picture lies in the bucket and the cut one in the cache, so the first fetch can
    // fail only by taking the cached copy.
    std::ofstream(cached, std::ios::binary) << "cut sho";
    SettingsReady();

    // StartController would pass the feed over the table, so the controller is built here with
    // cloudFeed instead.
    controller.emplace(*settings, cloudFeed, *view, saveManager, signals);
    controller->Initialize();
    harness.Step(3);
    EXPECT_FALSE(controller->IsFetched());
    EXPECT_THAT(Items(), IsEmpty());
    EXPECT_EQ(harness.Messages(Engine::LogType::Warning).size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(cached)) << "the damaged copy goes";

    // A new controller stands for the next run. With the damaged copy gone, the store has to go
    // back to the bucket.
    controller.emplace(*settings, cloudFeed, *view, saveManager, signals);
    controller->Initialize();
    harness.Step(3);
    EXPECT_TRUE(controller->IsFetched());
    // The width of 8 shows that the picture now comes from the bucket, and the check below that it
    // was cached again.
    EXPECT_THAT(Items(), ElementsAre("image:8"));
    EXPECT_TRUE(std::filesystem::exists(cached));
}

TEST_F(FeedTest, AnEmptyFeedUrlEndsQuietly)
{
    // The empty text is passed on purpose: it replaces the built-in address, which the default
    // argument would keep.
    SettingsReady(std::string());
    StartController();
    // FetchAsync returns null before it reaches the store, so no request is made and there is no
    // failure to log.
    EXPECT_THAT(cloud.asked, IsEmpty());
    EXPECT_FALSE(controller->IsFetched());
    EXPECT_TRUE(harness.Messages(Engine::LogType::Warning).empty());
}

} // namespace
} // namespace Zoravel::Game
