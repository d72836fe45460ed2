/*
 * Tests the developer menu's items by building each one by hand and calling Invoke directly,
 * without buttons. The fixture loads a world scene that holds a real menu and console, while a
 * recording save manager supplies the records and notes which save calls were made. Items that
 * depend on time run under a set wall clock or under harness steps, so that dates and delays can
 * be compared exactly. The tests of the costume list and the made-up saves need no scene and stand
 * outside the fixture.
 */
#include "core/data/worlds/WorldSet.h"
#include "core/settings/IServerSettings.h"
#include "core/testing/FakeSharedOverlayView.h"
#include "core/testing/FakeViewDisplayManager.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/testing/TestRemoteSettings.h"
#include "core/views/AudioClips.h"
#include "devtools/debugging/DebugConsole.h"
#include "devtools/debugging/DebugMenuView.h"
#include "devtools/debugging/items/CloudItems.h"
#include "devtools/debugging/items/CoreItems.h"
#include "devtools/debugging/items/ExpiredEventCostumes.h"
#include "devtools/debugging/items/SaveItems.h"
#include "platform/engine/DeferAwake.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/json/Serializer.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/TimeSpan.h"
#include "platform/testing/Harness.h"
#include "platform/testing/ScopedWallClock.h"
#include "platform/timer/TimerManager.h"
#include "platform/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Zoravel::Debugging
{
namespace
{

using Kestrix::Debugging::IDebugMenuItem;
using Kestrix::Testing::SaveCall;
using ::testing::ElementsAre;

// Stands in for the notification service: it stores what was scheduled and answers the other calls
// with fixed or empty results.
class RecordingNotifications final : public Kestrix::Notifications::INotificationManager
{
public:
    std::string ScheduleNotification(const Kestrix::Notifications::Notification& notification,
                                     Engine::TimeSpan timeFromNow) override
    {
        // Stores a copy, since the item's notification is a local that is gone once Invoke
        // returns.
        scheduled.emplace_back(notification, timeFromNow);
        // The returned id is empty, which suffices because the item under test discards it.
        return {};
    }
    void CancelNotification(const std::string&) override {}
    Kestrix::Notifications::NotificationPermission PermissionState() override
    {
        return Kestrix::Notifications::NotificationPermission::Authorized;
    }
    void PromptForPermission() override {}
    void HandleMessage(const std::string&) override {}
    Engine::Sink<> OnPermissionRequestComplete() override { return never_; }
    Engine::Sink<> OnMessageReceived() override { return never_; }

    std::vector<std::pair<Kestrix::Notifications::Notification, Engine::TimeSpan>> scheduled;

private:
    // Never raised; it exists so that both sinks have an event to refer to.
    Engine::Event<> never_;
};

// A loading scene (0) and a world scene holding the menu and its console.
class DebugItemsTest : public ::testing::Test
{
protected:
    DebugItemsTest() : timers(harness.runtime())
    {
        // Counts its builds, so a test can tell that scene 0 was really loaded and how often.
        harness.RegisterScene("Loading", 0, [this](Engine::Scene&) { ++loadingBuilds; });
        harness.RegisterScene(
            "World", 1,
            [this](Engine::Scene& scene)
            {
                // In force until the builder ends, so the fields and Construct below are covered
                // by it.
                Engine::DeferAwake defer(harness.runtime());
                auto& clips = scene.CreateGameObject("Clips").AddComponent<Kestrix::Views::AudioClips>();
                auto& menuObject = scene.CreateGameObject("CameraCanvas").CreateChild("pnlDebugMenu");
                menu = &menuObject.AddComponent<DebugMenuView>();
                menu->layoutGroup = &menuObject.CreateChild("Buttons");
                console = &menuObject.CreateChild("Console").AddComponent<DebugConsole>();
                console->consoleText = &console->gameObject().AddComponent<Engine::UI::Text>();
                menu->Construct({{overlay, clips, display}, harness.runtime().resources(), timers});
            });
        harness.LoadScene(1);
        // Starts the count from zero after the set-up, so only loads caused by a test are seen.
        loadingBuilds = 0;
    }

    Engine::Testing::Harness harness;
    Timers::TimerManager timers;
    Kestrix::Testing::FakeSharedOverlayView overlay;
    Kestrix::Testing::FakeViewDisplayManager display;
    Kestrix::Testing::RecordingSaveManager saves;
    // Both pointers are set by the World scene's builder and belong to that scene. They must not
    // be used after a test has loaded another one.
    DebugMenuView* menu = nullptr;
    DebugConsole* console = nullptr;
    int loadingBuilds = 0;
};

TEST_F(DebugItemsTest, UnlockAllCrittersCompletesTheCurrentWorldWritesAtOnceAndRestartsAtSceneZero)
{
    // World2 is made current, so the expected numbers must come from the second entry of the world
    // set.
    saves.settings.SetCurrentWorld(Game::WorldId::World2);
    // The starting values differ from the expected 50, 23 and 6, so a field the item fails to
    // touch shows up as a difference.
    saves.playerData.ExperienceLevel = 7;
    saves.playerData.MaxUnlockLevel = 3;
    saves.playerData.TutorialProgress = 2;
    Data::WorldSet worlds;
    worlds.Worlds.resize(2);
    worlds.Worlds[0].WorldId = Game::WorldId::World1;
    // The count differs from World2's on purpose: reading the wrong world would give an unlock
    // level of 29 instead of 23.
    worlds.Worlds[0].CritterCount = 30;
    worlds.Worlds[1].WorldId = Game::WorldId::World2;
    worlds.Worlds[1].CritterCount = 24;

    // What the rules change, applied by hand to copies of the records.
    auto settings = Json::DeepCopy(saves.settings);
    // The per-world entries are written under World2 only; an entry added for World1 would make
    // the comparison fail.
    settings.ExperienceLevel[Game::WorldId::World2] = 50;
    // The highest level is one less than the critter count: 24 critters give 23.
    settings.MaxUnlockLevel[Game::WorldId::World2] = 23;
    settings.TutorialProgress[Tutorial::TutorialType::Boost] = 3;
    auto player = Json::DeepCopy(saves.playerData);
    // The player record holds the same level and unlock values as the settings entry for the
    // current world, so both have to change together.
    player.ExperienceLevel = 50;
    player.MaxUnlockLevel = 23;
    player.TutorialProgress = 6;
    player.TutorialActive = false;

    DebugUnlockAllCritters item(*console, *menu, saves, worlds, harness.runtime().scenes());
    EXPECT_EQ(item.Name(), "Unlock All Critters");
    item.Invoke();
    // Comparing the whole records as JSON also catches a change to a field that the rules do not
    // mention.
    EXPECT_EQ(Json::Write(saves.settings), Json::Write(settings));
    EXPECT_EQ(Json::Write(saves.playerData), Json::Write(player));
    // Exactly one call is allowed, and it must be the forced save; a mere request would fail.
    EXPECT_THAT(saves.calls, ElementsAre(SaveCall::ForceSave));
    // The scene is checked only after a step, which gives the restart a frame in which to take
    // place.
    harness.Step();
    EXPECT_EQ(harness.activeScene().buildIndex(), 0);
    EXPECT_EQ(loadingBuilds, 1);
}

TEST_F(DebugItemsTest, TheExpireAndResetItemsSetTheirDatesAndCountsAndSaveAsTheirRulesSay)
{
    // The starter pack check compares with Now() exactly, so the time must be the same in Invoke
    // and in the check. Five days before this date is 5 March 2026, 12:00.
    const Engine::Testing::ScopedWallClock clock(Engine::DateTime(2026, 3, 10, 12, 0, 0, Engine::DateTimeKind::Utc));
    struct Case
    {
        const char* name;
        // A factory and not a finished item, so that each item is built inside the loop after the
        // records are reset.
        std::function<std::unique_ptr<IDebugMenuItem>()> make;
        // Looks for the exact value the item should leave behind; it is asked before and after
        // Invoke.
        std::function<bool()> changed;
        // The full list of save calls expected; an empty list means the item must not ask for any
        // save.
        std::vector<SaveCall> calls;
        bool closesMenu;
    };
    // Refers to the very settings the items change through the save manager, so the lambdas see
    // the result at once.
    auto& s = saves.settings;
    const Case cases[] = {
        {"Expire Starter Pack",
         [&] { return std::make_unique<DebugExpireStarterPack>(*console, *menu, saves); },
         [&] { return s.StartPackOfferEndInSeconds == Engine::DateTime::Now() - Engine::TimeSpan::FromDays(5); },
         {SaveCall::ForceSave},
         false},
        {"Reset Hold Ads",
         [&] { return std::make_unique<DebugResetHoldAds>(*console, *menu, saves); },
         [&] { return s.LastHoldAdPromptTime == Engine::DateTime::MinValue(); },
         {SaveCall::RequestSaveSettings},
         false},
        {"Reset MTX Trial",
         [&] { return std::make_unique<DebugResetMTXTrial>(*console, *menu, *menu, saves); },
         [&] { return s.LastProductTrialUse == Engine::DateTime::MinValue(); },
         {},
         true},
        {"Reset Retention Gift",
         [&] { return std::make_unique<DebugResetRetentionGift>(*console, *menu, saves); },
         [&] { return s.RetentionGiftsReceived == 0; },
         {SaveCall::RequestSaveSettings},
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Now() matches neither the minimum date nor the date five days back, so each check on a
        // date is false before its item runs.
        s.StartPackOfferEndInSeconds = s.LastHoldAdPromptTime = s.LastProductTrialUse = Engine::DateTime::Now();
        s.RetentionGiftsReceived = 2;
        // Without this, calls from the previous case would be counted in this one.
        saves.calls.clear();
        // The trial item closes the menu, so the case after it would otherwise start with a hidden
        // one.
        menu->gameObject().SetActive(true);
        const auto item = c.make();
        EXPECT_EQ(item->Name(), c.name);
        // Guards the test itself: if the value were already in place, the check after Invoke would
        // prove nothing.
        EXPECT_FALSE(c.changed());
        item->Invoke();
        EXPECT_TRUE(c.changed());
        EXPECT_EQ(saves.calls, c.calls);
        EXPECT_EQ(menu->IsActive(), !c.closesMenu);
    }
}

TEST(DebugItemLists, TheExpiredCostumesAreTheEventCostumesUpToTheLastEvent)
{
    const auto& costumes = ExpiredEventCostumes();
    // The total includes id 70, so 443 come from the name filter. A costume added to or removed
    // from the range changes this number.
    EXPECT_EQ(costumes.size(), 444u);
    EXPECT_TRUE(std::is_sorted(costumes.begin(), costumes.end()));
    EXPECT_EQ(static_cast<int>(costumes.front()), 70) << "the first holiday costume, which has no name";
    for (const Data::AccessoryId id : costumes)
    {
        const int value = static_cast<int>(id);
        EXPECT_LE(value, 690) << "none of the current event's (699 to 728)";
        // Id 70 is put in the list by number and has no name, so the name check must leave it out.
        if (value != 70)
        {
            EXPECT_TRUE(Engine::EnumToString(id).ends_with("Costume")) << value;
        }
    }
}

TEST(DebugItemLists, TheTestSavesCarryNoVersionSoEveryOneCanBeRestored)
{
    // The date is passed in, so the bundles' modified date can be compared exactly without setting
    // the wall clock.
    const Engine::DateTime now(2026, 3, 10, 12, 0, 0, Engine::DateTimeKind::Local);
    const auto bundles = Kestrix::CloudSave::Debug::DebugShowSavePicker::TestBundles(now);
    ASSERT_EQ(bundles.size(), 3u);
    const char* devices[] = {Kestrix::CloudSave::Debug::DebugShowSavePicker::FirstDevice,
                             Kestrix::CloudSave::Debug::DebugShowSavePicker::SecondDevice, "This device"};
    // One row per bundle, in the order in which the keys are read below: animalLevel, xpLevel,
    // hearts, world.
    const std::vector<std::vector<std::string>> metadata = {
        {"10", "5", "10M", "World1"}, {"5", "2", "5k", "World2"}, {"5", "2", "5k", "World2"}};
    for (std::size_t i = 0; i < bundles.size(); ++i)
    {
        const auto& bundle = *bundles[i];
        // FindMetadata gives null for a key that is not there; with no version entry, the
        // compatibility check on the next line must still accept the save.
        EXPECT_EQ(bundle.FindMetadata("version"), nullptr);
        EXPECT_TRUE(bundle.IsCompatible("1.0.0"));
        EXPECT_TRUE(bundle.JsonBlobs().empty());
        EXPECT_EQ(bundle.DeviceDescription(), devices[i]);
        EXPECT_EQ(bundle.ModifiedDate(), now);
        std::vector<std::string> values;
        for (const char* key : {"animalLevel", "xpLevel", "hearts", "world"})
            values.push_back(*bundle.FindMetadata(key));
        EXPECT_EQ(values, metadata[i]);
    }
    // The second and third saves have equal metadata, so a fresh id per bundle matters for telling
    // them apart.
    EXPECT_NE(bundles[0]->Identifier(), bundles[1]->Identifier());
    EXPECT_NE(bundles[1]->Identifier(), bundles[2]->Identifier());
}

TEST_F(DebugItemsTest, RemoteConfigPrintsOneLinePerKeyWithItsCurrentValue)
{
    Kestrix::Testing::TestRemoteSettings remote(harness);
    // Gives one key a known value, so that the output can be checked for a line with exact text.
    remote.SetAndActivate({{"GiftBasketCap", "6"}});
    Kestrix::Debugging::DebugServerSettings item(*console, *menu, remote.settings());
    EXPECT_EQ(item.Name(), "Remote Config");
    item.Invoke();
    const std::string& text = console->consoleText.Get()->text();
    // Print puts one line break before each text, so the number of breaks equals the number of
    // keys printed.
    EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), remote.settings().Keys().size());
    // The leading line break ties the match to the start of a line, so a longer key that ends in
    // the same words does not count.
    EXPECT_NE(text.find("\nGiftBasketCap = 6"), std::string::npos);
}

TEST_F(DebugItemsTest, FakeExceptionReachesTheErrorReportingAfterASecond)
{
    Kestrix::Debugging::DebugFakeException item(*console, *menu, timers);
    item.Invoke();
    // 0.9 seconds is short of the one-second timer, and the further 0.2 brings the total to 1.1,
    // just past it.
    harness.StepSeconds(0.9);
    EXPECT_TRUE(harness.unhandledExceptions().empty());
    harness.StepSeconds(0.2);
    ASSERT_EQ(harness.unhandledExceptions().size(), 1u);
    try
    {
        // The harness keeps the exception as a pointer, so it must be thrown again here to read
        // its message.
        std::rethrow_exception(harness.unhandledExceptions().front());
    }
    catch (const std::exception& e)
    {
        EXPECT_STREQ(e.what(), "DebugException");
    }
}

TEST_F(DebugItemsTest, TheTestNotificationComesInThirtySecondsWithItsFields)
{
    // The body contains the current time as text, so the clock has to read the same in Invoke and
    // in the expectation below.
    const Engine::Testing::ScopedWallClock clock(Engine::DateTime(2026, 3, 10, 12, 0, 0, Engine::DateTimeKind::Utc));
    // Declared before the item, which keeps a reference to it, and so destroyed after it.
    RecordingNotifications notifications;
    Kestrix::Debugging::DebugNotification item(*console, *menu, notifications);
    EXPECT_EQ(item.Name(), "Test Notification (30s)");
    item.Invoke();
    ASSERT_EQ(notifications.scheduled.size(), 1u);
    const auto& [notification, delay] = notifications.scheduled.front();
    EXPECT_EQ(notification.Identifier, "test");
    EXPECT_EQ(notification.Title, "Test Title");
    EXPECT_EQ(notification.Subtitle, "Test Subtitle");
    EXPECT_EQ(notification.Body, "Scheduled at " + Engine::DateTime::Now().ToString());
    // Written as a plain 30 and not as DelaySeconds, so a changed constant fails here and points
    // to the label, which names the same delay.
    EXPECT_EQ(delay, Engine::TimeSpan::FromSeconds(30));
}

} // namespace
} // namespace Zoravel::Debugging
