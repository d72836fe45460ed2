/*
 * Plays the achievements in a headless world, from the board to the journal's list and the save
 * file. One scenario follows a bundle achievement through unlocked, completed and claimed, then
 * restarts the game to see that the claim lasted; the other edits the live state and compares the
 * list, child by child, with the expected sections. Both write a save before the start and wait
 * for the main scene, since the achievement state is resolved from the running world. Board
 * lookups return plain tile pointers and are repeated after stepping, because the board changes
 * while the game runs.
 */
#include "app/HeadlessGame.test.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/grid/AnimalTile.h"
#include "core/save/NotificationsData.h"
#include "core/save/PlayerSettings.h"
#include "core/save/record/ISaveManager.h"
#include "platform/engine/SystemLanguage.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/achievements/AchievementAllCompleteView.h"
#include "progression/achievements/AchievementData.h"
#include "progression/achievements/AchievementHeadingView.h"
#include "progression/achievements/AchievementItemView.h"
#include "progression/achievements/AchievementState.h"
#include "progression/achievements/AchievementView.h"
#include "progression/journal/TabbedJournalView.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <map>
#include <optional>

namespace Zoravel::App
{
namespace
{

using Kestrix::Achievement::AchievementId;
using Kestrix::Achievement::AchievementStatus;
using Kestrix::SaveData::AchievementState;
constexpr const char* AchievementFile = "Kestrix.SaveData.AchievementState0.json";

struct AchievementsPlay
{
    Testing::HeadlessGame game;

    // Returns the live state by reference, so a test can change it as well as read it. It is
    // resolved at each call, which lets the same helper serve the second run after a restart.
    AchievementState& State()
    {
        return game.World().Resolve<Kestrix::SaveData::Record::ISaveManager<AchievementState>>().Data();
    }
    Engine::EventSystem& Events() { return game.game->events(); }
    float GameTime() { return game.game->runtime().time().fixedTime(); }

    // The list lives in the journal's achievements tab.
    void OpenAchievements()
    {
        // The tab is chosen before the journal is queued, so it opens on the achievements. Callers
        // step a few frames afterwards before reading the rows.
        auto& journal = game.World().Resolve<Views::TabbedJournalView>();
        journal.ShowAchievementsTab();
        journal.QueueForDisplay();
    }

    void Drag(const Engine::GameObject& from, const Engine::GameObject& to)
    {
        const auto start = Events().ScreenPointOf(from);
        const auto end = Events().ScreenPointOf(to);
        ASSERT_TRUE(start && end);
        Events().PointerDown(0, *start);
        game.Step();
        // Moves in twelve equal parts with a frame after each, so the game sees a path and not a
        // jump: for tiles 120 units apart, each move covers 10. At i = 12 the fraction is 1 and
        // the pointer is on the target before the release.
        for (int i = 1; i <= 12; ++i)
        {
            Events().PointerMove(0, *start + (*end - *start) * (static_cast<float>(i) / 12.0f));
            game.Step();
        }
        Events().PointerUp(0, *end);
        game.Step();
    }

    // Returns whatever tiles the scene holds, seated or not; the callers below filter by slot.
    std::vector<Game::AnimalTile*> Tiles()
    {
        return game.game->runtime().scenes().activeScene().FindComponents<Game::AnimalTile>();
    }

    // Returns the first match in search order, or nullptr when the board has none, which callers
    // must check.
    Game::AnimalTile* Bundle()
    {
        for (Game::AnimalTile* tile : Tiles())
        {
            // What the bundle achievements count: eggs, free bundles and wrapped new animals.
            const Game::ContainerType type = tile->GetContainerType();
            // A negative slot index means that the tile is not seated on the board, so it is
            // passed over even if its container type fits.
            if (tile->CurrentSlotIndex >= 0 &&
                (type == Game::ContainerType::Egg || type == Game::ContainerType::Free ||
                 type == Game::ContainerType::NewAnimal))
                return tile;
        }
        return nullptr;
    }

