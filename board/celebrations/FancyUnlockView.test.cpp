/*
 * Drives pooled celebration overlays through a simulated scene and checks what a player would see.
 * The fixture's world supplies the pool, the board data, the stepped clock and the recorded
 * interstitials. A test spawns or queues an overlay, lets the fade-in finish so that its timeline
 * runs, and taps at a chosen time. A closing tap only starts the fade-out, so the tests step 0.4
 * seconds more before they expect the overlay to be gone and back in the pool.
 */
#include "board/celebrations/AnimalUnlockAnimController.h"
#include "board/celebrations/CelebrationFixture.test.h"
#include "board/celebrations/DefaultFancyAnimController.h"
#include "board/celebrations/LevelUpAnimController.h"
#include "board/celebrations/NewAnimalCelebration.h"
#include "board/celebrations/ShowFancyUnlockCommand.h"
#include "core/views/IconSprite.h"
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

class Celebrations : public ::testing::Test
{
protected:
    // The reward command is bound here as a single instance, under its own type as well as its
    // interfaces, so that command() can resolve the concrete class.
    Celebrations()
        : world(BoardSetup(), [](CelebrationWorld&, Di::Container& c)
                { c.BindInterfacesAndSelfTo<Commands::ShowFancyUnlockCommand>().AsSingle(); })
    {
    }

    Commands::ShowFancyUnlockCommand& command()
    {
        return world.container().Resolve<Commands::ShowFancyUnlockCommand>();
    }

    // Queues a celebration of the kind with the parameters, as the features do.
    FancyUnlockView& Queue(FancyUnlockType type, FancyUnlockView::Parameters parameters = {})
    {
        // The view is spawned first because the world colour is read from it, and it is queued
        // last, when its kind, texts and parameters are in place.
        FancyUnlockView& view = world.pool().Spawn();
        view.SetDestroyOnClose(true);
        view.SetupUnlock(type, "Title", "Description", view.ActiveWorldColor(), std::move(parameters));
        view.QueueForDisplay();
        return view;
    }

    // Waits for the fade-in, plays the timeline to t, taps once and lets a close fade out.
    void TapAt(const Engine::PlayableDirector& timeline, double t)
    {
        world.PlayTo(timeline, t);
        world.TapScreen();
    }

    // An overlay that is still fading out counts as open until the world no longer shows one.
    bool Open() { return world.Shown() != nullptr; }

    CelebrationWorld world;
};

// One row of the tap table. An after of exactly 0.0 is a marker for an ignored tap, so a row
// cannot express a jump to time zero.
struct TapCase
{
    FancyUnlockType type;
    double tapAt;
    // The timeline's time right after the tap; negative when the tap closes the celebration.
    double after;
};

class TapRules : public Celebrations, public ::testing::WithParamInterface<TapCase>
{
};

// Maps a kind to the timeline it should play, so the rows can name kinds only. ClaimAchievement
// leaves the switch with BuyItem and shares its timeline.
Engine::PlayableDirector& TimelineOf(FancyUnlockView& view, FancyUnlockType type)
{
    // Without a default label, a compiler that checks enum switches can point out a newly added
    // kind.
    switch (type)
    {
    case FancyUnlockType::Critter:
        return *view.critterTimeline;
    case FancyUnlockType::LevelUpWithUnlock:
        return *view.levelUpWithUnlockTimeline;
    case FancyUnlockType::LevelUpNoUnlock:
        return *view.levelUpNoUnlockTimeline;
    case FancyUnlockType::BiomeUnlock:
        return *view.biomeUnlockTimeline;
    case FancyUnlockType::Share:
        return *view.shareTimeline;
    case FancyUnlockType::BuyItem:
    case FancyUnlockType::ClaimAchievement:
        break;
    }
    return *view.buyItemTimeline;
}

