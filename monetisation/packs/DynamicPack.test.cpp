/*
 * Drives the pack controller from its first refresh to the end of an offer, over fakes for the
 * cloud, saves, tabs, screen and clock. A test first sets the saved player state and publishes a
 * list, then calls Start, which builds the controller and steps the frames its first refresh
 * needs. Later events come from moving the clock, firing signals or calling Refresh, and the
 * results are read back from the settings, analytics events, tabs and view. Start("") makes that
 * first refresh stop before any download, for tests that call Refresh or the filter themselves.
 */
#include "board/economy/StubExperienceTracker.test.h"
#include "core/save/SavePath.h"
#include "core/storage/CacheFileName.h"
#include "core/storage/ICloudStore.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "core/testing/FakeApplicationLifecycle.h"
#include "core/testing/FakeClock.h"
#include "core/testing/TestRemoteSettings.h"
#include "core/util/errors/IExceptionHandler.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "board/economy/IExperienceTracker.h"
#include "monetisation/packs/DynamicPackController.h"
#include "monetisation/packs/IPackScreenFactory.h"
#include "monetisation/packs/PackFakes.test.h"
#include "monetisation/store/DeliveryFakes.test.h"
#include "platform/di/SignalBus.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Texture2D.h"
#include "platform/testing/Harness.h"
#include "platform/timer/TimerManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace Kestrix::Packs::Tests
{
namespace
{

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Views::TabId;
using Zoravel::Game::WorldId;

constexpr const char* ListUrl = "gs://tarnwick/offers/Offers.json";

Bytes BytesOf(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

// Gives a real encoded picture in one flat colour, so the controller's decoding and its size limit
// work on true image bytes.
Bytes Png(int width, int height)
{
    Engine::Png::Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * height, Engine::Color32(200, 40, 90, 255));
    return Engine::Png::Encode(image, true);
}

// The cloud store as the game's is: an object table, and cached copies in the caller's folder
// under the file name the URL gives, read back without asking again.
class FolderCloudStore final : public Storage::ICloudStore
{
public:
    Async::Task<Bytes> GetBytes(std::string contentUrl) override
    {
        // Noted before the lookup, so a request for a missing object counts as well.
        asked.push_back(contentUrl);
        const auto found = objects.find(contentUrl);
        if (found == objects.end())
            throw std::runtime_error("Object does not exist at location " + contentUrl);
        co_return found->second;
    }
    // A cached copy is returned without an entry in asked; a miss goes through GetBytes and leaves
    // a file behind, even when the bytes are no picture. Throwing such a file away is left to the
    // controller.
    Async::Task<Bytes> GetBytesWithCaching(std::string url, std::string cachePath) override
    {
        // The folder is made before the download, so it exists even if the object is missing, and
        // a test can call fs::is_empty on it.
        fs::create_directories(cachePath);
        const fs::path file = fs::path(cachePath) / Storage::CacheFileName(url);
        if (fs::exists(file))
        {
            std::ifstream in(file, std::ios::binary);
            co_return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        const Bytes bytes = co_await GetBytes(url);
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        co_return bytes;
    }
    Async::Task<bool> GetFile(std::string, std::string) override { co_return false; }

    std::map<std::string, Bytes> objects;
    std::vector<std::string> asked;
};

using LevelUps = Zoravel::Game::Tests::StubExperienceTracker;

// Keeps each report as "condition: message", so a test can check the condition as a prefix without
// knowing the message.
class RecordingExceptions final : public Util::IExceptionHandler
{
public:
    void FatalErrorScreen(const std::string&, const std::string&) override {}
    void LogException(const std::string& condition, const std::exception& x) override
    {
        logged.push_back(condition + ": " + x.what());
    }
    std::vector<std::string> logged;
};

// Hands out the fixture's own view, so what the controller puts on its screen can be read from
// there. It holds only a reference, so the view has to outlive it.
class OneScreen final : public IPackScreenFactory
{
public:
    explicit OneScreen(IPackView& view) : view_(view) {}
    IPackView& CreatePackScreen() override { return view_; }

private:
    IPackView& view_;
};

// An offer list entry.
std::string Offer(const std::string& id, int priority, const std::string& extra = "")
{
    // The extra fields come last and may repeat a key given earlier, such as worldRequirement or
    // catalogId; the tests count on the later value winning. A worldRequirement of -1 lets the
    // offer through for any world. The extra text carries no leading comma, as it is added here.
    return "{\"packId\": \"" + id + "\", \"priority\": " + std::to_string(priority) +
           ", \"catalogId\": \"BetterBundle2\", \"durationInHours\": 48, \"worldRequirement\": -1, "
           "\"currencyItems\": [{\"currency\": \"Gems\", \"value\": 300}]" +
           (extra.empty() ? "" : ", " + extra) + "}";
}

class DynamicTest : public ::testing::Test
{
protected:
    DynamicTest()
    {
        SaveData::SavePath::Reset();
        harness.RegisterScene("Run", 0, [](Engine::Scene&) {});
        harness.LoadScene("Run");
        remote.emplace(harness);
        signals.Declare<DynamicPackController::RefreshSignal>();
        rig.catalogue.Add(ProductId::BetterBundle2);
        rig.catalogue.Add(ProductId::DoubleHearts);
        // The controller waits until the progress is above 5, so 6 is the lowest value that lets a
        // refresh go on; analytics.ready below ends another of its waits.
        rig.saves.playerData.TutorialProgress = 6;
        rig.saves.settings.UnlockedWorlds = {WorldId::World1, WorldId::World2};
        // The levels matter to the filter cases: World1 passes a minimum of 5 and fails one of 6.
        rig.saves.settings.ExperienceLevel = {{WorldId::World1, 5}, {WorldId::World2, 2}};
        analytics.ready = true;
    }
    ~DynamicTest() override
    {
        // Dispose expires the controller's token, so a refresh still waiting ends at its next
        // check instead of carrying on while the fixture is taken apart.
        if (controller)
            controller->Dispose();
        SaveData::SavePath::Reset();
    }

    void Publish(const std::string& list) { cloud.objects[ListUrl] = BytesOf(list); }
    // The URL has to be active before Initialize, because the first refresh reads it once its
    // waits are over. The steps afterwards give that refresh frames to finish in and the
    // controller time to subscribe, which it does only after the refresh.
    void Start(const std::string& url = ListUrl)
    {
        remote->SetAndActivate({{"OfferConfigUrl", url}});
        controller.emplace(formatter, rig.income, texts, rig.catalogue.purchases, rig.gameData, rig.saves,
                           remote->settings(), analytics, cloud, exceptions, tabs, screens, lifecycle, experience,
                           signals, clock, timers);
        controller->Initialize();
        harness.Step(5);
    }
    // Steps frames until the task is complete, so the expectations that follow see a finished
    // refresh, also when it returned early at the guard or the cool-down.
    void Refresh(bool now)
    {
        const Async::Task<void> task = now ? controller->RefreshNow() : controller->RefreshAll();
        harness.StepUntil([&] { return task.IsCompleted(); }, 30);
    }
    std::vector<std::string> Events(const std::string& name) const
    {
        std::vector<std::string> ids;
        // Only the first parameter is taken, which for the controller's events is the OfferId; the
        // order of logging is kept.
        for (const auto& event : analytics.events)
            if (event.name == name)
                ids.push_back(event.parameters.empty() ? "" : event.parameters.front().second);
        return ids;
    }

    // The order of these members counts: formatter refers to texts, screens to view and timers to
    // the harness, so each comes after what it uses. The controller is last and is therefore
    // destroyed first, while everything it refers to still exists.
    Engine::Testing::Harness harness;
    // Optional because it is built in the constructor's body, once the scene is loaded.
    std::optional<Testing::TestRemoteSettings> remote;
    GrantRig rig;
    Localization::Tests::FakeTextProvider texts{{{"SPECIAL_OFFER", "Special offer"}}};
    Util::NumberFormatter formatter{texts};
    Analytics::FakeAnalyticsProvider analytics;
    FolderCloudStore cloud;
    RecordingExceptions exceptions;
    Zoravel::Game::Testing::RecordingTabs tabs;
    RecordingPackView view;
    OneScreen screens{view};
    Testing::FakeApplicationLifecycle lifecycle;
    LevelUps experience;
    Di::SignalBus signals;
    Testing::FakeClock clock;
    Timers::TimerManager timers{harness.runtime()};
    std::optional<DynamicPackController> controller;
};

TEST_F(DynamicTest, WithoutAnOfferListNothingIsDownloadedOrShown)
{
    // An empty URL ends the refresh after the waits and before GetBytes, so not even a failed
    // request may show up in asked.
    Start("");
    EXPECT_TRUE(cloud.asked.empty());
    EXPECT_TRUE(rig.saves.settings.ActiveOfferId.empty());
    EXPECT_FALSE(tabs.IsShown(TabId::DynamicPack));
}

TEST_F(DynamicTest, TheFirstOfferByPriorityStartsWithItsPicturesTabAndScreen)
{
    // 600 x 400 differs from the 512 x 512 texture the controller decodes into, so a width of 600
    // proves that the decoded size is used.
    cloud.objects["gs://tarnwick/offers/bg.png"] = Png(600, 400);
    cloud.objects["gs://tarnwick/offers/tab.png"] = Png(128, 128);
    // The offer with priority 5 stands first in the list, so picking "spring" with priority 1
    // shows that the number decides and not the position.
    Publish("[" + Offer("later", 5) + "," +
            Offer("spring", 1, R"("backgroundImageUrl": "gs://tarnwick/offers/bg.png", "iconImageUrl": "gs://tarnwick/offers/tab.png")") +
            "]");
    Start();

    EXPECT_EQ(rig.saves.settings.ActiveOfferId, "spring");
    EXPECT_EQ(rig.saves.settings.OfferStartDate, clock.now);
    EXPECT_EQ(rig.saves.settings.ShownOfferIds, (std::map<std::string, Engine::DateTime>{{"spring", clock.now}}));
    EXPECT_GE(rig.saves.forcedSaves, 1);
    EXPECT_EQ(Events("OfferStart"), std::vector<std::string>{"spring"});
    EXPECT_EQ(Events("OfferActive"), std::vector<std::string>{"spring"});
    EXPECT_TRUE(tabs.IsShown(TabId::DynamicPack));
    ASSERT_TRUE(view.image);
    EXPECT_EQ(view.image->texture()->width(), 600) << "the picture keeps its own size";
    EXPECT_EQ(tabs.images.count(TabId::DynamicPack), 1u);
    // The screen is queued once, by the start itself; filling it with the pack does not queue it
    // again.
    EXPECT_EQ(view.queued, 1);
    EXPECT_EQ(view.title, "Special offer");
    EXPECT_EQ(view.end, clock.now.AddHours(48));
    EXPECT_EQ(view.product, ProductId::BetterBundle2);
    EXPECT_FALSE(fs::exists(controller->CachePath())) << "the pictures' copies go once the offer starts";

    // The countdown ends it at its time.
    clock.now = clock.now.AddHours(48);
    // The countdown ticks once a second on the harness's time, which is separate from the fake
    // clock, so 1.1 seconds bring one tick. By then exactly zero time remains, and that already
    // counts as over.
    harness.StepSeconds(1.1);
    EXPECT_TRUE(rig.saves.settings.ActiveOfferId.empty());
    EXPECT_EQ(rig.saves.settings.OfferEndDate, clock.now);
    EXPECT_EQ(Events("OfferEnd"), std::vector<std::string>{"spring"});
    EXPECT_FALSE(tabs.IsShown(TabId::DynamicPack));
}

TEST_F(DynamicTest, RefreshesComeAtMostOnceAMinuteExceptRefreshNowAndWaitOutTheCoolDown)
{
    // With an empty list a refresh downloads it and then stops without starting anything, so the
    // size of asked counts the refreshes that got past the guard and the cool-down.
    Publish("[]");
    Start();
    ASSERT_EQ(cloud.asked.size(), 1u);
    clock.now = clock.now.AddSeconds(30);
    Refresh(false);
    EXPECT_EQ(cloud.asked.size(), 1u) << "within a minute";
    Refresh(true);
    EXPECT_EQ(cloud.asked.size(), 2u) << "RefreshNow forgets the last refresh";
    signals.Fire(DynamicPackController::RefreshSignal{});
    harness.Step(3);
    EXPECT_EQ(cloud.asked.size(), 3u) << "a granted purchase refreshes at once";

    // The cool-down is checked before the download, and RefreshNow does not lift it: 23 hours is
    // under 24 and stops, while exactly 24 below goes through.
    rig.saves.settings.OfferEndDate = clock.now.AddHours(-23);
    Refresh(true);
    EXPECT_EQ(cloud.asked.size(), 3u) << "23 hours into the 24-hour cool-down";
    rig.saves.settings.OfferEndDate = clock.now.AddHours(-24);
    Refresh(true);
    EXPECT_EQ(cloud.asked.size(), 4u);
    // A resume uses RefreshAll, which keeps the one-minute guard, and the clock has not moved
    // since the last refresh.
    lifecycle.paused.Invoke(false);
    harness.Step(3);
    EXPECT_EQ(cloud.asked.size(), 4u) << "a resume within the minute";
    clock.now = clock.now.AddMinutes(2);
    // A level-up goes through RefreshNow, which clears the guard before it refreshes.
    experience.levelUp.Invoke(3);
    harness.Step(3);
    EXPECT_EQ(cloud.asked.size(), 5u);
}

TEST_F(DynamicTest, TheQueueKeepsOffersThePlayerMayTakeLowestPriorityFirst)
{
    struct Case
    {
        const char* name;
        std::string offer;
        bool kept;
    };
    // "running" is in the shown list as well as active, which checks that the active offer is
    // exempt from the rule against showing an offer twice.
    rig.saves.settings.ShownOfferIds = {{"shown", clock.now}, {"running", clock.now}};
    rig.saves.settings.ActiveOfferId = "running";
    rig.saves.settings.PurchasedOfferIds = {"bought"};
    // DoubleHearts is in the catalogue but already bought, so a must-satisfy item made of it alone
    // yields no product, whereas the same item without mustSatisfy does no harm.
    rig.saves.settings.MarkAsPurchased(ProductId::DoubleHearts);
    rig.saves.settings.UnlockedWorlds.push_back(WorldId::World5HousePets); // with no level yet
    // The cases name worlds both by text and by number: "World1" and 0 mean the same world, whose
    // level is 5.
    const Case cases[] = {
        {"a new offer for any world", Offer("new", 1), true},
        {"shown before", Offer("shown", 1), false},
        {"shown, but running", Offer("running", 1), true},
        {"bought", Offer("bought", 1), false},
        {"an unlocked world at its level", Offer("day", 1, R"("worldRequirement": "World1", "minXpLevel": 5)"), true},
        {"an unlocked world below its level", Offer("day6", 1, R"("worldRequirement": 0, "minXpLevel": 6)"), false},
        {"no worldRequirement: the first world", R"({"packId": "first", "catalogId": "BetterBundle2"})", true},
        {"a locked world", Offer("sea", 1, R"("worldRequirement": "World3")"), false},
        {"a world without a level", Offer("pets", 1, R"("worldRequirement": "World5HousePets")"), false},
        {"any world ignores the level", Offer("any", 1, R"("minXpLevel": 99)"), true},
        {"a must-satisfy product already bought",
         Offer("upgrade", 1, R"("mtxItems": [{"possibleItems": ["DoubleHearts"], "mustSatisfy": true}])"), false},
        {"a product item that may yield nothing",
         Offer("optional", 1, R"("mtxItems": [{"possibleItems": ["DoubleHearts"]}])"), true},
    };
    Start("");
    for (const Case& c : cases)
    {
        const std::vector<JsonPackData> offers = ParseOfferList("[" + c.offer + "]");
        EXPECT_EQ(controller->GetSortedAndFilteredPacks(offers).size(), c.kept ? 1u : 0u) << c.name;
    }
    // The list needs a name of its own, because the queue holds pointers into it. Its priorities
    // 3, -2 and 7 also show that a negative one sorts first.
    const std::vector<JsonPackData> offers = ParseOfferList("[" + Offer("b", 3) + "," + Offer("a", -2) + "," +
                                                            Offer("c", 7) + "]");
    std::vector<std::string> order;
    for (const JsonPackData* pack : controller->GetSortedAndFilteredPacks(offers))
        order.push_back(pack->packId);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(DynamicTest, ARunningOfferGoneFromTheListEndsAndTheCoolDownFollows)
{
    // The saved id is all the controller knows of this offer, since no pack was loaded in this
    // run; the OfferEnd event must take its id from the settings.
    rig.saves.settings.ActiveOfferId = "withdrawn";
    rig.saves.settings.OfferStartDate = clock.now.AddHours(-1);
    Publish("[" + Offer("other", 1) + "]");
    Start();
    EXPECT_TRUE(rig.saves.settings.ActiveOfferId.empty());
    EXPECT_EQ(Events("OfferEnd"), std::vector<std::string>{"withdrawn"});
    EXPECT_EQ(rig.saves.settings.OfferEndDate, clock.now);
    // "other" could be taken, but the refresh that ends a withdrawn offer starts no new one.
    EXPECT_TRUE(Events("OfferStart").empty());
}

TEST_F(DynamicTest, ARunningOfferIsFoundAgainAfterARestartAndEndsOnceBought)
{
    rig.saves.settings.ActiveOfferId = "spring";
    rig.saves.settings.OfferStartDate = clock.now.AddHours(-1);
    rig.saves.settings.ShownOfferIds = {{"spring", clock.now.AddHours(-1)}};
    Publish("[" + Offer("spring", 1) + "]");
    Start();
    EXPECT_TRUE(Events("OfferStart").empty()) << "it runs already";
    // 48 hours counted from the saved start an hour ago leave 47; a restart does not begin the
    // time anew.
    EXPECT_EQ(view.end, clock.now.AddHours(47));
    EXPECT_TRUE(tabs.IsShown(TabId::DynamicPack));
    // Compared with the count before the click, so the test does not depend on how often the
    // screen was queued earlier.
    const int queued = view.queued;
    tabs.Click(TabId::DynamicPack);
    EXPECT_EQ(view.queued, queued + 1);
    EXPECT_EQ(Events("OfferTabClick"), std::vector<std::string>{"spring"});

    rig.saves.settings.PurchasedOfferIds.push_back("spring");
    // The settings event reaches the controller directly, so the offer is over without a further
    // frame or refresh.
    rig.saves.RaiseSettingsChanged();
    EXPECT_TRUE(rig.saves.settings.ActiveOfferId.empty());
    EXPECT_FALSE(tabs.IsShown(TabId::DynamicPack));
}

TEST_F(DynamicTest, ABadListOrAProductTheCatalogueLacksIsReportedAndChangesNothing)
{
    rig.saves.settings.ActiveOfferId = "spring";
    rig.saves.settings.OfferStartDate = clock.now.AddHours(-1);
    // One list that does not parse and two that name products missing from the catalogue; all must
    // lead to the same single report.
    const std::string lists[] = {
        "{not json",
        "[" + Offer("spring", 1, R"("catalogId": "GemPackXL")") + "]",
        "[" + Offer("spring", 1, R"("mtxItems": [{"possibleItems": ["NoAds"], "mustSatisfy": true}])") + "]",
    };
    Start("");
    const Engine::DateTime end = rig.saves.settings.OfferEndDate;
    for (const std::string& list : lists)
    {
        Publish(list);
        remote->SetAndActivate({{"OfferConfigUrl", ListUrl}});
        exceptions.logged.clear();
        // RefreshNow is needed because the clock stands still here, and the guard would stop a
        // plain refresh from the second list on.
        Refresh(true);
        ASSERT_EQ(exceptions.logged.size(), 1u) << list;
        // rfind with position 0 matches only at the start, so this checks the prefix.
        EXPECT_EQ(exceptions.logged[0].rfind("DynamicPackJsonRetrieval", 0), 0u) << exceptions.logged[0];
        EXPECT_EQ(rig.saves.settings.ActiveOfferId, "spring") << list;
        EXPECT_EQ(rig.saves.settings.OfferEndDate, end) << list;
        EXPECT_TRUE(Events("OfferEnd").empty()) << list;
    }
    // Without its object GetBytes throws, and that failure must take the same path as a bad list.
    cloud.objects.clear();
    exceptions.logged.clear();
    Refresh(true);
    EXPECT_EQ(exceptions.logged.size(), 1u) << "a missing list";
}

TEST_F(DynamicTest, HostilePictureNamesStayInTheCacheAndABadPictureIsDeletedAndStopsTheOffer)
{
    const fs::path saveFolder = SaveData::SavePath::Get();
    // The cache folder lies directly in the save folder, so "../x.png" joined to it as it stands
    // would lead to this file. Reading, overwriting or deleting it must not happen.
    std::ofstream(saveFolder / "x.png") << "the player's own file";
    for (const char* url : {"gs://tarnwick/offers/../x.png", "gs://tarnwick/offers/a%2Fb.png"})
        cloud.objects[url] = BytesOf("no picture at all");
    // One pixel wider than the 2048 allowed, so it is refused for its size although it is a valid
    // picture.
    cloud.objects["gs://tarnwick/offers/huge.png"] = Png(2049, 1);
    const char* urls[] = {"gs://tarnwick/offers/../x.png", "gs://tarnwick/offers/a%2Fb.png",
                          "gs://tarnwick/offers/huge.png"};
    Start("");
    for (const char* url : urls)
    {
        Publish("[" + Offer("spring", 1, std::string("\"iconImageUrl\": \"") + url + "\"") + "]");
        remote->SetAndActivate({{"OfferConfigUrl", ListUrl}});
        Refresh(true);
        EXPECT_TRUE(rig.saves.settings.ActiveOfferId.empty()) << url << ": the refresh ends before the start";
        // fs::is_empty needs the folder to exist, which also shows that the copy was removed and
        // not the whole cache, as a started offer would do.
        EXPECT_TRUE(fs::is_empty(controller->CachePath())) << url << ": the bad copy is deleted";
        EXPECT_TRUE(fs::exists(saveFolder / "x.png")) << url;
    }
    // The list last published still names this URL. Had the refused copy stayed in the cache, it
    // would be read again and the offer could not start.
    cloud.objects["gs://tarnwick/offers/huge.png"] = Png(64, 64);
    Refresh(true);
    EXPECT_EQ(rig.saves.settings.ActiveOfferId, "spring") << "fetched anew, not the deleted copy";
}

} // namespace
} // namespace Kestrix::Packs::Tests
