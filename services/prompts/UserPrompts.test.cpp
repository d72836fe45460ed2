/*
 * Drives the prompts through real dialogs in a test scene, with fakes for the clock, save data,
 * session, review and notification services. A test fills promptSettings, calls Initialize on a
 * prompt or on the scheduler, then sets the level and the clock and offers a showing. The outcome
 * is read from the open dialogs, the stored prompt status, the analytics events and the calls the
 * fakes recorded. Time has two sources: the spacing rules read clock, which the tests move by
 * hand, while the scheduler's timer runs on the harness steps.
 */
#include "core/cloudsave/FakeCloudSave.h"
#include "core/notifications/INotificationManager.h"
#include "core/save/session/IPlayerSessionData.h"
#include "core/settings/FirebaseServerSettings.h"
#include "core/testing/FakeClock.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/util/debug/DebugSettings.h"
#include "core/views/ViewsFixture.test.h"
#include "platform/json/Serializer.h"
#include "platform/timer/TimerManager.h"
#include "services/prompts/CloudSavePrompt.h"
#include "services/prompts/IReviewRequest.h"
#include "services/prompts/PromptsFixture.test.h"
#include "services/prompts/UserPrompts.h"
#include "services/prompts/ZoravelNotificationPrompt.h"
#include "services/prompts/ZoravelRatingPrompt.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace Kestrix::Util::Prompt
{
namespace
{

using PromptType = UserPrompt::UserPromptType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records both calls in one list, so a test can check their order as well as their number.
class FakeReview final : public System::IReviewRequest
{
public:
    void RequestReview() override { calls.push_back("RequestReview"); }
    void Init() override { calls.push_back("Init"); }
    std::vector<std::string> calls;
};

// Starts as not yet asked, the state in which the notification prompt may show. Asking is only
// counted: the permission stays as the test set it.
class FakeNotifications final : public Notifications::INotificationManager
{
public:
    std::string ScheduleNotification(const Notifications::Notification&, Engine::TimeSpan) override { return {}; }
    void CancelNotification(const std::string&) override {}
    Notifications::NotificationPermission PermissionState() override { return permission; }
    void PromptForPermission() override { ++prompts; }
    void HandleMessage(const std::string&) override {}
    Engine::Sink<> OnPermissionRequestComplete() override { return done_; }
    Engine::Sink<> OnMessageReceived() override { return done_; }

    Notifications::NotificationPermission permission = Notifications::NotificationPermission::NotRequested;
    int prompts = 0;

private:
    // Backs both sinks and is raised nowhere in this class, so subscribers hear nothing.
    Engine::Event<> done_;
};

// Fills the thresholds a test varies and leaves the rest at their defaults: any platform and no
// condition on the session's age. The text keys match the ones the fixture puts in its text table.
SaveData::UserPromptData Entry(PromptType type, int priority, int initial, int repeat, int max)
{
    SaveData::UserPromptData data;
    data.priority = priority;
    data.promptType = type;
    data.initialThreshold = initial;
    data.repeatThreshold = repeat;
    data.maxRepeatCount = max;
    data.icon = "icon_star";
    data.titleTextKey = "TITLE";
    data.bodyTextKey = "BODY";
    return data;
}

// The prompts of a world scene an hour into a run, with no advert seen and no prompt shown yet.
class PromptsTest : public Views::Tests::ViewsFixture
{
protected:
    PromptsTest()
    {
        texts.Set("TITLE", "Rate us?");
        texts.Set("BODY", "Please");
        texts.Set("CLOUD_PROMPT1", "Cloud?");
        texts.Set("CLOUD_PROMPT2_ANDROID", "Back up?");
        // An hour is well past the ten-second gap after an advert, so that rule blocks nothing
        // unless a test moves this time.
        session.lastInterstitial = clock.now.AddHours(-1.0);
        saves.playerData.TutorialActive = false;
        // The cloud save prompt is refused at progress 5 and allowed at 6, so the fixture starts
        // on the allowed side.
        saves.playerData.TutorialProgress = 6;
    }

    std::vector<Views::UserPromptDialogView*> Dialogs() const
    {
        std::vector<Views::UserPromptDialogView*> open;
        // A dismissed dialog can still be found in the scene before it is destroyed, so inactive
        // ones and those marked for destruction are left out.
        for (auto* dialog : harness.activeScene().FindComponents<Views::UserPromptDialogView>(true))
            if (dialog->gameObject().activeSelf() && !dialog->gameObject().IsMarkedForDestroy())
                open.push_back(dialog);
        return open;
    }
    // Answers the open dialog and lets it go.
    void Answer(bool yes)
    {
        auto open = Dialogs();
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_EQ(open.size(), 1u);
        (yes ? open[0]->YesButton : open[0]->NoButton)->Press();
        // The step lets the dialog close, so that the next call of Dialogs no longer counts it.
        harness.Step();
    }
    // Offers the prompt a showing at the level; true when its dialog opened (answered No).
    bool ShownAt(UserPromptBase& prompt, int level)
    {
        saves.playerData.ExperienceLevel = level;
        // Only a rise in the count means that this offer opened a dialog. No dialog should be open
        // beforehand, because Answer insists on exactly one.
        const auto before = Dialogs().size();
        prompt.ShowPromptIfNeeded();
        const bool shown = Dialogs().size() > before;
        if (shown)
            Answer(false);
        return shown;
    }
    // Keeps names that begin with Prompt or Rat, in the order sent. NotificationPreemptYes falls
    // outside the filter, so the notification test reads the raw events instead.
    std::vector<std::string> Events() const
    {
        std::vector<std::string> names;
        for (const auto& event : analytics.events)
            if (event.name.starts_with("Prompt") || event.name.starts_with("Rat"))
                names.push_back(event.name);
        return names;
    }
    // Dereferences the stored status, which may not exist in a new save. The tests call it only
    // after a prompt has been offered.
    SaveData::UserPromptStatus& Status() { return *saves.settings.PromptStatus; }

    Kestrix::Testing::RecordingSaveManager saves;
    Kestrix::Testing::FakeClock clock;
    Kestrix::Testing::FakePlayerSessionData session = PromptTests::NamedSession();
    Zoravel::Debugging::DebugSettings debug;
    Data::UserPromptSettings promptSettings;
    FakeReview review;
    FakeNotifications notifications;
    // The prompts keep references to the members above, so they are declared after them and
    // destroyed before them. They are not initialized here, because each test first writes its own
    // definitions.
    Zoravel::UserPrompt::ZoravelRatingPrompt rating{promptSettings, *display, texts, saves,  analytics,
                                                    clock,          session,  debug, review};
    Zoravel::UserPrompt::ZoravelNotificationPrompt notification{
        promptSettings, *display, texts, saves, analytics, clock, session, debug, notifications};
};

// With a first threshold of 5 and a repeat of 3, showings at levels 5, 8 and 11 use up the maximum
// of three.
TEST_F(PromptsTest, ThresholdsMoveUpAfterEachShowingAtMostEveryTwoHoursAndStopAtTheMaximum)
{
    promptSettings.Prompts = {Entry(PromptType::Rating, 0, 5, 3, 3)};
    rating.Initialize();
    struct Step
    {
        double hoursLater;
        int level;
        bool shown;
    };
    // Each row isolates one rule. Level 8 in the third row reaches the next threshold, 5 + 3, but
    // no time has passed; two hours later level 7 is too low and level 8 shows. After the third
    // showing, at 11, neither level 99 nor another day brings a fourth.
    const std::vector<Step> steps = {{0, 4, false}, {0, 5, true},  {0, 8, false},  {2, 7, false},
                                     {0, 8, true},  {2, 10, false}, {0, 11, true}, {2, 50, false},
                                     {24, 99, false}};
    int row = 0;
    for (const Step& step : steps)
    {
        clock.now = clock.now.AddHours(step.hoursLater);
        EXPECT_EQ(ShownAt(rating, step.level), step.shown) << "row " << row++;
    }
    EXPECT_EQ(Status().GetPromptCount(PromptType::Rating), 3);
    // The stored threshold is the level of the last showing, not the next one due, which would be
    // 14.
    EXPECT_EQ(Status().GetAskThreshold(PromptType::Rating), 11);
    EXPECT_EQ(Status().GetAskSession(PromptType::Rating), session.guid);
    EXPECT_FALSE(Status().HasDonePromptAction(PromptType::Rating)) << "No only closes the dialog";
    EXPECT_THAT(Events(), ElementsAre("PromptShowRating", "PromptShowRating", "PromptShowRating"));
    EXPECT_EQ(review.calls, (std::vector<std::string>{"Init", "Init", "Init"})) << "prepared at each question";
}

// The first threshold is 5 but the prompt shows at 9, so the next is 9 + 3 = 12 and not 5 + 3 = 8.
// Level 11 would pass the latter, which is why it is the level refused here.
TEST_F(PromptsTest, AJumpPastTheThresholdMovesTheNextOneFromTheLevelShown)
{
    promptSettings.Prompts = {Entry(PromptType::Rating, 0, 5, 3, 3)};
    rating.Initialize();
    EXPECT_TRUE(ShownAt(rating, 9));
    clock.now = clock.now.AddHours(2.0);
    EXPECT_FALSE(ShownAt(rating, 11));
    EXPECT_TRUE(ShownAt(rating, 12));
    EXPECT_THAT(harness.Messages(Engine::LogType::Log),
                ::testing::Contains("Prompt across threshold because value 12 is over the threshold 12 (x1)"));
}

// The entry is due at level 5 throughout, so only the advert times decide. A gap of 9.5 seconds
// blocks and one of exactly 10 passes.
TEST_F(PromptsTest, NothingShowsWithinTenSecondsOfAnAdvertOrOfTheRunsStart)
{
    promptSettings.Prompts = {Entry(PromptType::Rating, 0, 1, 1, 9)};
    rating.Initialize();
    session.lastInterstitial = clock.now.AddSeconds(-9.5); // also where a run starts
    EXPECT_FALSE(ShownAt(rating, 5));
    session.lastInterstitial = clock.now.AddSeconds(-10.0);
    // The interstitial is now old enough, so this refusal comes from the rewarded advert alone:
    // both kinds must be ten seconds past.
    session.lastRewarded = clock.now.AddSeconds(-3.0);
    EXPECT_FALSE(ShownAt(rating, 5));
    session.lastRewarded = clock.now.AddSeconds(-10.0);
    EXPECT_TRUE(ShownAt(rating, 5));
}

TEST_F(PromptsTest, ATutorialBlocksEveryPromptAndYesMarksItDoneForGood)
{
    promptSettings.Prompts = {Entry(PromptType::Rating, 0, 5, 3, 3)};
    rating.Initialize();
    saves.playerData.TutorialActive = true;
    // Level 20 is far over the threshold of 5, which leaves the tutorial as the only obstacle.
    EXPECT_FALSE(ShownAt(rating, 20));
    saves.playerData.TutorialActive = false;

    saves.playerData.ExperienceLevel = 20;
    // Called directly because ShownAt would answer No, and this test needs the dialog left open
    // for a Yes.
    rating.ShowPromptIfNeeded();
    auto dialogs = Dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->Title->text(), "Rate us?");
    EXPECT_EQ(dialogs[0]->Body->text(), "Please");
    EXPECT_EQ(dialogs[0]->Sprite->sprite()->id(), "icon_star");
    Answer(true);
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_TRUE(Status().HasDonePromptAction(PromptType::Rating));
    EXPECT_THAT(Events(), ElementsAre("PromptShowRating", "RatingPreemptYes", "RatedApp", "PromptActionRating"));
    EXPECT_EQ(review.calls, (std::vector<std::string>{"Init", "RequestReview"}));
    // Two days and level 99 satisfy the spacing and the threshold, and only one of three showings
    // is used, so the done mark alone can refuse.
    clock.now = clock.now.AddHours(48.0);
    EXPECT_FALSE(ShownAt(rating, 99));
}

TEST_F(PromptsTest, FastPromptsSpaceTwelveMinutesNeedTwelveSecondsAndHalveTheFirstThreshold)
{
    debug.FastPrompts = true;
    auto entry = Entry(PromptType::Rating, 0, 7, 2, 5);
    // Turns on the game-time condition that the 12 and 12.5 second checks below exercise.
    entry.mustBeDeepIntoSession = true;
    promptSettings.Prompts = {entry};
    rating.Initialize();
    clock.gameTime = 12.0f;
    EXPECT_FALSE(ShownAt(rating, 3)) << "not past 12 seconds";
    clock.gameTime = 12.5f;
    EXPECT_FALSE(ShownAt(rating, 2));
    // Integer halving turns 7 into 3, so level 2 was refused and level 3 is enough.
    EXPECT_TRUE(ShownAt(rating, 3)) << "7 halved";
    clock.now = clock.now.AddMinutes(11.9);
    // Level 9 is past the next threshold of 3 + 2 = 5, so only time holds the prompt back: 11.9
    // minutes is short of twelve, and the 0.2 added next makes 12.1.
    EXPECT_FALSE(ShownAt(rating, 9));
    clock.now = clock.now.AddMinutes(0.2);
    EXPECT_TRUE(ShownAt(rating, 9));
}

TEST_F(PromptsTest, TheSchedulerShowsOnlyTheFirstOfTwoDuePromptsAndNothingWhileAViewIsUp)
{
    // Both entries are due from level 2, so at level 5 only priority picks the winner. The
    // scheduler gets the prompts in the opposite order, which makes the sort visible.
    promptSettings.Prompts = {Entry(PromptType::Notification, 1, 2, 1, 3), Entry(PromptType::Rating, 0, 2, 1, 3)};
    Timers::TimerManager timers(harness.runtime());
    UserPrompts prompts(*overlay, {&notification, &rating}, timers, promptSettings);
    prompts.Initialize();
    ASSERT_EQ(prompts.prompts().front(), &rating) << "by priority";
    saves.playerData.ExperienceLevel = 5;

    auto& shop = MakeView("Shop");
    shop.Show();
    // Long enough for two of the one-second checks to run while the shop is up.
    harness.StepSeconds(2.5);
    EXPECT_TRUE(Dialogs().empty()) << "a queued view is on screen";
    shop.Hide();
    harness.Step();

    // The timer keeps running while views are up, so any stretch longer than its one-second
    // interval contains a check.
    harness.StepSeconds(1.1);
    EXPECT_THAT(Events(), ElementsAre("PromptShowRating"));
    Answer(false);
    // Further checks run here, but the rating showing stamped the time shared by all prompts, and
    // the clock has not moved since.
    harness.StepSeconds(3.0);
    EXPECT_TRUE(Dialogs().empty()) << "the other waits two hours";
    EXPECT_EQ(Status().GetPromptCount(PromptType::Notification), 0);
}

TEST_F(PromptsTest, TheNotificationPromptAsksOnlyWhileTheSystemWasNotAsked)
{
    promptSettings.Prompts = {Entry(PromptType::Notification, 0, 2, 1, 3)};
    notification.Initialize();
    // With the permission settled, the threshold value is the largest int instead of the level,
    // and even level 30 must not open the dialog.
    notifications.permission = Notifications::NotificationPermission::Authorized; // as on Android
    EXPECT_EQ(notification.GetThresholdValue(), std::numeric_limits<int>::max());
    EXPECT_FALSE(ShownAt(notification, 30));
    notifications.permission = Notifications::NotificationPermission::NotRequested;
    saves.playerData.ExperienceLevel = 3;
    notification.ShowPromptIfNeeded();
    Answer(true);
    EXPECT_EQ(notifications.prompts, 1);
    // The showing is logged first and the answer second, so the events are read by position.
    EXPECT_THAT(analytics.events.front().name, "PromptShowNotification");
    EXPECT_EQ(analytics.events[1].name, "NotificationPreemptYes");
}

TEST_F(PromptsTest, APromptWithoutAnEntryNeverShowsAndIsNamedAtStart)
{
    // Two Social entries and none for Rating cover both faults of a definitions asset at once: the
    // duplicate gives one error, the absent type one warning.
    promptSettings.Prompts = {Entry(PromptType::Social, 0, 1, 1, 1), Entry(PromptType::Social, 1, 1, 1, 1)};
    Timers::TimerManager timers(harness.runtime());
    UserPrompts prompts(*overlay, {&rating}, timers, promptSettings);
    prompts.Initialize();
    EXPECT_THAT(harness.Messages(Engine::LogType::Warning),
                ::testing::Contains("No user prompt data for Rating: the prompt never shows"));
    EXPECT_THAT(harness.Messages(Engine::LogType::Error),
                ElementsAre("User Prompt Data misconfigured: type Social is used multiple times"));
    saves.playerData.ExperienceLevel = 50;
    // Several checks pass at a level that would be over an ordinary threshold, so only the absent
    // entry keeps the dialog away.
    harness.StepSeconds(3.0);
    EXPECT_TRUE(Dialogs().empty());
}

TEST_F(PromptsTest, TheCloudSavePromptAsksOnceWhenAllowedAndSwitchesCloudSaveOn)
{
    CloudSave::FakeCloudSave cloudSave;
    Zoravel::UserPrompt::CloudSavePrompt cloud{promptSettings, *display, texts, saves,     analytics,
                                               clock,          session,  debug, cloudSave, *settings};
    // The entry is written after the prompt was built but before Initialize, which is when the
    // definitions are read.
    promptSettings.Prompts = {Entry(PromptType::CloudSave, 0, 1, 1, 3)};
    cloud.Initialize();
    saves.playerData.ExperienceLevel = 10;
    EXPECT_FALSE(cloud.EvaluateConditions()) << "the remote switch is off by default";

    remoteConfig.SetServerValue("CloudSaveEnabled", "true");
    analytics.ready = true;
    // The server value does not count until a fetch has completed, so the test waits for the fetch
    // to be pending and completes it by hand.
    ASSERT_TRUE(harness.StepUntil([&] { return remoteConfig.pendingFetches() > 0; }, 10));
    remoteConfig.CompleteFetch(true);
    harness.Step(2);
    ASSERT_TRUE(settings->CloudSaveEnabled());

    struct Case
    {
        bool asked;
        bool playerSwitch;
        int progress;
        bool expected;
    };
    // Each row breaks one condition of the passing state, which is never asked, switch off and
    // progress 6. That state itself is tested by the showing below.
    for (const Case& c : std::vector<Case>{{true, false, 6, false}, {false, true, 6, false}, {false, false, 5, false}})
    {
        saves.settings.AskedAboutCloudSave = c.asked;
        saves.settings.CloudSaveEnabled = c.playerSwitch;
        saves.playerData.TutorialProgress = c.progress;
        EXPECT_EQ(cloud.EvaluateConditions(), c.expected) << c.asked << c.playerSwitch << c.progress;
    }
    saves.settings.AskedAboutCloudSave = false;
    saves.settings.CloudSaveEnabled = false;
    saves.playerData.TutorialProgress = 6;
    cloud.ShowPromptIfNeeded();
    auto dialogs = Dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    // The texts are the prompt's own cloud keys, not the TITLE and BODY of the entry.
    EXPECT_EQ(dialogs[0]->Title->text(), "Cloud?");
    EXPECT_EQ(dialogs[0]->Body->text(), "Back up?");
    // Set by the showing itself, before any answer, so a No also counts as having been asked.
    EXPECT_TRUE(saves.settings.AskedAboutCloudSave);
    Answer(true);
    EXPECT_TRUE(saves.settings.CloudSaveEnabled);
    EXPECT_THAT(cloudSave.calls, ElementsAre("InitService"));

    clock.now = clock.now.AddHours(10.0);
    // With the switch off again and ten hours gone, the asked flag is the only reason left to
    // refuse.
    saves.settings.CloudSaveEnabled = false;
    EXPECT_FALSE(cloud.EvaluateConditions()) << "asked once";
}

// Reads the real assets instead of fakes, so a change to the definitions or to a string table can
// fail it.
TEST(UserPromptSettingsTest, TheShippedDefinitionsHoldEveryPromptOnceWithTextsInEveryTable)
{
    std::ifstream in(std::string(KX_ASSETS_DIR) + "/Resources/Data/UserPrompts/UserPromptSettings.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto read = Json::Read<Data::UserPromptSettings>(text.str());
    ASSERT_TRUE(read.value) << read.error;
    std::vector<PromptType> types;
    for (const auto& prompt : read.value->Prompts)
        types.push_back(prompt.promptType);
    // Order is free, but each type must occur exactly once: a duplicate, a missing type or an
    // added one fails.
    EXPECT_THAT(types, ::testing::UnorderedElementsAre(PromptType::Rating, PromptType::Notification,
                                                        PromptType::Social, PromptType::CloudSave));
    for (const char* language : {"en", "de", "fr", "th"})
    {
        // A table that cannot be opened reads as empty text, so its tokens are all reported as
        // absent.
        std::ifstream table(std::string(KX_ASSETS_DIR) + "/Resources/Strings/" + language + ".txt");
        std::stringstream lines;
        lines << table.rdbuf();
        // The line break before the token and the comma after it demand a whole key at the start
        // of a line, so a longer key that merely contains the token does not count.
        for (const auto& prompt : read.value->Prompts)
            for (const std::string& token : {prompt.titleTextKey, prompt.bodyTextKey})
                EXPECT_NE(lines.str().find("\n" + token + ","), std::string::npos) << language << " " << token;
    }
}

} // namespace
} // namespace Kestrix::Util::Prompt