TEST_P(TapRules, ATapJumpsClosesOrDoesNothing)
{
    // The time before the tap is read back from the timeline rather than taken from the row, so an
    // ignored tap is compared with where playback really stood.
    const TapCase& row = GetParam();
    FancyUnlockView& view = Queue(row.type);
    Engine::PlayableDirector& timeline = TimelineOf(view, row.type);
    world.PlayTo(timeline, row.tapAt);
    const double before = timeline.time();
    world.TapScreen();
    if (row.after < 0.0)
    {
        EXPECT_TRUE(view.IsClosing());
        // The 0.4 seconds outlast the 0.3 second fadeTime. Until then the view is closing but
        // still shown.
        world.harness().StepSeconds(0.4);
        EXPECT_FALSE(Open());
        return;
    }
    EXPECT_FALSE(view.IsClosing());
    // Comparing a double with 0.0 is exact here, because the value comes straight from the table's
    // literal.
    if (row.after == 0.0)
        EXPECT_NEAR(timeline.time(), before, 0.05) << "the tap changed nothing";
    else
        EXPECT_NEAR(timeline.time(), row.after, 0.02);
}

// The rows sit on both sides of each threshold. For level-ups, 0.1 is below MinTime (0.25) and is
// ignored, 1.0 jumps to SummaryTime (3.0), and 4.0 is past CloseAfter (3.8) and closes. A critter
// tap at 1.0 jumps to 1.89, one at 2.0 is ignored and one at 3.0 closes. The buy-item rows have no
// jump: a tap is either ignored or closes.
INSTANTIATE_TEST_SUITE_P(Table, TapRules,
                         ::testing::Values(TapCase{FancyUnlockType::Critter, 1.0, 1.89},
                                           TapCase{FancyUnlockType::Critter, 2.0, 0.0},
                                           TapCase{FancyUnlockType::Critter, 3.0, -1.0},
                                           TapCase{FancyUnlockType::LevelUpNoUnlock, 0.1, 0.0},
                                           TapCase{FancyUnlockType::LevelUpNoUnlock, 1.0, 3.0},
                                           TapCase{FancyUnlockType::LevelUpWithUnlock, 4.0, -1.0},
                                           TapCase{FancyUnlockType::BiomeUnlock, 0.2, 0.5},
                                           TapCase{FancyUnlockType::BiomeUnlock, 0.8, 0.0},
                                           TapCase{FancyUnlockType::BiomeUnlock, 1.3, -1.0},
                                           TapCase{FancyUnlockType::BuyItem, 0.1, 0.0},
                                           TapCase{FancyUnlockType::BuyItem, 0.5, -1.0}));

TEST_F(Celebrations, ANewAnimalCelebrationCountsItsDismissalAndOffersAnInterstitialWhenItHides)
{
    // The container builds the celebration, so the pool and the text provider come from the same
    // world that the assertions look at.
    auto celebration = world.container().Instantiate<NewAnimalCelebration>();
    Data::AnimalData animal;
    animal.AnimalName = "Pipkin";
    animal.Sprite = "pipkin";
    celebration->Show(animal);
    FancyUnlockView* view = world.Shown();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->txtTitle->text(), "New critter!");
    EXPECT_EQ(view->txtDescription->text(), "Pipkin");
    EXPECT_EQ(view->imgBackground->color(), world.dayColor);
    EXPECT_TRUE(view->critterTimeline->gameObject().activeSelf());
    // Checked while the overlay is still open, so the placement found at the end must have been
    // added by the dismissal.
    EXPECT_THAT(world.interstitials.placements, IsEmpty());

    TapAt(*view->critterTimeline, 3.0);
    // The count and the interstitial are checked after the fade-out, once the overlay has really
    // hidden.
    world.harness().StepSeconds(0.4);
    EXPECT_FALSE(Open());
    EXPECT_EQ(world.board().saveManager.playerData.NewUnlockDismissedCount, 1);
    EXPECT_THAT(world.interstitials.placements, ElementsAre(Placement::AnimalUnlockInterstitial));
}