    // Finds two seated animals of the same type in one pass, remembering the first tile seen of
    // each type. For types 2, 0, 2 it returns the first and third tiles; without a match it
    // returns nullopt. Animals still being revealed are skipped.
    std::optional<std::pair<Game::AnimalTile*, Game::AnimalTile*>> Pair()
    {
        std::map<int, Game::AnimalTile*> byLevel;
        for (Game::AnimalTile* tile : Tiles())
            if (tile->IsHatched() && !tile->IsRevealPending() && tile->CurrentSlotIndex >= 0)
            {
                if (auto found = byLevel.find(tile->Type()); found != byLevel.end())
                    return std::make_pair(found->second, tile);
                byLevel[tile->Type()] = tile;
            }
        return std::nullopt;
    }
};

// A saved world at level 3, whose highest animal is the fourth, switches achievements on; a bundle tapped
// open completes the one-off achievement of one bundle within 3 seconds of game time (merges count beside
// it); its row's claim button pays its 5 gems and the red dot falls to 0; a second run still reads it
// Claimed. The German run shows the German texts.
TEST(AchievementsPlay, APlayedBundleCompletesTheSmallAchievementWhoseRowClaimsIt)
{
    AchievementsPlay play;
    Testing::HeadlessGame& game = play.game;
    // Set before the start so that the labels read later come up in German.
    game.language = Engine::SystemLanguage::German;
    game.SaveWorldPastTutorial(
        [](Kestrix::SaveData::PlayerData& data, Kestrix::SaveData::PlayerSettings& settings)
        {
            data.ExperienceLevel = 3;
            data.MaxUnlockLevel = 3; // the fourth animal is the highest so far
            settings.MaxUnlockLevel[settings.CurrentWorld()] = data.MaxUnlockLevel; // as the board keeps it
        });

    game.keepLog = true;
    game.Start();
    ASSERT_TRUE(game.StepUntilScene("Main"));
    // The state is checked right after the scene has loaded: level 3 has already unlocked the
    // first bundle achievement, while its follower stays locked until the first is claimed.
    ASSERT_EQ(play.State().GetAchievementStatus(AchievementId::OpenBundles1), AchievementStatus::Unlocked)
        << "switched on at level 3";
    EXPECT_EQ(play.State().GetAchievementStatus(AchievementId::OpenBundles2), AchievementStatus::Locked);

    // Bundles spawn as the game runs, so this waits up to 2400 steps for one to be seated.
    ASSERT_TRUE(game.StepUntil([&] { return play.Bundle() != nullptr; }, 60 * 40))
        << "no bundle on the board";
    game.Step(30);
    // Looked up again after the 30 steps instead of keeping a tile found before them.
    Game::AnimalTile* bundle = play.Bundle();
    ASSERT_NE(bundle, nullptr);
    play.game.Tap(bundle->gameObject());
    // The size is the number of container types with an entry, not the number of bundles opened;
    // one entry is enough to show that the tap was recorded.
    ASSERT_GE(play.State().ContainerOpenCounts.size(), 1u) << "the tap was counted";
    const float opened = play.GameTime();
    // At 60 steps a second the limit of 182 is 3 seconds plus two steps. The time check below
    // allows the same slack: 3 seconds plus 1/30.
    ASSERT_TRUE(game.StepUntil(
        [&] {
            return play.State().GetAchievementStatus(AchievementId::OpenBundles1) ==
                   AchievementStatus::Completed;
        },
        3 * 60 + 2));
    EXPECT_LE(play.GameTime() - opened, 3.0f + 1.0f / 30.0f);
    auto& notifications = play.game.World().Resolve<Kestrix::Data::NotificationsData>();
    EXPECT_EQ(notifications.GetStatus(Kestrix::Data::NotificationType::AchievementCompleted).Count, 1);

    // More bundles opened until two animals match, then merged by a drag.
    for (int taps = 0; !play.Pair() && taps < 8; ++taps)
    {
        // No bundle may be left, in which case the loop ends early and the merge depends on what
        // is already on the board.
        Game::AnimalTile* next = play.Bundle();
        if (next == nullptr)
            break;
        game.Step(30);
        play.game.Tap(next->gameObject());
        // Gives the opened animal time to finish its reveal, since Pair ignores animals whose
        // reveal is pending.
        game.Step(60);
    }
    // Eight taps need not produce two equal animals, so the merge is checked only when a pair
    // turned up; the claim steps below do not depend on it.
    if (const auto pair = play.Pair())
    {
        game.Step(30);
        play.Drag(pair->first->gameObject(), pair->second->gameObject());
        game.Step(10);
        EXPECT_GE(play.State().AnimalMergeCounts["None:0"], 1) << "the merge was counted";
    }

    // The list, in German: the achievement's row waits with its claim button.
    play.OpenAchievements();
    game.Step(5);
    Kestrix::Achievement::AchievementItemView* row = nullptr;
    // Searches by achievement id and not by position, as the row's place in the list depends on
    // what else is waiting or active.
    for (auto* item : game.game->runtime()
                          .scenes()
                          .activeScene()
                          .FindComponents<Kestrix::Achievement::AchievementItemView>())
        if (item->record()->AchievementId == AchievementId::OpenBundles1)
            row = item;
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->label->text(), "Öffne 1 Bündel");
    EXPECT_EQ(row->rewardLabel->text(), "+5");
    ASSERT_TRUE(row->claimButton->gameObject().activeInHierarchy());
    EXPECT_EQ(row->claimButton->gameObject().GetComponentInChildren<Engine::UI::Text>()->text(), "Abholen");
    std::vector<std::string> headings;
    for (auto* heading : game.game->runtime()
                             .scenes()
                             .activeScene()
                             .FindComponents<Kestrix::Achievement::AchievementHeadingView>())
        headings.push_back(heading->nameLabel->text());
    EXPECT_EQ(headings, (std::vector<std::string>{"Tagesaufgaben", "Wochenaufgaben", "Erfolge"}));

