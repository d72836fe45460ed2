/*
 * Checks the countdown heading with two separate clocks: the wall clock decides how much time is
 * left, and game time decides when the label is read again. HeadingWorld builds a single heading
 * in a bare scene with a stub tracker, and each test then moves the clocks, steps a frame and
 * reads the labels.
 */
#include "core/testing/FakeClock.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/testing/Harness.h"
#include "platform/testing/ScopedWallClock.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/achievements/AchievementHeadingView.h"
#include "progression/achievements/IAchievementTracker.h"

#include <gtest/gtest.h>

namespace Kestrix::Achievement
{
namespace
{

using Engine::DateTime;
using Engine::DateTimeKind;

DateTime Local(int day, int hour, int minute)
{
    return DateTime(2026, 12, day, hour, minute, 0, DateTimeKind::Local);
}

// A tracker whose next refresh is whatever the test says.
class NextRefreshTracker final : public IAchievementTracker
{
public:
    void Initialize() override {}
    // The heading needs only the next refresh time, so the other methods give neutral answers.
    // Both outputs are still written, so a caller never reads unset values.
    AchievementStatus GetProgress(AchievementId, std::int64_t& current, std::int64_t& max) override
    {
        current = max = 0;
        return AchievementStatus::Locked;
    }
    IAchievementProcessorMetadata* GetMetadata(AchievementId) override { return nullptr; }
    bool ClaimAchievement(AchievementId) override { return false; }
    void ProcessUnlockedAchievements(const std::vector<AchievementId>&) override {}
    DateTime GetNextAchievementRefresh(AchievementRefresh) override { return next; }

    DateTime next;
};

// One heading in a scene, started by the first frame, on a fixed wall clock.
struct HeadingWorld
{
    // The order matters: the refresh time, the labels and the services are all in place before
    // Step runs the first frame, in which the heading starts and writes its texts.
    explicit HeadingWorld(AchievementRefresh refresh, DateTime next)
    {
        tracker.next = next;
        harness.RegisterScene("Main", 0, [](Engine::Scene&) {});
        harness.LoadScene(0);
        Engine::GameObject& root = harness.activeScene().CreateGameObject("Heading");
        const auto text = [&root](const char* name)
        {
            return Engine::Ref<Engine::UI::Text>(
                Engine::UI::RectTransform::Create(root, name).gameObject().AddComponent<Engine::UI::Text>());
        };
        heading = &root.AddComponent<AchievementHeadingView>();
        heading->nameLabel = text("Name");
        heading->resetLabel = text("ResetLabel");
        heading->resetTime = text("ResetTime");
        heading->Construct({tracker, texts, clock}, refresh);
        harness.Step();
    }

    // Declared first, so the fixed time of Monday noon applies before the harness exists and until
    // after it is gone.
    Engine::Testing::ScopedWallClock wallClock{Local(28, 12, 0)};
    Engine::Testing::Harness harness;
    NextRefreshTracker tracker;
    Localization::Tests::FakeTextProvider texts{{{"DAILY_QUEST_HEADING", "Daily"},
                                                 {"WEEKLY_QUEST_HEADING", "Weekly"},
                                                 {"ACHIEVEMENT_HEADING", "For ever"},
                                                 {"ACHIEVEMENT_RESETS_IN", "Resets in"}}};
    Testing::FakeClock clock;
    // Not owned: the component belongs to the scene in the harness and is valid only as long as
    // that is.
    AchievementHeadingView* heading = nullptr;
};

// The days show only when there is at least one; the minutes are whole minutes left.
TEST(AchievementHeadingView, CountsDownToTheNextRefresh)
{
    struct Case
    {
        AchievementRefresh refresh;
        DateTime next;
        const char* name;
        const char* shown;
    };
    // From Monday 12:00 to Tuesday 14:00 is 26 hours, shown as 1d 2h 0m. Hours and minutes stay
    // visible at zero, as in 0h 59m and 12h 0m, and only the days are dropped.
    for (const Case& c : {Case{AchievementRefresh::Weekly, Local(29, 14, 0), "Weekly", "1d 2h 0m"},
                          Case{AchievementRefresh::Daily, Local(28, 12, 59), "Daily", "0h 59m"},
                          Case{AchievementRefresh::Daily, Local(29, 0, 0), "Daily", "12h 0m"}})
    {
        SCOPED_TRACE(c.shown);
        HeadingWorld world(c.refresh, c.next);
        EXPECT_EQ(world.heading->nameLabel->text(), c.name);
        EXPECT_EQ(world.heading->resetLabel->text(), "Resets in");
        EXPECT_EQ(world.heading->resetTime->text(), c.shown);
    }
}

// The time is read again once a minute of game time has passed, not before.
TEST(AchievementHeadingView, ReadsTheTimeAgainEveryMinuteOfGameTime)
{
    HeadingWorld world(AchievementRefresh::Daily, Local(28, 12, 59));
    // The wall clock is already a minute further, but at 59 seconds of game time the label keeps
    // its old text. At 60 it is read again and shows the 58 minutes left until 12:59.
    world.wallClock.Set(Local(28, 12, 1));
    world.clock.gameTime = 59.0f;
    world.harness.Step();
    EXPECT_EQ(world.heading->resetTime->text(), "0h 59m");
    world.clock.gameTime = 60.0f;
    world.harness.Step();
    EXPECT_EQ(world.heading->resetTime->text(), "0h 58m");
}

// Both reset labels are switched off as objects, so the maximum date is never shown as an enormous
// countdown.
TEST(AchievementHeadingView, OneOffAchievementsShowNoCountdown)
{
    HeadingWorld world(AchievementRefresh::Never, DateTime::MaxValue());
    EXPECT_EQ(world.heading->nameLabel->text(), "For ever");
    EXPECT_FALSE(world.heading->resetLabel->gameObject().activeSelf());
    EXPECT_FALSE(world.heading->resetTime->gameObject().activeSelf());
}

} // namespace
} // namespace Kestrix::Achievement
