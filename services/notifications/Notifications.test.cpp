/*
 * Tests the notification classes from both ends: the reminder series that follows pause and
 * resume, the two managers that reach no system, and the push provider that turns consent and
 * permission into subscriptions. A recording manager stands between the code under test and the
 * system; it keeps what it is asked to do and lets a test choose the permission and the moment a
 * prompt is answered. The reminder tests drive a fake lifecycle, while the push tests deliver
 * messages through a local push service whose files live under the harness's data root.
 */
#include "core/notifications/INotificationManager.h"
#include "core/save/record/ISaveManager.h"
#include "core/settings/ServerSettingsFixture.test.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "core/testing/FakeApplicationLifecycle.h"
#include "core/util/debug/DebugSettings.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "platform/services/push/LocalPushMessaging.h"
#include "services/notifications/AndroidNotificationManager.h"
#include "services/notifications/EditorNotificationManager.h"
#include "services/notifications/PlayerCallbackNotifications.h"
#include "services/notifications/PushMessagingProvider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace Kestrix::Notifications
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records requests; its permission starts where the test puts it.
class RecordingNotificationManager final : public INotificationManager
{
public:
    struct Scheduled
    {
        Notification notification;
        Engine::TimeSpan delay;
    };

    // Answers an empty identifier; the reminders ignore the result and cancel by the identifiers
    // they built themselves.
    std::string ScheduleNotification(const Notification& notification, Engine::TimeSpan timeFromNow) override
    {
        scheduled.push_back({notification, timeFromNow});
        return {};
    }
    void CancelNotification(const std::string& identifier) override { cancelled.push_back(identifier); }
    NotificationPermission PermissionState() override { return permission; }
    // With answerPromptsAtOnce the completion runs inside this call, before the prompting code
    // goes on. Without it the prompt is just counted and the test raises permissionComplete itself
    // if it wants an answer.
    void PromptForPermission() override
    {
        ++prompts;
        if (answerPromptsAtOnce)
            permissionComplete.Invoke();
    }
    // Keeps the text and also raises the event, as the other managers do.
    void HandleMessage(const std::string& message) override
    {
        messages.push_back(message);
        messageReceived.Invoke();
    }
    Engine::Sink<> OnPermissionRequestComplete() override { return permissionComplete; }
    Engine::Sink<> OnMessageReceived() override { return messageReceived; }

    NotificationPermission permission = NotificationPermission::Authorized;
    bool answerPromptsAtOnce = true;
    std::vector<Scheduled> scheduled;
    std::vector<std::string> cancelled;
    std::vector<std::string> messages;
    int prompts = 0;
    Engine::Event<> permissionComplete;
    Engine::Event<> messageReceived;
};

// The full identifiers, prefix included, in the order of the reminder table. Both scheduling and
// cancelling are compared with this list, so a changed order fails as well as a changed name.
const std::vector<std::string> SeriesIds = {"PlayerCallback4h", "PlayerCallback1d", "PlayerCallback2d",
                                            "PlayerCallback3d", "PlayerCallback4d", "PlayerCallback6d",
                                            "PlayerCallback7d"};

class PlayerCallbackTest : public ::testing::Test
{
protected:
    // Only the collect texts exist. The other keys stay unset on purpose, so a test can see how a
    // missing text comes through.
    PlayerCallbackTest()
    {
        texts.Set("PLAYER_CALLBACK_COLLECT_TITLE", "Hearts are waiting");
        texts.Set("PLAYER_CALLBACK_COLLECT_BODY", "Come and collect them");
    }

    std::vector<double> ScheduledHours() const
    {
        std::vector<double> hours;
        for (const auto& request : notifications.scheduled)
            hours.push_back(request.delay.TotalHours());
        return hours;
    }
    std::vector<std::string> ScheduledIds() const
    {
        std::vector<std::string> ids;
        for (const auto& request : notifications.scheduled)
            ids.push_back(request.notification.Identifier);
        return ids;
    }

    Localization::Tests::FakeTextProvider texts;
    RecordingNotificationManager notifications;
    Kestrix::Testing::FakeApplicationLifecycle lifecycle;
    Zoravel::Debugging::DebugSettings debug;
    // Comes after the fakes because it is built from references to them.
    Util::PlayerCallbackNotifications callbacks{texts, notifications, lifecycle, debug};
};

