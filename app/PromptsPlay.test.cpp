/*
 * Plays the full game through object paths and pointer events to check the social prompt, the
 * forced-version question and the statistics written around a pause. The fixture steps the wall
 * clock and the game together, and EnterWorld has to run before anything is tapped or counted,
 * because it starts the game and then changes the live player data. Remote values must be set
 * before it. Tests that look at files on disk stop the game first.
 */
#include "app/HeadlessGame.test.h"

#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/WallClock.h"
#include "platform/testing/ScopedWallClock.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace Zoravel::App::Testing
{
namespace
{

// Active gives null for a path that is not shown, so the same paths serve to wait for a panel, to
// tap it and to check that it has gone.
constexpr const char* PromptPath = "CameraCanvas/pnlUserPrompt(Clone)";
constexpr const char* PromptYesPath = "CameraCanvas/pnlUserPrompt(Clone)/pnlQuestion/Yes";
constexpr const char* MusicPath = "CameraCanvas/SettingsView/Panel/MusicButtonRow/MusicButton";
constexpr const char* TwitterPath = "CameraCanvas/SettingsView/Panel/SocialView/TwitterButton";
constexpr const char* DismissPath = "CameraCanvas/pnlFancyUnlockView(Clone)/BuyItem/Dismiss";
constexpr const char* ClosePath = "CameraCanvas/SettingsView/Panel/CloseButton";
constexpr const char* QuestionPath = "CameraCanvas/pnlQuestionPopup(Clone)";
constexpr const char* QuestionYesPath = "CameraCanvas/pnlQuestionPopup(Clone)/YesButton";

// The whole game, headless, past its first-run tutorial, played through the pointer layer with
// the wall clock following the frames (the prompts wait ten seconds of it after the run starts).
class PromptsPlayTest : public ::testing::Test
{
protected:
    void Frame(int frames = 1)
    {
        for (int frame = 0; frame < frames; ++frame)
        {
            // The clock moves before the step, so the game sees the new time within the same
            // frame.
            clock.Advance(Engine::TimeSpan::FromSeconds(HeadlessGame::FrameDelta));
            game.Step();
        }
    }
    // Adding a half rounds to the nearest frame; without it a quotient such as 59.999 would be cut
    // to 59.
    void Seconds(double seconds) { Frame(static_cast<int>(seconds / HeadlessGame::FrameDelta + 0.5)); }
    bool FramesUntil(const std::function<bool()>& condition, int maxFrames = 1200)
    {
        for (int frame = 0; frame < maxFrames; ++frame)
        {
            if (condition())
                return true;
            Frame();
        }
        // One more test after the last frame, so a limit of 5 means up to five frames and six
        // looks at the condition.
        return condition();
    }

    // Into the world, with the tutorial done and the world at the level.
    void EnterWorld(int level)
    {
        // The ASSERT macros return from the function they stand in, which therefore has to return
        // void.
        game.Start();
        ASSERT_TRUE(game.StepUntilScene("Main"));
        // These are the live data of the running game, changed after the world has loaded and not
        // written to a save file beforehand.
        auto& data = game.Saves().PlayerData();
        data.TutorialProgress = 6;
        data.TutorialActive = false;
        data.ExperienceLevel = level;
    }

    // Counts direct children of the canvas only, by exact name, so the canvas must already exist.
    // Objects marked for destruction are left out, as a closed popup may still hang in the
    // hierarchy for a while.
    int Count(const char* name) const
    {
        Engine::GameObject* canvas = game.game->runtime().scenes().activeScene().Find("CameraCanvas");
        int count = 0;
        for (int index = 0; index < canvas->transform().childCount(); ++index)
        {
            Engine::GameObject& child = canvas->transform().GetChild(index).gameObject();
            if (child.name() == name && child.activeInHierarchy() && !child.IsMarkedForDestroy())
                ++count;
        }
        return count;
    }
    void Tap(const char* path)
    {
        Engine::GameObject* object = game.Active(path);
        ASSERT_NE(object, nullptr) << path;
        const auto point = game.game->events().ScreenPointOf(*object);
        ASSERT_TRUE(point) << path << " is not on the screen";
        // Press and release fall in different frames. They are sent to a screen point and not to
        // the object, so something lying in front would take the tap; the object itself is no
        // longer needed once the point is known.
        game.game->events().PointerDown(0, *point);
        Frame();
        game.game->events().PointerUp(0, *point);
        Frame();
    }
    void PauseAndResume()
    {
        // No frame runs between the pause and the resume; the one after them lets the game act on
        // both.
        game.game->runtime().SetPaused(true);
        game.game->runtime().SetPaused(false);
        Frame();
    }
    const std::vector<std::string>& Urls() const { return game.game->runtime().application().openedUrls(); }

    // Declared before the game, so it is built first and destroyed last, and the game lives
    // entirely under the controlled clock.
    Engine::Testing::ScopedWallClock clock{Engine::WallClock::UtcNow()};
    HeadlessGame game;
};

TEST_F(PromptsPlayTest, TheSocialPromptLeadsToTheSettingsWhereMusicGoesOffAndAFollowPaysOneGemOnce)
{
    EnterWorld(5); // the social prompt's first threshold
    const std::int64_t gems = game.Saves().Settings().GemBalance;
    // 900 frames, fifteen seconds at sixty frames a second, which leaves room beyond the prompt's
    // ten-second wait.
    ASSERT_TRUE(FramesUntil([&] { return game.Active(PromptPath) != nullptr; }, 60 * 15));
    auto* title = game.Active("CameraCanvas/pnlUserPrompt(Clone)/pnlQuestion/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponentInChildren<Engine::UI::Text>(true)->text(), "Follow Tarnwick");

    Tap(PromptYesPath);
    ASSERT_TRUE(FramesUntil([&] { return game.Active(MusicPath) != nullptr; }, 30));
    // Checked on first, so that the tap is known to have caused the change.
    EXPECT_TRUE(game.Saves().Settings().MusicOn);
    Tap(MusicPath);
    EXPECT_FALSE(game.Saves().Settings().MusicOn);

    Tap(TwitterPath);
    // The gift's celebration covers the screen until it is tapped away.
    ASSERT_TRUE(FramesUntil([&] { return game.Active(DismissPath) != nullptr; }, 60 * 10));
    Tap(DismissPath);
    ASSERT_TRUE(FramesUntil([&] { return game.Active(TwitterPath) != nullptr; }, 60 * 5)) << "after the celebration";
    // The second follow opens the page again but pays nothing: two opened addresses, and still
    // only one gem above the starting balance.
    Tap(TwitterPath);
    EXPECT_EQ(game.Saves().Settings().GemBalance, gems + 1);
    EXPECT_EQ(std::count(Urls().begin(), Urls().end(), "https://twitter.com/tarnwickgame"), 2);
    Tap(ClosePath);
    EXPECT_EQ(game.Active(MusicPath), nullptr);
    // The save file is read only after the game has stopped, to show that the changes reached the
    // disk.
    game.Stop();

    const auto settings = game.ReadSave<Kestrix::SaveData::PlayerSettings>("settings.json");
    EXPECT_FALSE(settings.MusicOn);
    EXPECT_EQ(settings.GemBalance, gems + 1);
    // A missing flag makes at throw, which fails the test just as a false one does.
    EXPECT_TRUE(settings.Flags.at(Kestrix::SaveData::PlayerFlag::FollowedTwitter));
}

TEST_F(PromptsPlayTest, AForcedVersionAsksOnceAtATimeAndAgainAfterTheStore)
{
    game.remoteValues = {{"ForcedVersion", "9.0"}};
    EnterWorld(1);
    // The question is expected within five frames of a resume.
    PauseAndResume();
    ASSERT_TRUE(FramesUntil([&] { return game.Active(QuestionPath) != nullptr; }, 5));
    // Two more resumes while the question is still open must not stack a second one on it.
    PauseAndResume();
    PauseAndResume();
    EXPECT_EQ(Count("pnlQuestionPopup(Clone)"), 1);

    Tap(QuestionYesPath);
    EXPECT_THAT(Urls(), ::testing::Contains("market://details?id=com.kestrix.tarnwick"));
    EXPECT_EQ(Count("pnlQuestionPopup(Clone)"), 0);
    // Answering closed the question, so the first resume may ask again and the second must not add
    // to it.
    PauseAndResume();
    PauseAndResume();
    EXPECT_EQ(Count("pnlQuestionPopup(Clone)"), 1) << "back from the store, asked again, once";
}

TEST_F(PromptsPlayTest, APauseAndAResumeWriteThePlayersStatisticsToTheAnalyticsFile)
{
    EnterWorld(1);
    Seconds(1.0);
    PauseAndResume();
    Seconds(1.0);
    game.Stop();
    std::ifstream in(game.folder.path() / "services" / "analytics" / "analytics.jsonl");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The quotes are part of the search, so a longer name that merely contains one of these does
    // not match.
    for (const char* event : {"\"PlayerCurrencyBalance\"", "\"GemBalance\"", "\"UserIds\""})
        EXPECT_NE(text.find(event), std::string::npos) << event;
}

} // namespace
} // namespace Zoravel::App::Testing
