/*
 * Tests the rewards and celebrations of level-ups, advert platforms and top-level merges on a
 * simulated board. BindRewards adds the classes under test to a CelebrationWorld, whose fake
 * wallet, income and experience let a test raise an event and read what was paid. Views are then
 * played, tapped or left to close by stepping the harness. The gem amounts are checked separately
 * in a table, without any celebration.
 */
#include "board/celebrations/CelebrationFixture.test.h"
#include "board/celebrations/LevelUpAnimController.h"
#include "board/economy/LevelUpRewardController.h"
#include "board/economy/MaxLevelMerge.h"
#include "board/economy/NewSpacePopup.h"
#include "core/data/TutorialType.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Zoravel::Game::Tests
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Placement = Kestrix::Util::Ads::AdPlacementType;

// NonLazy builds these with the container. MaxLevelMerge subscribes in its constructor and no test
// resolves it, so a lazy binding would leave its signals unheard.
void BindRewards(CelebrationWorld&, Di::Container& c)
{
    c.BindInterfacesAndSelfTo<MaxLevelMerge>().AsSingle().NonLazy();
    c.Bind<LevelUpRewardController>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<NewSpacePopup>().AsSingle().NonLazy();
}

BoardSetup WithRemote(std::map<std::string, std::string> values)
{
    BoardSetup setup;
    setup.grid = RowOfSlots(6);
    // Slots 4 and 5 open at levels 3 and 4.
    setup.grid.Slots[4].ActivateAtLevel = 3;
    // The first celebration test looks for this id under the view's subject parent to prove that
    // the right platform is shown.
    setup.grid.Slots[4].Sprite = "platform_three";
    setup.grid.Slots[5].ActivateAtLevel = 4;
    setup.remoteValues = std::move(values);
    return setup;
}

// One row of the table: remote settings, tutorial state and balance go in, twelve gem amounts come
// out.
struct GemCase
{
    // Also becomes the suffix of the generated test's name, so it must be unique and hold only
    // letters, digits or underscores.
    const char* name;
    std::map<std::string, std::string> remote;
    bool boostTutorialDone;
    std::int64_t balance;
    // Gems of the levels 1 to 12.
    std::vector<int> gems;
};

class LevelUpGems : public ::testing::TestWithParam<GemCase>
{
};

TEST_P(LevelUpGems, FollowTheRewardTable)
{
    const GemCase& row = GetParam();
    CelebrationWorld world(WithRemote(row.remote), BindRewards);
    if (row.boostTutorialDone)
        world.board().saveManager.settings.TutorialProgress[Tutorial::TutorialType::Boost] = 3;
    // The balance matters because rewards stop at a ceiling: 99 gems still earn, 100 earn nothing.
    world.wallet.gems = row.balance;
    const NewSpacePopup& popup = world.container().Resolve<NewSpacePopup>();
    std::vector<int> gems;
    // Entry 0 of the result belongs to level 1, so the vector lines up with the row's list.
    for (int level = 1; level <= 12; ++level)
        gems.push_back(popup.GemRewardForLevel(level));
    EXPECT_EQ(gems, row.gems);
}