    auto& wallet = play.game.World().Resolve<Game::ICurrencyTracker>();
    // The balance is taken just before the claim, so the check is on the gain of 5 whatever the
    // wallet held; the same 5 is promised by the row's reward label.
    const std::int64_t gems = wallet.GemBalance();
    play.game.Tap(row->claimButton->gameObject());
    EXPECT_EQ(wallet.GemBalance(), gems + 5);
    EXPECT_EQ(play.State().GetAchievementStatus(AchievementId::OpenBundles1), AchievementStatus::Claimed);
    EXPECT_EQ(play.State().GetAchievementStatus(AchievementId::OpenBundles2), AchievementStatus::Unlocked)
        << "its follower unlocks";
    EXPECT_EQ(notifications.GetStatus(Kestrix::Data::NotificationType::AchievementCompleted).Count, 0);
    // The status has already changed; these steps let the list drop the row before the rows are
    // searched again.
    game.Step(5);
    for (auto* item : game.game->runtime()
                          .scenes()
                          .activeScene()
                          .FindComponents<Kestrix::Achievement::AchievementItemView>())
        EXPECT_NE(item->record()->AchievementId, AchievementId::OpenBundles1)
            << "claimed rows are not listed";
    // GoogleTest evaluates the streamed message only on failure, so front() is never called on an
    // empty list.
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
    game.Stop();

