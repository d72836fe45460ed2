/*
 * Checks three widgets of the currency doubler against saved records and a device clock that moves
 * only when a test sets it. The two buttons recompute when a save tick is raised, while the timer
 * is read after a stepped frame. HudWorld supplies the scene at 10:00, the records and the game
 * data; the fixture derived from it for each widget builds the objects, sets their references and
 * calls Construct last. The tests then change a record or the clock and raise a tick or step a
 * frame before they look.
 */
#include "board/celebrations/ShinyButtonSetting.h"
#include "board/economy/DoubleCurrencyButton.h"
#include "board/economy/DoubleCurrencyTimer.h"
#include "board/economy/DoubleCurrencyTopBarButton.h"
#include "core/data/GameData.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/testing/TestRemoteSettings.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/render/ShineEffect.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace Zoravel::UI::Tests
{
namespace
{

using Engine::DateTime;
using Engine::TimeSpan;

// A world scene at 10:00 by the device's clock with the player records and the game data's
// doubler numbers at their defaults (6, 2 hours a purchase, 8 hours at most).
struct HudWorld
{
    HudWorld()
    {
        harness.RegisterScene("World", 1, [](Engine::Scene&) {});
        harness.LoadScene("World");
        harness.SetWallClock(Now);
        // Made last, since it takes the harness with the scene already loaded; hence the optional.
        remote.emplace(harness);
    }
    Engine::GameObject& NewObject(const char* name) { return harness.activeScene().CreateGameObject(name); }
    // Counts from 10:00 and not from the harness's current clock, so after a test has moved the
    // clock forward the real time left is shorter. A negative span gives an end that is already
    // past.
    void DoublerLeft(TimeSpan left) { saves.playerData.CurrencyMultiplierEndTime = Now + left; }

    static inline const DateTime Now{2026, 3, 1, 10, 0, 0, Engine::DateTimeKind::Local};
    Engine::Testing::Harness harness{[]
                                     {
                                         Engine::Testing::Harness::Options options;
                                         // Stepping a frame leaves the device's clock alone, so
                                         // times left stay exact to the second until a test sets
                                         // the clock.
                                         options.wallClockFollowsFrames = false;
                                         return options;
                                     }()};
    std::optional<Kestrix::Testing::TestRemoteSettings> remote;
    Kestrix::Testing::RecordingSaveManager saves;
    Data::GameData gameData;
    // XX gives way to the amount with its unit, and the plural ending is added above one: "2
    // hours", but "1 hour" and "0 second".
    Kestrix::Localization::Tests::FakeTextProvider texts{{{"WATCH_AD_FOR_DOUBLE_PRODUCTION", "Watch for XX more"},
                                                          {"SECOND", "second"},
                                                          {"MINUTE", "minute"},
                                                          {"HOUR", "hour"},
                                                          {"TIME_PLURAL", "s"}}};
};

struct BoostButton : HudWorld
{
    BoostButton()
    {
        Engine::GameObject& object = NewObject("BoostButton");
        enabled = &object.CreateChild("Enabled");
        disabled = &object.CreateChild("Disabled");
        button = &object.AddComponent<DoubleCurrencyButton>();
        button->enabledIcon = *enabled;
        button->disabledIcon = *disabled;
        button->Construct({gameData, saves});
    }
    Engine::GameObject* enabled = nullptr;
    Engine::GameObject* disabled = nullptr;
    DoubleCurrencyButton* button = nullptr;
};

TEST(DoubleCurrencyButton, EitherRecordsSaveTickShowsTheEnabledIconFromTheHighestLevelOfAnyWorld)
{
    using Game::WorldId;
    struct Case
    {
        const char* name;
        std::map<WorldId, int> levels;
        bool enabled;
    };
    // The level that enables the button is 6, and the highest of the worlds counts: 2 and 9 give
    // 9.
    const Case cases[] = {
        {"no world played", {}, false},
        {"one below the threshold", {{WorldId::World1, 5}}, false},
        {"at the threshold", {{WorldId::World1, 6}}, true},
        {"another world past it", {{WorldId::World1, 2}, {WorldId::World2, 9}}, true},
    };
    for (const Case& c : cases)
    {
        for (bool settingsTick : {false, true})
        {
            SCOPED_TRACE(std::string(c.name) + (settingsTick ? ", settings tick" : ", world tick"));
            // A fresh fixture for each tick, so that either one has to set the icons without help
            // from the other.
            BoostButton b;
            b.saves.settings.ExperienceLevel = c.levels;
            // The world record's own level does not count, only the per-world copies.
            b.saves.playerData.ExperienceLevel = 20;
            settingsTick ? b.saves.RaiseSettingsChanged() : b.saves.RaiseDataChanged();
            EXPECT_EQ(b.enabled->activeSelf(), c.enabled);
            EXPECT_EQ(b.disabled->activeSelf(), !c.enabled);
        }
    }
}

TEST(DoubleCurrencyButton, RaisesItsMoveOnceAfterItMovedAndStopsListeningWhenDestroyed)
{
    BoostButton b;
    int moves = 0;
    Engine::ScopedConnection moved = b.button->OnPositionChanged().Add([&moves] { ++moves; });
    // Two frames each time: the first sees the new position, the second finds it unchanged and
    // must add nothing.
    b.harness.Step();
    b.harness.Step();
    EXPECT_EQ(moves, 1) << "its first frame counts as a move";
    b.button->transform().SetLocalPosition({40.0f, 0.0f, 0.0f});
    b.harness.Step();
    b.harness.Step();
    EXPECT_EQ(moves, 2);

    // With no level recorded the icon goes off, so a button that still listened would turn it on
    // at level 10 and fail the last check.
    b.saves.RaiseSettingsChanged();
    ASSERT_FALSE(b.enabled->activeSelf());
    Engine::Destroy(*b.button);
    b.harness.Step();
    b.saves.settings.ExperienceLevel = {{Game::WorldId::World1, 10}};
    b.saves.RaiseSettingsChanged();
    EXPECT_FALSE(b.enabled->activeSelf());
}

struct TopBarDoubler : HudWorld
{
    // MinValue is a marker for a doubler never bought: the saved end time then keeps its default.
    // The records and switches are set before Construct, because the table test reads the outcome
    // at once, without a tick or another frame.
    explicit TopBarDoubler(bool serverOn = true, int tutorial = 6, TimeSpan left = TimeSpan::MinValue())
    {
        remote->SetAndActivate(
            {{"TopBarDoublerButtonActive", serverOn ? "true" : "false"}, {"ShinyRewardedButtons", "true"}});
        saves.playerData.TutorialProgress = tutorial;
        if (left != TimeSpan::MinValue())
            DoublerLeft(left);
        Engine::GameObject& object = NewObject("DoublerButton");
        shine = &object.CreateChild("Shine").AddComponent<Engine::ShineEffect>();
        auto& shiny = object.AddComponent<Views::ShinyButtonSetting>();
        shiny.Construct({remote->settings()});
        harness.Step();
        button = &object.AddComponent<DoubleCurrencyTopBarButton>();
        button->Construct({gameData, remote->settings(), saves});
    }
    bool Shown() const { return button->gameObject().activeSelf(); }
    Engine::ShineEffect* shine = nullptr;
    DoubleCurrencyTopBarButton* button = nullptr;
};

TEST(DoubleCurrencyTopBarButton, ShowsWhileOneMorePurchaseFitsUnderTheCapAndShinesOnlyWhileTheDoublerIsOff)
{
    struct Case
    {
        const char* name;
        bool serverOn;
        int tutorial;
        TimeSpan left;
        bool shown;
        bool shines;
    };
    const TimeSpan never = TimeSpan::MinValue();
    // To be shown, the time left plus one purchase of 2 hours has to stay within the 8-hour cap: 6
    // + 2 fits exactly, one second more does not. Shining depends on the doubler alone, so a
    // button hidden by the switch or the tutorial still has its shine on. The last span ends
    // exactly at DateTime::MaxValue.
    const Case cases[] = {
        {"never bought", true, 6, never, true, true},
        {"ran out an hour ago", true, 6, TimeSpan::FromHours(-1), true, true},
        {"five hours left", true, 6, TimeSpan::FromHours(5), true, false},
        {"six hours left: two more fit exactly", true, 6, TimeSpan::FromHours(6), true, false},
        {"a second more than six hours", true, 6, TimeSpan::FromSeconds(6 * 3600 + 1), false, false},
        {"the switch is off", false, 6, never, false, true},
        {"the first-run tutorial still runs", true, 5, never, false, true},
        {"the upgrade's endless doubler", true, 6, DateTime::MaxValue() - HudWorld::Now, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TopBarDoubler b(c.serverOn, c.tutorial, c.left);
        EXPECT_EQ(b.Shown(), c.shown);
        EXPECT_EQ(b.shine->enabled(), c.shines);
    }
}

TEST(DoubleCurrencyTopBarButton, FollowsTheWorldRecordsTicksAndTakesTheSwitchAtTheNextTick)
{
    TopBarDoubler b(false);
    EXPECT_FALSE(b.Shown());
    // Activating the value changes what ServerEnabled returns at once, but visibility is
    // recomputed at the save tick.
    b.remote->SetAndActivate({{"TopBarDoublerButtonActive", "true"}, {"ShinyRewardedButtons", "true"}});
    EXPECT_TRUE(b.button->ServerEnabled());
    EXPECT_FALSE(b.Shown()) << "the switch alone shows nothing";
    b.saves.RaiseDataChanged();
    EXPECT_TRUE(b.Shown());

    // 7 + 2 hours exceed the cap of 8. With the clock an hour later 6 are left and the button
    // returns, without shine because the doubler still runs.
    b.DoublerLeft(TimeSpan::FromHours(7));
    b.saves.RaiseDataChanged();
    EXPECT_FALSE(b.Shown());
    b.harness.SetWallClock(HudWorld::Now + TimeSpan::FromHours(1));
    b.saves.RaiseDataChanged();
    EXPECT_TRUE(b.Shown()) << "an hour later two more hours fit again";
    EXPECT_FALSE(b.shine->enabled());

    // Taken before the component is destroyed, since the object outlives it and is what the last
    // check reads.
    Engine::GameObject& object = b.button->gameObject();
    Engine::Destroy(*b.button);
    b.harness.Step();
    // Ends at 18:00 while the clock reads 11:00, so 7 hours are left and a live button would hide
    // at this tick.
    b.DoublerLeft(TimeSpan::FromHours(8));
    b.saves.RaiseDataChanged();
    EXPECT_TRUE(object.activeSelf()) << "a destroyed button follows nothing";
}

struct Countdown : HudWorld
{
    Countdown()
    {
        Engine::GameObject& object = NewObject("DoubleCurrencyTimer");
        timer = &object.AddComponent<DoubleCurrencyTimer>();
        timer->timerLabel = object.CreateChild("Timer").AddComponent<Engine::UI::Text>();
        timer->watchAdText = object.CreateChild("WatchAd").AddComponent<Engine::UI::Text>();
        timer->progressBar = object.CreateChild("Bar").AddComponent<Engine::UI::Image>();
        timer->Construct({saves, gameData, texts});
    }
    DoubleCurrencyTimer* timer = nullptr;
};

TEST(DoubleCurrencyTimer, ShowsTheTimeLeftTheCapsFillAndWhatOneMoreAdvertAdds)
{
    struct Case
    {
        const char* name;
        TimeSpan left;
        const char* timer;
        // Share of the 8-hour cap: 5405 of 28800 seconds give 0.1877.
        float fill;
        const char* advert;
    };
    // The advert adds 2 hours, or what still fits under the cap if that is less. Its unit changes
    // strictly above a limit and fractions are cut: 7199 seconds read 1 hour, 3600 read 60
    // minutes, 61 read 1 minute and 60 read 60 seconds.
    const Case cases[] = {
        {"nothing runs", TimeSpan::MinValue(), "00:00:00", 0.0f, "Watch for 2 hours more"},
        {"ran out", TimeSpan::FromMinutes(-5), "00:00:00", 0.0f, "Watch for 2 hours more"},
        {"an hour and a half", TimeSpan::FromMinutes(90) + TimeSpan::FromSeconds(5), "01:30:05", 0.1877f,
         "Watch for 2 hours more"},
        {"six hours and one second", TimeSpan::FromSeconds(6 * 3600 + 1), "06:00:01", 0.75f,
         "Watch for 1 hour more"},
        {"seven hours: 3600 seconds fit", TimeSpan::FromHours(7), "07:00:00", 0.875f, "Watch for 60 minutes more"},
        {"7:58:59: 61 seconds fit", TimeSpan::FromSeconds(8 * 3600 - 61), "07:58:59", 0.9979f,
         "Watch for 1 minute more"},
        {"7:59: 60 seconds fit", TimeSpan::FromSeconds(8 * 3600 - 60), "07:59:00", 0.9979f,
         "Watch for 60 seconds more"},
        {"one second fits", TimeSpan::FromSeconds(8 * 3600 - 1), "07:59:59", 0.99997f, "Watch for 1 second more"},
        {"full", TimeSpan::FromHours(8), "08:00:00", 1.0f, "Watch for 0 second more"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Countdown b;
        if (c.left != TimeSpan::MinValue())
            b.DoublerLeft(c.left);
        b.harness.Step();
        EXPECT_EQ(b.timer->timerLabel->text(), c.timer);
        EXPECT_NEAR(b.timer->progressBar->fillAmount(), c.fill, 1e-4f);
        EXPECT_EQ(b.timer->watchAdText->text(), c.advert);
    }
}

TEST(DoubleCurrencyTimer, CountsDownByTheDevicesClock)
{
    Countdown b;
    b.DoublerLeft(TimeSpan::FromHours(7));
    b.harness.Step();
    b.harness.SetWallClock(HudWorld::Now + TimeSpan::FromSeconds(61));
    b.harness.Step();
    EXPECT_EQ(b.timer->timerLabel->text(), "06:58:59");
    EXPECT_EQ(b.timer->watchAdText->text(), "Watch for 1 hour more") << "3661 seconds fit: a whole hour";
    // An hour past the end: the time left is held at zero instead of going negative, and a full 2
    // hours fit again.
    b.harness.SetWallClock(HudWorld::Now + TimeSpan::FromHours(8));
    b.harness.Step();
    EXPECT_EQ(b.timer->timerLabel->text(), "00:00:00");
    EXPECT_EQ(b.timer->watchAdText->text(), "Watch for 2 hours more");
}

} // namespace
} // namespace Zoravel::UI::Tests