// With the defaults, levels 1, 2, 3 and 5 pay, and so do 6, 9 and 12, the later multiples of
// three. Level 3 pays 2 more while the boost tutorial is pending: 3 + 2 = 5. In the last row the
// amount is 4 and the interval 4, so level 3 gives 4 + 2 = 6 and levels 4, 8 and 12 give 4.
// Interval 0 leaves only the early levels, and -1 pays at each of the twelve.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelUpGems,
    ::testing::Values(
        GemCase{"DefaultsTutorialPending", {}, false, 10, {3, 3, 5, 0, 3, 3, 0, 0, 3, 0, 0, 3}},
        GemCase{"DefaultsTutorialDone", {}, true, 10, {3, 3, 3, 0, 3, 3, 0, 0, 3, 0, 0, 3}},
        GemCase{"TutorialSwitchedOff", {{"BoostTutorialEnabled", "false"}}, false, 10,
                {3, 3, 3, 0, 3, 3, 0, 0, 3, 0, 0, 3}},
        GemCase{"AtTheCeiling", {}, false, 100, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        GemCase{"JustBelowTheCeiling", {}, false, 99, {3, 3, 5, 0, 3, 3, 0, 0, 3, 0, 0, 3}},
        GemCase{"IntervalZero", {{"LevelUpGemInterval", "0"}}, true, 10, {3, 3, 3, 0, 3, 0, 0, 0, 0, 0, 0, 0}},
        GemCase{"IntervalMinusOne", {{"LevelUpGemInterval", "-1"}}, true, 10,
                {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
        GemCase{"OtherAmount", {{"LevelUpGemRewardAmount", "4"}, {"LevelUpGemInterval", "4"}}, false, 10,
                {4, 4, 6, 4, 4, 0, 0, 4, 0, 0, 0, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NewSpacePopup, FibonacciAndSquareTests)
{
    for (int n : {1, 2, 3, 5, 8, 13})
        EXPECT_TRUE(NewSpacePopup::IsFibonacci(n)) << n;
    for (int n : {4, 6, 7, 9, 10})
        EXPECT_FALSE(NewSpacePopup::IsFibonacci(n)) << n;
    // 49 is 7 times 7, and 50 is the nearest number above it.
    EXPECT_TRUE(NewSpacePopup::IsPerfectSquare(49));
    EXPECT_FALSE(NewSpacePopup::IsPerfectSquare(50));
}

// Writes the interstitial and the popup's signal into one journal, so that a test can check their
// order and not merely that both happened.
class LevelUpCelebration : public ::testing::Test
{
protected:
    LevelUpCelebration() : world(WithRemote({}), BindRewards)
    {
        signals = &world.board().Record<NewSpacePopup::Signal>();
        world.interstitials.journal = &journal;
        signalJournal = world.container().Resolve<Di::SignalBus>().Subscribe<NewSpacePopup::Signal>(
            [this](const NewSpacePopup::Signal&) { journal.push_back("signal"); });
    }

    CelebrationWorld world;
    std::vector<NewSpacePopup::Signal>* signals = nullptr;
    std::vector<std::string> journal;
    // Declared after the journal and so destroyed before it, which ends the subscription while the
    // journal its handler writes to still exists.
    Engine::ScopedConnection signalJournal;
};

TEST_F(LevelUpCelebration, ShowsTheNewPlatformPaysTheGemsAndSignalsAfterTheInterstitial)
{
    // Slot 4 opens at level 3, so this level-up has a platform to show.
    world.experience.levelUp.Invoke(3);
    FancyUnlockView* view = world.Shown();
    ASSERT_NE(view, nullptr);
    // The gems are paid while the view is still up: the basic 3 plus 2 for the pending boost
    // tutorial.
    EXPECT_THAT(world.wallet.rewards, ElementsAre(GemWallet::GemReward{5, GemRewardReason::LevelUp}));
    EXPECT_TRUE(view->levelUpWithUnlockTimeline->gameObject().activeSelf());
    EXPECT_EQ(view->txtTitle->text(), "Level up!");
    EXPECT_EQ(view->txtDescription->text(), "More space!");
    ASSERT_EQ(view->subjectParent->transform().childCount(), 1);
    EXPECT_EQ(view->subjectParent->transform().GetChild(0).gameObject().GetComponent<Engine::UI::Image>()->sprite()->id(),
              "platform_three");
    auto* controller = view->levelUpWithUnlockTimeline->GetComponent<LevelUpAnimController>();
    EXPECT_TRUE(controller->gemPanel->activeSelf());
    EXPECT_EQ(controller->gemText->text(), "5");
    EXPECT_EQ(controller->newLevelText->text(), "3");
    EXPECT_EQ(controller->prevLevelText->text(), "2");
    // Nothing is signalled until the celebration has closed.
    EXPECT_THAT(*signals, IsEmpty());

    // The timeline is played to its 4-second mark before the tap, and the half second afterwards
    // lets the view close.
    world.PlayTo(*view->levelUpWithUnlockTimeline, 4.0);
    world.TapScreen();
    world.harness().StepSeconds(0.5);
    EXPECT_EQ(world.Shown(), nullptr);
    EXPECT_THAT(world.interstitials.placements, ElementsAre(Placement::LevelUpInterstitial));
    EXPECT_THAT(journal, ElementsAre("interstitial", "signal"));
    ASSERT_EQ(signals->size(), 1u);
    EXPECT_EQ(signals->front().PlayerLevel, 3);
    // This is the level that opens the platform, not the index of its slot, which is 4.
    EXPECT_EQ(signals->front().UnlockedPlatform, 3);
}

TEST_F(LevelUpCelebration, APlatformAnAdvertOpenedShowsNoUnlockAndALevelWithoutGemsNoGemPanel)
{
    // An advert has already opened platforms up to level 4, so reaching that level unlocks nothing
    // new and the other timeline is used.
    world.experience.extendedLevel = 4;
    world.experience.levelUp.Invoke(4);
    FancyUnlockView* view = world.Shown();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->levelUpNoUnlockTimeline->gameObject().activeSelf());
    EXPECT_FALSE(view->levelUpWithUnlockTimeline->gameObject().activeSelf());
    EXPECT_EQ(view->subjectParent->transform().childCount(), 0);
    // Level 4 is a zero in the default table, hence no payment and no gem panel.
    EXPECT_THAT(world.wallet.rewards, IsEmpty());
    EXPECT_FALSE(view->levelUpNoUnlockTimeline->GetComponent<LevelUpAnimController>()->gemPanel->activeSelf());
}

TEST_F(LevelUpCelebration, TheDebugFlagShowsNothingAndPaysNothing)
{
    // The flag stops the payment as well as the view, so a test that needs the gems must leave it
    // off.
    world.board().debug.NoFancyUnlocks = true;
    world.experience.levelUp.Invoke(3);
    world.harness().Step();
    EXPECT_EQ(world.Shown(), nullptr);
    EXPECT_THAT(world.wallet.rewards, IsEmpty());
}

TEST_F(LevelUpCelebration, TwoLevelUpsReportTheLaterLevelInBothSignals)
{
    // Both events arrive before either view closes, so two views are out at once.
    world.experience.levelUp.Invoke(2);
    world.experience.levelUp.Invoke(3);
    EXPECT_EQ(world.pool().ActiveCount(), 2u);
    for (int i = 0; i < 2; ++i)
    {
        FancyUnlockView* view = world.Shown();
        ASSERT_NE(view, nullptr);
        // Waits for the view to be fully faded in, for at most 100 steps, before the time until
        // the tap is counted.
        ASSERT_TRUE(world.harness().StepUntil([&] { return view->rootCanvasGroup->alpha() == 1.0f; }, 100));
        world.harness().StepSeconds(4.0);
        world.TapScreen();
        world.harness().StepSeconds(0.5);
    }
    ASSERT_EQ(signals->size(), 2u);
    // The first signal also says 3, although one of the two level-ups was for level 2: the level
    // is the latest one when the signal goes out.
    EXPECT_EQ((*signals)[0].PlayerLevel, 3);
    EXPECT_EQ((*signals)[1].PlayerLevel, 3);
}

TEST_F(LevelUpCelebration, AnAdvertPlatformShowsTheShortCelebrationAndSignalsOnClose)
{
    // The arguments are the extended level and then the experience level; the signal must report
    // them as platform 4 and player level 2.
    world.experience.freePlatform.Invoke(4, 2);
    FancyUnlockView* view = world.Shown();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->buyItemTimeline->gameObject().activeSelf());
    EXPECT_EQ(view->txtTitle->text(), "Free platform!");
    EXPECT_THAT(world.wallet.rewards, IsEmpty());
    world.PlayTo(*view->buyItemTimeline, 1.0);
    world.TapScreen();
    world.harness().StepSeconds(0.5);
    ASSERT_EQ(signals->size(), 1u);
    EXPECT_EQ(signals->front().UnlockedPlatform, 4);
    EXPECT_EQ(signals->front().PlayerLevel, 2);
}

// Two top-level animals (level 7 of 8) in slots 0 and 1.
BoardSetup TopLevelBoard()
{
    BoardSetup setup;
    setup.openPlatformsUpTo = 6;
    return setup;
}

class TopLevelMerge : public ::testing::Test
{
protected:
    TopLevelMerge() : world(TopLevelBoard(), BindRewards)
    {
        world.board().saveManager.playerData.MaxUnlockLevel = 7;
    }

    // Loads a fresh pair each time, so a test can call it repeatedly, and every call adds one to
    // MaxLevelMerges.
    void MergeTwoTopLevelAnimals()
    {
        world.board().Load({{0, {7, ContainerType::None}}, {1, {7, ContainerType::None}}});
        world.board().Drag(0, 1);
    }

    CelebrationWorld world;
};

TEST_F(TopLevelMerge, TheFirstPaysHeartsAndGemsTheSecondHeartsOnly)
{
    // The expected 900 hearts are 2 a second times an award of 450 seconds.
    world.income.perSecond = 2.0f;
    MergeTwoTopLevelAnimals();
    EXPECT_EQ(world.board().saveManager.playerData.MaxLevelMerges, 1);
    EXPECT_THAT(world.wallet.coins, ElementsAre(900.0f));
    EXPECT_THAT(world.wallet.rewards, ElementsAre(GemWallet::GemReward{3, GemRewardReason::MaxLevelMerge}));
    // One view is for the hearts and one for the gems.
    EXPECT_EQ(world.pool().ActiveCount(), 2u);
    FancyUnlockView* hearts = world.Shown();
    ASSERT_NE(hearts, nullptr);
    EXPECT_EQ(hearts->txtTitle->text(), "Top merge!");
    // Both wait in the queue; they close by themselves one after the other.
    ASSERT_TRUE(world.harness().StepUntil([&] { return world.pool().ActiveCount() == 0; }, 1200));

    // The count now becomes 2, so the merge no longer passes as the first: hearts are paid again,
    // while the gem payments stay at one and a single view appears.
    MergeTwoTopLevelAnimals();
    EXPECT_EQ(world.board().saveManager.playerData.MaxLevelMerges, 2);
    EXPECT_THAT(world.wallet.coins, ElementsAre(900.0f, 900.0f));
    EXPECT_EQ(world.wallet.rewards.size(), 1u);
    EXPECT_EQ(world.pool().ActiveCount(), 1u);
}

TEST_F(TopLevelMerge, TheCelebrationsNameTheAmounts)
{
    // At 3 hearts a second the award is 3 times 450, or 1350, which is the number formatted in the
    // expected text.
    world.income.perSecond = 3.0f;
    MergeTwoTopLevelAnimals();
    std::vector<std::string> texts;
    ASSERT_TRUE(world.harness().StepUntil(
        [&]
        {
            // A view stays up for many steps, so its text is added only when it differs from the
            // last one. Between views there is nothing to read.
            if (FancyUnlockView* view = world.Shown())
                if (texts.empty() || texts.back() != view->txtDescription->text())
                    texts.push_back(view->txtDescription->text());
            return world.pool().ActiveCount() == 0;
        },
        1200));
    // The queue shows the later of two equal views first.
    EXPECT_THAT(texts, ElementsAre("3 gems", world.formatter.ToKmb(1350.0, true, true) + " hearts"));
}

TEST_F(TopLevelMerge, WithoutIncomeThereIsNoHeartCelebration)
{
    // Zero income makes the heart award 0, which skips both the payment and its view, while the
    // gem award does not depend on income.
    world.income.perSecond = 0.0f;
    MergeTwoTopLevelAnimals();
    EXPECT_THAT(world.wallet.coins, IsEmpty());
    EXPECT_EQ(world.pool().ActiveCount(), 1u);
    ASSERT_NE(world.Shown(), nullptr);
    EXPECT_EQ(world.Shown()->txtDescription->text(), "3 gems");
}

} // namespace
} // namespace Zoravel::Game::Tests