TEST_F(PlayerCallbackTest, TheSeriesIsCancelledAtStartScheduledOnPauseAndCancelledOnResume)
{
    callbacks.Initialize();
    EXPECT_EQ(notifications.cancelled, SeriesIds) << "a world start cancels the series";
    // Emptied so that the comparison after the resume sees that resume's cancellations alone.
    notifications.cancelled.clear();

    lifecycle.paused.Invoke(true);
    EXPECT_EQ(ScheduledIds(), SeriesIds);
    const std::vector<double> hours = {4, 24, 48, 72, 96, 144, 168};
    for (std::size_t i = 0; i < hours.size(); ++i)
        EXPECT_NEAR(ScheduledHours()[i], hours[i], 1e-6) << SeriesIds[i];
    // A reference into the vector, valid to the end of the test because the resume below cancels
    // and schedules nothing more.
    const Notification& first = notifications.scheduled.front().notification;
    EXPECT_EQ(first.Title, "Hearts are waiting");
    EXPECT_EQ(first.Body, "Come and collect them");
    EXPECT_EQ(first.Subtitle, "");
    EXPECT_EQ(notifications.scheduled[5].notification.Title, "Hearts are waiting") << "6d repeats the 4h texts";
    // A key without a text shows up between dollar signs, which proves that the 1d entry asked for
    // its own title.
    EXPECT_EQ(notifications.scheduled[1].notification.Title, "$PLAYER_CALLBACK_EXPLORE_TITLE$");

    lifecycle.paused.Invoke(false);
    EXPECT_EQ(notifications.cancelled, SeriesIds);
}

TEST_F(PlayerCallbackTest, FastPromptsBringEveryReminderTenTimesCloser)
{
    // The switch is read when the series is scheduled, so it has to be set before the pause.
    debug.FastPrompts = true;
    callbacks.Initialize();
    lifecycle.paused.Invoke(true);
    const std::vector<double> hours = {0.4, 2.4, 4.8, 7.2, 9.6, 14.4, 16.8};
    // An assertion rather than an expectation: the loop below indexes the scheduled hours by the
    // length of the expected list.
    ASSERT_EQ(ScheduledHours().size(), hours.size());
    for (std::size_t i = 0; i < hours.size(); ++i)
        EXPECT_NEAR(ScheduledHours()[i], hours[i], 1e-6) << SeriesIds[i];
}

TEST(NotificationManagersTest, TheAndroidManagerMakesNoSystemCallAndTheDesktopOneLogs)
{
    Engine::Testing::Harness harness;
    Kestrix::Testing::FakeApplicationLifecycle lifecycle;
    Analytics::FakeAnalyticsProvider analytics;
    // A save manager that does nothing but hold data, there to satisfy the Android manager's
    // constructor and to show at the end that no scheduled notification was written to it.
    struct NoSaves final : SaveData::Record::ISaveManager<SaveData::NotificationState>
    {
        void RequestSave() override {}
        Engine::Sink<SaveData::NotificationState&> OnDataChanged() override { return changed; }
        SaveData::NotificationState& Data() override { return data; }
        void ForceSave() override {}
        void Reset(int) override {}
        SaveData::NotificationState data;
        Engine::Event<SaveData::NotificationState&> changed;
    } saves;
    AndroidNotificationManager android(lifecycle, analytics, saves);
    EditorNotificationManager editor;
    // Both managers must agree on the permission, the prompt and the messages; they differ in what
    // scheduling returns and logs, which is checked after the loop.
    for (INotificationManager* manager : std::initializer_list<INotificationManager*>{&android, &editor})
    {
        int completions = 0;
        int messages = 0;
        // The connections are declared after the counters, so they are destroyed before the
        // variables their lambdas refer to.
        Engine::ScopedConnection complete = manager->OnPermissionRequestComplete().Add([&] { ++completions; });
        Engine::ScopedConnection received = manager->OnMessageReceived().Add([&] { ++messages; });
        EXPECT_EQ(manager->PermissionState(), NotificationPermission::Authorized);
        manager->PromptForPermission();
        EXPECT_EQ(completions, 1) << "answered at once";
        manager->HandleMessage("{}");
        EXPECT_EQ(messages, 1);
    }
    EXPECT_EQ(android.ScheduleNotification({"AdBoost", "t", "", "b"}, Engine::TimeSpan::FromHours(1)), "");
    EXPECT_EQ(editor.ScheduleNotification({"AdBoost", "t", "", "b"}, Engine::TimeSpan::FromHours(1)), "AdBoost");
    editor.CancelNotification("AdBoost");
    // The list is exact, so it also shows that the Android manager's scheduling wrote no log line.
    EXPECT_THAT(harness.Messages(Engine::LogType::Log),
                ElementsAre("Fake schedule notification with id AdBoost", "Cancelled notification with id AdBoost"));
    EXPECT_TRUE(saves.data.ScheduledNotifications.empty());
}

