/*
 * Plays the frenzy through in simulated time: a test catches butterflies or calls
 * ActivateBonusPeriod, steps the harness, then reads the shared state, the sounds, the analytics
 * and the wallet. Between them the tests take both ways into a frenzy, its accrual, both ways of
 * collecting, and a disposal halfway. Each test builds its own ButterflyWorld, so no catches or
 * hearts carry over from one to the next. The step lengths are chosen to land just before or just
 * after a delay, so a changed delay in the bonus shifts these numbers too.
 */
#include "board/butterflies/ButterflyFixture.test.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Zoravel::Game::Tests
{
namespace
{

using Animation::ButterflyBonus;
using Kestrix::Achievement::ButterfliesCaughtSignal;

TEST(ButterflyFrenzy, TheThirdCatchCelebratesAndTheFrenzyStartsWhenTheCelebrationCloses)
{
    ButterflyWorld w;
    w.Catch();
    w.Catch();
    // Catch has already stepped 2.5 seconds after each butterfly; the extra wait gives a wrongly
    // triggered celebration time to appear.
    w.harness().StepSeconds(3.0);
    EXPECT_EQ(w.celebrations().Shown(), nullptr) << "two catches are not enough";
    EXPECT_EQ(w.data().ButterfliesCaught(), 2);

    // The third catch is made by hand, not through Catch, so the butterfly can be checked before
    // any time passes.
    Animation::Butterfly& third = w.NewButterfly();
    third.Caught();
    EXPECT_TRUE(third.IsCaught());
    EXPECT_TRUE(third.IsPaused());
    // ASSERT ends the test if no celebration appears, since the tap below needs one on the screen.
    ASSERT_TRUE(w.harness().StepUntil([&] { return w.celebrations().Shown() != nullptr; }, 600));
    EXPECT_FALSE(w.data().IsBonusActive()) << "the frenzy waits for the celebration";
    EXPECT_FALSE(w.debug().OneTapBundles);

    w.harness().StepSeconds(3.0);
    w.celebrations().TapScreen();
    ASSERT_TRUE(w.harness().StepUntil([&] { return w.data().IsBonusActive(); }, 600));
    // Stepping stops as soon as the frenzy is active, so hardly any of the 30 seconds has run.
    EXPECT_NEAR(w.data().BonusTimeRemainingSeconds(), ButterflyBonus::BonusDurationSeconds, 0.1f);
    EXPECT_TRUE(w.debug().OneTapBundles);
    EXPECT_EQ(w.granter().HeartInterval, 1.0f);
    EXPECT_LE(w.container().Resolve<TileSpawnProgress>().SpawnTimeRemaining, 1.0f);
    EXPECT_EQ(w.data().ButterfliesCaught(), 3) << "the count stays until the frenzy ends";
    // The events carry the count as it was before each catch: 0, 1 and 2, while the stored count
    // ends at 3.
    EXPECT_EQ(w.Design("BonusButterflyCaught"), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(w.Design("BonusStart").size(), 1u);
    // The size is asserted first because the loop below would pass without a single check on an
    // empty list.
    ASSERT_EQ(w.caught->size(), 3u);
    for (const ButterfliesCaughtSignal& signal : *w.caught)
        EXPECT_EQ(signal.Amount, 1);
    EXPECT_EQ(w.Played("SpeedUp"), 1);
    // The music's pitch changes only after a delay, so it is read a little later than the sting.
    w.harness().StepSeconds(1.2);
    EXPECT_FLOAT_EQ(w.board().clips->Music->pitch(), ButterflyBonus::FrenzyMusicPitch);
}

TEST(ButterflyFrenzy, ACaughtButterflyFliesToTheCounterAndGoesAndAQuickSecondCatchFinishesTheFirst)
{
    ButterflyWorld w;
    Animation::Butterfly& first = w.NewButterfly();
    // The butterfly is destroyed later in the test, and the Ref then tests false. The plain
    // reference can't tell, so firstRef is checked before first is used again.
    const Engine::Ref<Animation::Butterfly> firstRef(first);
    const Engine::Vector3 caughtAt = first.transform().position();
    first.Caught();
    EXPECT_EQ(w.Played("Collect"), 1);
    // The flight starts between two probes: at 0.5 seconds Collect2 has not played, at 1.2 seconds
    // it has.
    w.harness().StepSeconds(0.5);
    EXPECT_EQ(first.transform().position(), caughtAt) << "a caught butterfly never moves on by itself";
    EXPECT_EQ(w.Played("Collect2"), 0);
    w.harness().StepSeconds(0.7);
    EXPECT_EQ(w.Played("Collect2"), 1);
    EXPECT_EQ(w.Played("Trill"), 1);
    ASSERT_TRUE(firstRef);
    EXPECT_NE(first.transform().position(), caughtAt) << "on its way to the counter";
    // This makes 2.2 seconds since the catch, by which time the flight must be over and the first
    // icon lit.
    w.harness().StepSeconds(1.0);
    EXPECT_FALSE(firstRef) << "removed once it arrived";
    EXPECT_TRUE(w.counter->images[0]->activeSelf());
    EXPECT_FALSE(w.counter->images[1]->activeSelf());
    EXPECT_NEAR(w.counter->transform().localPosition().y, ButterflyCounter::ShownY, 1.0f);
    // Arrival is at 2.2 seconds at the latest; five seconds of waiting and one of sliding end by
    // 8.2, and this step reaches 8.7.
    w.harness().StepSeconds(6.5);
    EXPECT_NEAR(w.counter->transform().localPosition().y, ButterflyCounter::HiddenY, 1.0f)
        << "five seconds after the arrival it slides out";

    // A catch while the previous one is still flying finishes that one at once.
    Animation::Butterfly& second = w.NewButterfly();
    second.Caught();
    // Far enough in for the flight to have begun, but short of the arrival; the check on secondRef
    // confirms that.
    w.harness().StepSeconds(1.5);
    const Engine::Ref<Animation::Butterfly> secondRef(second);
    ASSERT_TRUE(secondRef);
    w.NewButterfly().Caught();
    w.harness().Step();
    EXPECT_FALSE(secondRef);
    EXPECT_TRUE(w.counter->images[1]->activeSelf());
    // The third butterfly has not flown yet and still counts: the count rises with the catch,
    // while the icons wait for the arrival.
    EXPECT_EQ(w.data().ButterfliesCaught(), 3);
}

TEST(ButterflyFrenzy, ADailyBonusFrenzyStartsAfterTwoSecondsAndLeavesTheCatchesUntilItEnds)
{
    ButterflyWorld w;
    // One catch first, so there is a count that the frenzy must keep while it runs and clear when
    // it ends.
    w.Catch();
    w.bonus().ActivateBonusPeriod();
    // One sound comes from the catch and one from ActivateBonusPeriod.
    EXPECT_EQ(w.Played("Collect"), 2);
    // Probes at 1.8 and 2.2 seconds bracket the two-second delay.
    w.harness().StepSeconds(1.8);
    EXPECT_FALSE(w.bonus().IsActive());
    w.harness().StepSeconds(0.4);
    EXPECT_TRUE(w.bonus().IsActive());
    EXPECT_EQ(w.celebrations().Shown(), nullptr) << "no celebration";
    EXPECT_EQ(w.data().ButterfliesCaught(), 1);
    w.harness().StepSeconds(ButterflyBonus::BonusDurationSeconds + 0.5);
    EXPECT_FALSE(w.bonus().IsActive());
    EXPECT_EQ(w.data().ButterfliesCaught(), 0);
    EXPECT_TRUE(w.data().IsAwardPending());
}

// A level-2 animal (type 1) earns 3 hearts a second; the frenzy accrues that every frame and a quarter of
// it for every bundle opened (the remote defaults), nothing for a tapped animal.
TEST(ButterflyFrenzy, AccruesTheIncomeAndABundleShareAndPaysItOutOnCollection)
{
    ButterflyWorld w;
    // Slot 0 gets the hatched animal that earns, slot 1 the egg that a tap can open.
    w.board().Load({{0, {1, ContainerType::None}}, {1, {0, ContainerType::Egg}}});
    SpawnButterflyTapHandler& taps = w.container().Resolve<SpawnButterflyTapHandler>();
    taps.HandleClick(w.board().TileAt(1));
    EXPECT_EQ(w.bonus().BonusAmount(), 0.0f) << "no share outside the frenzy";

    w.bonus().ActivateBonusPeriod();
    w.harness().StepSeconds(2.1);
    ASSERT_TRUE(w.bonus().IsActive());
    w.harness().StepSeconds(1.0);
    EXPECT_EQ(w.widget->TimerText->text(), "29s") << "the countdown truncates";
    // No step runs between this reading and the taps, so the difference holds no frame income,
    // just the share: a quarter of 3 is 0.75.
    const float beforeTaps = w.bonus().BonusAmount();
    taps.HandleClick(w.board().TileAt(1));
    EXPECT_NEAR(w.bonus().BonusAmount() - beforeTaps, 0.75f, 1e-4f);
    taps.HandleClick(w.board().TileAt(0));
    EXPECT_NEAR(w.bonus().BonusAmount() - beforeTaps, 0.75f, 1e-4f) << "a hatched animal adds nothing";

    // A tap on the widget during the frenzy does nothing.
    w.widget->button->onClick().Invoke();
    EXPECT_TRUE(w.widget->button->interactable());
    EXPECT_TRUE(w.Design("BonusCollected").empty());

    w.harness().StepSeconds(ButterflyBonus::BonusDurationSeconds);
    ASSERT_FALSE(w.bonus().IsActive());
    const float amount = w.bonus().BonusAmount();
    // 3 hearts for 30 seconds plus one share of 0.75 make 90.75. The tolerance of 0.3 is a tenth
    // of a second of income.
    EXPECT_NEAR(amount, 3.0f * ButterflyBonus::BonusDurationSeconds + 0.75f, 0.3f);
    EXPECT_FALSE(w.debug().OneTapBundles);
    EXPECT_EQ(w.granter().HeartInterval, 5.0f);
    EXPECT_EQ(w.data().ButterfliesSpawned(), 0);
    // The size is asserted because the next line reads the first element.
    ASSERT_EQ(w.Design("BonusEnd").size(), 1u);
    EXPECT_NEAR(std::stof(w.Design("BonusEnd")[0]), amount, 1e-3f);
    EXPECT_TRUE(w.widget->tapHand->activeSelf()) << "the bonus waits";

    w.widget->button->onClick().Invoke();
    EXPECT_FALSE(w.widget->button->interactable());
    EXPECT_FALSE(w.data().IsAwardPending());
    // The amount is zero as soon as the payout starts; from here on the hearts are counted in the
    // wallet and on the draining widget.
    EXPECT_EQ(w.bonus().BonusAmount(), 0.0f);
    EXPECT_FALSE(w.widget->tapHand->activeSelf());
    EXPECT_TRUE(w.board().clips->Tally->loop());
    EXPECT_TRUE(w.widget->IsDraining());
    EXPECT_EQ(w.doubleView.queued, 0);
    // Half of the 2.5 seconds, so about half should be paid; the margin is five percent of the
    // whole amount.
    w.harness().StepSeconds(1.25);
    EXPECT_NEAR(w.Paid(), amount / 2.0f, amount * 0.05f) << "paid over 2.5 seconds";
    EXPECT_NEAR(w.widget->DrainValue(), amount / 2.0f, amount * 0.05f);
    // 2.75 seconds in total, just past the end of the payout.
    w.harness().StepSeconds(1.5);
    EXPECT_NEAR(w.Paid(), amount, 1e-2f);
    EXPECT_FALSE(w.board().clips->Tally->loop());
    w.harness().StepSeconds(1.2);
    EXPECT_NEAR(w.widget->transform().localPosition().y, BonusHeartsView::HiddenY, 1.0f);

    // Collected: the button stays off until the next frenzy shows the widget again.
    EXPECT_FALSE(w.widget->button->interactable());
    EXPECT_EQ(w.Design("BonusCollected").size(), 1u);
}

TEST(ButterflyFrenzy, WithTheDoubleOfferOnTheCollectionGoesToTheOfferAndTheNextFrenzyStartsFromNothing)
{
    ButterflyWorld w(ButterflyWorld::Remote{{"EnableDoubleButterflyBonus", "true"}});
    w.PlaceAnimal(0, 1);
    w.bonus().ActivateBonusPeriod();
    // Two seconds of delay, the whole frenzy, and half a second to spare.
    w.harness().StepSeconds(2.0 + ButterflyBonus::BonusDurationSeconds + 0.5);
    const float amount = w.bonus().BonusAmount();
    // Without a real amount here, the comparison with the offer below would also pass for zero
    // against zero.
    ASSERT_GT(amount, 25.0f);
    w.widget->button->onClick().Invoke();
    EXPECT_EQ(w.doubleView.queued, 1);
    EXPECT_FLOAT_EQ(w.doubleView.amount, amount);
    EXPECT_EQ(w.granter().CoinsPending(), 0.0f) << "the offer pays, not the bonus";
    EXPECT_EQ(w.Played("Tally"), 0);
    EXPECT_FALSE(w.widget->IsDraining());
    w.harness().StepSeconds(1.2);
    EXPECT_NEAR(w.widget->transform().localPosition().y, BonusHeartsView::HiddenY, 1.0f) << "out at once";
    EXPECT_EQ(w.Paid(), 0.0f);

    w.bonus().ActivateBonusPeriod();
    w.harness().StepSeconds(2.5);
    // About 1.5 hearts are expected; had the earlier bonus of more than 25 been kept, this would
    // fail.
    EXPECT_LT(w.bonus().BonusAmount(), 3.0f) << "half a second of 3 hearts a second";
    EXPECT_TRUE(w.widget->button->interactable()) << "shown again";
}

TEST(ButterflyFrenzy, EndingTheSceneMidFrenzyPutsTheRunWideBundleFlagBack)
{
    ButterflyWorld w;
    w.bonus().ActivateBonusPeriod();
    w.harness().StepSeconds(2.5);
    ASSERT_TRUE(w.debug().OneTapBundles);
    // Dispose is called directly while the world lives on, so the state it leaves behind can still
    // be read.
    w.bonus().Dispose();
    EXPECT_FALSE(w.debug().OneTapBundles);
    EXPECT_EQ(w.granter().HeartInterval, 5.0f);
    EXPECT_FALSE(w.data().IsBonusActive());
    // More steps give any timer or tick that outlived Dispose the chance to switch the flag on
    // again.
    w.harness().StepSeconds(2.0);
    EXPECT_FALSE(w.debug().OneTapBundles) << "nothing of the frenzy comes back";
}

} // namespace
} // namespace Zoravel::Game::Tests