    // Starts the same game object on the files the first run left. The row, wallet and
    // notification references belong to that first run, so only State() is used from here on.
    game.Start();
    ASSERT_TRUE(game.StepUntilScene("Main"));
    EXPECT_EQ(play.State().GetAchievementStatus(AchievementId::OpenBundles1), AchievementStatus::Claimed);
    game.Step(10);
    game.Stop();
    // The file is checked as well as the live state, which shows that the second run did not write
    // an older status over the claim.
    const auto saved = game.ReadSave<AchievementState>(AchievementFile);
    EXPECT_EQ(saved.GetAchievementStatus(AchievementId::OpenBundles1), AchievementStatus::Claimed);
}

// The list by the rules, in the running world scene (English tables): a section lists what waits
// to be claimed first, then the active ones in set order, never those of another world or a
// claimed, blocked or locked one; an empty section has its heading and footer; a row past its
// target shows a full bar and the target twice; the headings count down to the next local
// midnight and the next Sunday midnight, with the days only when there is at least one.
TEST(AchievementsPlay, TheListShowsItsSectionsByTheRules)
{
    AchievementsPlay play;
    Testing::HeadlessGame& game = play.game;
    game.SaveWorldPastTutorial(
        [](Kestrix::SaveData::PlayerData& data, Kestrix::SaveData::PlayerSettings& settings)
        {
            data.ExperienceLevel = 3;
            data.MaxUnlockLevel = 3;
            settings.MaxUnlockLevel[settings.CurrentWorld()] = data.MaxUnlockLevel; // as the board keeps it
        });
    game.Start();
    ASSERT_TRUE(game.StepUntilScene("Main"));

    // The rest of the setup works on the live state, putting achievements into chosen statuses
    // without playing for them.
    AchievementState& state = play.State();
    // The binding is a reference, so the assignment changes the stored status. Blocking the ids
    // below 1000 empties both the daily and the weekly section.
    for (auto& [id, status] : state.AchievementStatuses)
        if (static_cast<int>(id) < 1000) // the quests
            status = AchievementStatus::Blocked;
    state.SetAchievementStatus(AchievementId::OpenSurpriseBaskets1, AchievementStatus::Completed);
    state.SetAchievementStatus(AchievementId::CollectXPDailyBonus1, AchievementStatus::Claimed);
    // The count is raised but the status is left alone, so the row stays active with a progress
    // bar although its count is past the target.
    state.ContainerOpenCounts[Game::ContainerType::Egg] += 3; // past the target of one bundle

    auto& view = play.game.World().Resolve<Kestrix::Achievement::AchievementView>();
    // The statuses were written straight into the state, so the list is refreshed before the
    // journal shows it.
    view.Refresh();
    play.OpenAchievements();
    game.Step(5);

    std::vector<std::string> list;
    Kestrix::Achievement::AchievementItemView* bundles = nullptr;
    std::vector<Kestrix::Achievement::AchievementHeadingView*> headings;
    Engine::Transform& content = *view.content;
    // Walks the children in hierarchy order, which is the order of the list, so headings, rows and
    // footers can be compared as one sequence.
    for (int i = 0; i < content.childCount(); ++i)
    {
        Engine::GameObject& child = content.GetChild(i).gameObject();
        if (auto* heading = child.GetComponent<Kestrix::Achievement::AchievementHeadingView>())
        {
            list.push_back(heading->nameLabel->text());
            headings.push_back(heading);
        }
        else if (auto* row = child.GetComponent<Kestrix::Achievement::AchievementItemView>())
        {
            // Rows are noted by the name of their id, so the expected order does not depend on the
            // row texts; headings and footers are noted by their shown text.
            list.push_back(Engine::EnumToString(row->record()->AchievementId));
            if (row->record()->AchievementId == AchievementId::OpenBundles1)
                bundles = row;
        }
        else if (auto* footer = child.GetComponent<Kestrix::Achievement::AchievementAllCompleteView>())
            list.push_back(footer->textLabel->text());
    }
    const char* const done = "All done! Come back for more.";
    // The completed basket achievement comes ahead of the active ones, and the claimed
    // CollectXPDailyBonus1 is missing. The footer text appears twice, once for each emptied quest
    // section, but not under Achievements, which has rows.
    EXPECT_EQ(list, (std::vector<std::string>{"Daily Quests", done, "Weekly Quests", done, "Achievements",
                                              "OpenSurpriseBaskets1", "OpenBundles1", "MergeCritter1World1",
                                              "Use2xBoost", "Use10xBoost", "CollectHeartDailyBonus1",
                                              "CollectAnimalDailyBonus1", "BuyCritters1",
                                              "TotalActiveAccessory1"}));

    ASSERT_NE(bundles, nullptr);
    // At least three opened bundles against a target of 1 would give a ratio of 3 or more; the bar
    // stops at 1 and the text reads 1 / 1, not 3 / 1.
    EXPECT_FLOAT_EQ(bundles->progressBarFill->fillAmount(), 1.0f);
    EXPECT_EQ(bundles->progressText->text(), "1 / 1");
    EXPECT_TRUE(bundles->progressBar->activeInHierarchy()) << "not completed until the next pass";
    EXPECT_EQ(bundles->label->text(), "Open 1 bundles");

    // The checks below index the headings directly: 0 is daily, 1 weekly and 2 the one-off
    // achievements.
    ASSERT_EQ(headings.size(), 3u);
    // The shown minute, or the one before when the clock turned a minute since.
    const auto shows = [](const std::string& text, Engine::DateTime next)
    {
        const Engine::DateTime now = Engine::DateTime::Now();
        // The label was drawn a little earlier, when more time was left. Drawn at 21:29:59 it says
        // 2h 30m; checked at 21:30:01 the remaining time gives 2h 29m, and only the span with a
        // minute added matches.
        for (Engine::TimeSpan span : {next - now, next - now + Engine::TimeSpan(0, 1, 0)})
        {
            // The days are left out below one full day: 26 hours and 5 minutes read 1d 2h 5m,
            // while 23 hours and 59 minutes read 23h 59m.
            const std::string expected =
                span.Days() >= 1 ? fmt::format("{}d {}h {}m", span.Days(), span.Hours(), span.Minutes())
                                 : fmt::format("{}h {}m", span.Hours(), span.Minutes());
            if (text == expected)
                return true;
        }
        return false;
    };
    const Engine::DateTime today = Engine::DateTime::Today();
    EXPECT_TRUE(shows(headings[0]->resetTime->text(), today.AddDays(1))) << headings[0]->resetTime->text();
    // Sunday counts as 0, so the sum always lands on a later Sunday: Wednesday, 3, adds 4 days,
    // Saturday adds 1, and Sunday itself adds 7 and not 0.
    EXPECT_TRUE(shows(headings[1]->resetTime->text(), today.AddDays(7 - static_cast<int>(today.DayOfWeek()))))
        << headings[1]->resetTime->text();
    EXPECT_EQ(headings[0]->resetLabel->text(), "Resets in");
    EXPECT_FALSE(headings[2]->resetTime->gameObject().activeSelf()) << "one-off achievements never reset";
    game.Stop();
}

} // namespace
} // namespace Zoravel::App