// The push provider with the remote settings on their defaults (PNPromptOnStartup off) unless the
// test fetches others.
class PushMessagingTest : public Util::Tests::ServerSettingsFixture
{
protected:
    // Names of all recorded events in order, unfiltered, so an unexpected event fails a test too.
    std::vector<std::string> DesignEvents() const
    {
        std::vector<std::string> names;
        for (const auto& event : analytics.events)
            names.push_back(event.name);
        return names;
    }

    RecordingNotificationManager notifications;
    ::Services::LocalPushMessaging push{harness.dataRoot() / "push"};
    // Takes the recording manager and the local push service by reference, so both are declared
    // above it.
    PushMessagingProvider provider{*settings, notifications, analytics, push};
};

TEST_F(PushMessagingTest, AGrantedPermissionPromptsSubscribesOnceAndForwardsEachMessageOnce)
{
    EXPECT_EQ(provider.Priority(), 1);
    // The recording manager answers inside the prompt, so the handlers are requested twice during
    // this one call: first by the completion, then by the provider itself.
    provider.ConsentGranted();
    EXPECT_EQ(notifications.prompts, 1);
    EXPECT_TRUE(push.registrationEnabled());
    EXPECT_THAT(DesignEvents(), ElementsAre("NotificationsEnabled"));

    // The prompt's completion and the direct start both asked for the handlers: one set only.
    push.Deliver({"m-1", "sender", {{"reward", "gems"}}});
    // A second set of handlers would make this 2.
    EXPECT_EQ(notifications.messages.size(), 1u);
    EXPECT_EQ(notifications.messages[0], "{ messageId: m-1, from: sender, data: { reward: gems } }");
    // Raises the completion once more; the next message must still be forwarded once, taking the
    // count from 1 to 2 and not to 3.
    notifications.permissionComplete.Invoke(); // a later prompt elsewhere
    push.Deliver({"m-2", "sender", {}});
    EXPECT_EQ(notifications.messages.size(), 2u);

    // The token arrives a frame later and stays out of the log.
    harness.Step();
    std::string token;
    std::ifstream(harness.dataRoot() / "push" / ::Services::LocalPushMessaging::TokenFileName) >> token;
    // An empty token would be found at position 0 of every log entry, so the search below needs a
    // real one.
    ASSERT_FALSE(token.empty());
    for (const auto& entry : harness.logs())
        EXPECT_EQ(entry.condition.find(token), std::string::npos) << entry.condition;
    EXPECT_THAT(harness.Messages(Engine::LogType::Log), ::testing::Contains("Received Registration Token"));
}

TEST_F(PushMessagingTest, AnUndecidedPermissionWaitsForAPromptElsewhere)
{
    notifications.permission = NotificationPermission::NotRequested;
    // The remote switch is off and the permission is not granted, so the provider just listens for
    // a completed prompt.
    provider.ConsentGranted();
    EXPECT_EQ(notifications.prompts, 0);
    EXPECT_FALSE(push.registrationEnabled());
    EXPECT_THAT(DesignEvents(), IsEmpty());
    // No handler is subscribed yet, so this message is not forwarded, and it is not made up for
    // later: the count after m-2 is 1.
    push.Deliver({"m-1", "sender", {}});
    EXPECT_THAT(notifications.messages, IsEmpty());

    notifications.permission = NotificationPermission::Authorized;
    // Stands for a prompt shown by other code; its completion alone is enough to subscribe the
    // handlers.
    notifications.permissionComplete.Invoke();
    EXPECT_TRUE(push.registrationEnabled());
    push.Deliver({"m-2", "sender", {}});
    EXPECT_EQ(notifications.messages.size(), 1u);
}

TEST_F(PushMessagingTest, TheRemoteSwitchPromptsAnUndecidedPlayerAndADenialIsReported)
{
    remoteConfig.SetServerValue("PNPromptOnStartup", "true");
    FetchAndActivate();
    // Drops what was recorded while the settings were fetched, so the lists below hold the
    // provider's events alone.
    analytics.events.clear();
    notifications.permission = NotificationPermission::NotRequested;
    // The prompt stays open, so the registration seen below comes from the provider's direct call
    // and not from a completion.
    notifications.answerPromptsAtOnce = false;
    provider.ConsentGranted();
    EXPECT_EQ(notifications.prompts, 1);
    EXPECT_TRUE(push.registrationEnabled());
    EXPECT_THAT(DesignEvents(), IsEmpty()) << "still undecided";

    notifications.permission = NotificationPermission::Denied;
    // A fresh provider repeats the start with the denied state. The switch is still on, so it
    // prompts as well, but the event reflects the permission read afterwards.
    PushMessagingProvider second(*settings, notifications, analytics, push);
    second.ConsentGranted();
    EXPECT_THAT(DesignEvents(), ElementsAre("NotificationsDisabled"));
}

} // namespace
} // namespace Kestrix::Notifications