TEST_F(Celebrations, ARewardWithAutoDismissClosesAtItsEndAndOneWithoutWaitsForATap)
{
    command().Invoke("Gems!", "10 gems", Kestrix::Views::IconSprite("Gem"), 3, true);
    FancyUnlockView* view = world.Shown();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->buyItemTimeline->gameObject().activeSelf());
    EXPECT_EQ(view->txtTitle->text(), "Gems!");
    EXPECT_EQ(view->txtDescription->text(), "10 gems");
    EXPECT_EQ(view->Priority(), 3);
    // This pointer is used again for the second reward. That works because the closed overlay goes
    // back to the pool and is spawned again with the same timelines.
    auto* controller = view->buyItemTimeline->GetComponent<DefaultFancyAnimController>();
    // No tap is sent in this half, so only the automatic dismissal can close the overlay within
    // the 400 steps.
    ASSERT_TRUE(world.harness().StepUntil([&] { return !Open(); }, 400));

    command().Invoke("Gems!", "10 gems", Kestrix::Views::IconSprite("Gem"), 1, false);
    view = world.Shown();
    ASSERT_NE(view, nullptr);
    // Three seconds cover the fade-in and the whole timeline, so an overlay that is still open
    // must be waiting for the tap.
    world.harness().StepSeconds(3.0);
    ASSERT_TRUE(Open());
    EXPECT_FALSE(view->buyItemTimeline->isPlaying()) << "held paused at its end";
    EXPECT_DOUBLE_EQ(view->buyItemTimeline->time(), view->buyItemTimeline->duration());
    EXPECT_TRUE(controller->dismissButton->activeSelf());
    world.TapScreen();
    world.harness().StepSeconds(0.4);
    EXPECT_FALSE(Open());
}

TEST_F(Celebrations, AClaimedAchievementPlaysTheBuyItemTimeline)
{
    FancyUnlockView& view = Queue(FancyUnlockType::ClaimAchievement);
    EXPECT_TRUE(view.buyItemTimeline->gameObject().activeSelf());
    // Looking up the base class finds the same component, so the default controller is the one
    // that runs this timeline.
    EXPECT_EQ(view.buyItemTimeline->GetComponent<DefaultFancyAnimController>(),
              view.buyItemTimeline->GetComponent<Kestrix::Views::PlayableDirectorController>());
}

TEST_F(Celebrations, TheOverlayFadesInBeforeItsTimelinePlays)
{
    FancyUnlockView& view = Queue(FancyUnlockType::Critter);
    EXPECT_EQ(view.rootCanvasGroup->alpha(), 0.0f);
    EXPECT_FALSE(view.critterTimeline->isPlaying());
    // The two steps straddle the 0.3 second fade: at 0.2 it is still running, and at 0.35 it is
    // done and playback has started.
    world.harness().StepSeconds(0.2);
    EXPECT_FALSE(view.critterTimeline->isPlaying());
    world.harness().StepSeconds(0.15);
    EXPECT_EQ(view.rootCanvasGroup->alpha(), 1.0f);
    EXPECT_TRUE(view.critterTimeline->isPlaying());
}

TEST_F(Celebrations, AClosedOverlayReturnsToThePoolAndIsReinitialisedOnReuse)
{
    EXPECT_EQ(world.pool().TotalCount(), 1u) << "one overlay is made with the scene";
    FancyUnlockView& first = Queue(FancyUnlockType::LevelUpNoUnlock, {{LevelUpAnimController::Parameters::GemAward, 3}});
    // A priority other than the default of 1 makes the reset visible when the overlay is reused.
    first.SetPriority(5);
    TapAt(*first.levelUpNoUnlockTimeline, 4.0);
    world.harness().StepSeconds(0.4);
    EXPECT_EQ(world.pool().ActiveCount(), 0u);

    // Spawned but not queued, so these checks see the state the pool hands out, before any setup.
    FancyUnlockView& again = world.pool().Spawn();
    EXPECT_EQ(&again, &first);
    EXPECT_FALSE(again.IsClosing());
    EXPECT_EQ(again.Priority(), 1);
    EXPECT_EQ(again.rootCanvasGroup->alpha(), 1.0f);
    EXPECT_FALSE(again.gameObject().activeSelf()) << "hidden until the queue shows it";
    for (auto* timeline : {again.critterTimeline.Get(), again.levelUpNoUnlockTimeline.Get(), again.buyItemTimeline.Get()})
        EXPECT_FALSE(timeline->gameObject().activeSelf());
    EXPECT_EQ(again.transform().parent(), &world.cameraCanvas->transform());

    // The first overlay is still in use at this point, so the pool has none free and makes
    // another, raising the total from 1 to 2.
    FancyUnlockView& second = world.pool().Spawn();
    EXPECT_NE(&second, &again) << "the pool grows while several wait";
    EXPECT_EQ(world.pool().TotalCount(), 2u);
}

} // namespace
} // namespace Zoravel::Game::Tests
