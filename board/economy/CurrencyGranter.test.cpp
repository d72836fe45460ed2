/*
 * Tests the heart income on a full board scene, mostly by stepping game time and looking at what
 * reached a recording wallet. IncomeWorld builds the scene from IncomeOptions, binds the real
 * granter with its pulse pool, and leaves the boost multiplier in the test's hands. Payments fall
 * on whole seconds, so many tests step slightly past one to be sure that it is included. The last
 * test covers the variant that earns nothing.
 */
#include "board/economy/CurrencyGranter.h"

#include "board/economy/IActiveBoosts.h"
#include "board/economy/NoOpCurrencyGranter.h"
#include "board/grid/BoardFixture.test.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zoravel::Game::Tests
{
namespace
{

using C = ContainerType;
using ::testing::Each;
using ::testing::ElementsAre;

// Short form for a tile; without a container it is a hatched animal.
SaveData::TileData T(int level, C container = C::None)
{
    return {level, container};
}

// Boosts reduced to one settable number: TotalMultiplier returns it and the other answers are
// empty or false.
class TestBoosts final : public IActiveBoosts
{
public:
    int multiplier = 1;
    std::vector<StackedBoost> StackedMultipliers() override { return {}; }
    bool AdMultiplierActive() override { return false; }
    bool PermanentDoubleHeartsActive() override { return false; }
    int TotalMultiplier() override { return multiplier; }
    Engine::TimeSpan TimeRemaining() override { return {}; }
};

struct IncomeOptions
{
    // Eight levels are numbered 0 to 7, so level 7 is the top one unless a test asks for fewer.
    int levels = 8;
    int slots = 9;
    std::size_t pulses = HeartParticles::PoolSize;
};

// The world scene with the real heart income over the recording wallet; the base heart rates
// of levels 0, 1, 2, 3 ... are 1, 3, 9, 27 ...
struct IncomeWorld
{
    // The setup is built while w is being initialised, so Setup may only use the members declared
    // before w.
    explicit IncomeWorld(IncomeOptions options = {}) : w(Setup(options)) {}

    BoardSetup Setup(IncomeOptions options)
    {
        BoardSetup setup;
        setup.grid = RowOfSlots(options.slots);
        setup.animals = NumberedAnimals(options.levels);
        setup.engineClock = true;
        // The lambda captures this to reach the formatter and the boosts, so an IncomeWorld must
        // not be moved once it is built.
        setup.bindLoop = [this, options](BoardWorld& w, Di::Container& c)
        {
            // Registered under the same path that the pool binding below uses to create its
            // pulses.
            w.harness->runtime().resources().RegisterTemplate(HeartParticles::TemplatePath,
                                                              &HeartParticles::BuildTemplate);
            c.Bind<ICurrencyTracker>().FromInstance(w.wallet);
            c.Bind<IExperienceTracker>().FromInstance(w.experience);
            c.Bind<Kestrix::Util::NumberFormatter>().FromInstance(formatter);
            c.Bind<IActiveBoosts>().FromInstance(boosts);
            c.BindPool<HeartParticles::Pool>()
                .WithFixedSize(options.pulses)
                .FromComponentInNewPrefabResource(HeartParticles::TemplatePath)
                .UnderTransformGroup(HeartParticles::Group);
            // Bound under its own type as well as its interfaces, because the tests resolve
            // CurrencyGranter directly. NonLazy creates it without waiting for the first resolve.
            c.BindInterfacesAndSelfTo<CurrencyGranter>().AsSingle().NonLazy();
        };
        return setup;
    }

    CurrencyGranter& granter() { return w.container.Resolve<CurrencyGranter>(); }
    HeartParticles::Pool& pulses() { return w.container.Resolve<HeartParticles::Pool>(); }
    // Gives one label for each pulse found in the scene, so the size of the result also tells how
    // many are showing.
    std::vector<std::string> PulseLabels() const
    {
        std::vector<std::string> labels;
        for (const HeartParticles* pulse : w.harness->runtime().scenes().FindObjectsOfType<HeartParticles>())
            labels.push_back(pulse->Label->text());
        return labels;
    }

    Kestrix::Localization::Tests::FakeTextProvider texts;
    Kestrix::Util::NumberFormatter formatter{texts};
    TestBoosts boosts;
    // Declared last, so it is destroyed first, while the formatter and the boosts bound into its
    // container still exist.
    BoardWorld w;
};

// Seven loaded tiles and a dropped one cover the container kinds. Only slots 0, 1 and 6 earn: 3 +
// 9 + 1 = 13 hearts, or 39 with the boost of 3.
TEST(CurrencyGranter, HatchedAnimalsAndNewAnimalContainersEarnTimesTheBoostsAndOtherTilesNothing)
{
    for (int multiplier : {1, 3})
    {
        SCOPED_TRACE(multiplier);
        IncomeWorld income;
        income.boosts.multiplier = multiplier;
        income.w.Load({{0, T(1)},
                       {1, T(2, C::NewAnimal)},
                       {2, T(3, C::Egg)},
                       {3, T(4, C::Gift)},
                       {4, T(5, C::Free)},
                       {5, T(6, C::SpecialDelivery)},
                       {6, T(0)}});
        AnimalTile& bee = income.w.container.Resolve<AnimalTile::Factory>().Create(7, C::BusyBee);
        income.w.DropOn(bee, 7);
        // Proves that all eight tiles are on the board, so a tile that adds nothing was counted
        // and not simply absent.
        ASSERT_EQ(income.w.board->TileCount(), 8);

        EXPECT_FLOAT_EQ(income.granter().GetCurrencyPerSecond(),
                        (3.0f + 9.0f + 1.0f) * static_cast<float>(multiplier));
        EXPECT_EQ(income.granter().GetCurrencyMultiplier(), static_cast<float>(multiplier));
    }
}

TEST(CurrencyGranter, EveryTopLevelMergeAddsABaseRateSharedAmongTheTopLevelAnimals)
{
    // Four levels make level 3 the top one, with a base rate of 27.
    IncomeWorld income({.levels = 4});
    income.boosts.multiplier = 2;
    income.w.saveManager.playerData.MaxLevelMerges = 3;
    income.w.Load({{0, T(3)}, {1, T(3)}, {2, T(0)}});
    ASSERT_EQ(income.w.board->MaxAnimalCount(), 2);
    // Each top-level animal: 27 x 2 x (3 + 2) / 2.
    EXPECT_FLOAT_EQ(income.granter().GetGenRate(income.w.TileAt(0), 2.0f), 135.0f);
    // The level 0 animal gets no share of the merges and adds only 1 x 2, for a total of 272.
    EXPECT_FLOAT_EQ(income.granter().GetCurrencyPerSecond(), 135.0f * 2.0f + 2.0f);
}

TEST(CurrencyGranter, EachSecondPaysTheBoardStampsTheExitTimeAndAsksForASaveEvenWhenItEarnsNothing)
{
    IncomeWorld income;
    income.w.harness->SetWallClock(Engine::DateTime(2024, 7, 1, 8, 0, 0, Engine::DateTimeKind::Local));
    std::vector<float> paid;
    Engine::ScopedConnection payments =
        income.granter().OnCoinRateUpdated().Add([&](float a) { paid.push_back(a); });
    // Taken as a baseline, because building the scene may already have asked for saves.
    const int requestsBefore = income.w.saveManager.saveRequests;

    income.w.harness->StepSeconds(3.1);
    // An empty board still raises the event with zero each second, and the wallet is called with
    // zero too.
    EXPECT_THAT(paid, ElementsAre(0.0f, 0.0f, 0.0f));
    EXPECT_THAT(income.w.wallet.coins, ElementsAre(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(income.w.saveManager.saveRequests - requestsBefore, 3);
    // The last stamp is from the payment at 3 seconds and the clock stands at about 3.1, so the
    // gap has to be under one payment interval.
    const double sinceStamp =
        (Engine::DateTime::Now() - income.w.saveManager.playerData.LastExitTime).TotalSeconds();
    EXPECT_GE(sinceStamp, 0.0);
    EXPECT_LT(sinceStamp, 1.0);

    income.w.Load({{0, T(2)}, {1, T(1)}});
    paid.clear();
    income.w.harness->StepSeconds(2.0);
    // Levels 2 and 1 earn 9 + 3 = 12 a second, and two payments fall within these two seconds.
    EXPECT_THAT(paid, ElementsAre(12.0f, 12.0f));
}

TEST(CurrencyGranter, AFailedPaymentIsLoggedAndTheNextSecondPaysAgain)
{
    IncomeWorld income;
    income.w.Load({{0, T(1)}});
    // Makes the first AddCoins call throw; the calls after it succeed.
    income.w.wallet.failingCoins = 1;
    std::vector<float> paid;
    Engine::ScopedConnection payments =
        income.granter().OnCoinRateUpdated().Add([&](float a) { paid.push_back(a); });

    income.w.harness->StepSeconds(3.1);
    EXPECT_THAT(income.w.harness->Messages(Engine::LogType::Exception),
                ElementsAre("std::runtime_error: the wallet failed"));
    // Three payments were due and the first failed, so two remain. The lost 3 hearts are not made
    // up later, and the failed second raises no event.
    EXPECT_THAT(paid, ElementsAre(3.0f, 3.0f));
    EXPECT_THAT(income.w.wallet.coins, ElementsAre(3.0f, 3.0f));
}

// Follows one pulse from its first appearance to the next one. The expected label is the base rate
// of 10 times the boost of 2.
TEST(CurrencyGranter, APulseShowsOverAHatchedAnimalOncePerIntervalWithItsRateAndNoneOverANewAnimal)
{
    IncomeWorld income;
    income.boosts.multiplier = 2;
    income.w.animalSet->Animals[0].CurrencyModifier = 10.0f; // a base rate of 10
    income.w.Load({{0, T(0)}, {1, T(1, C::NewAnimal)}});
    AnimalTile& animal = income.w.TileAt(0);
    AnimalTile& wrapped = income.w.TileAt(1);
    // Tiles stagger their first pulse; these count as having pulsed at game time 0.
    animal.LastCurrencyPulse = 0.0f;
    wrapped.LastCurrencyPulse = 0.0f;

    // A payment a second; the first one more than the interval after game time 0 comes at 6 s.
    income.w.harness->StepSeconds(5.5);
    EXPECT_EQ(income.pulses().ActiveCount(), 0u);
    income.w.harness->StepSeconds(1.0);
    EXPECT_THAT(income.PulseLabels(), ElementsAre("20.0")); // abbreviated with one decimal
    const float firstPulse = animal.LastCurrencyPulse;
    EXPECT_GT(firstPulse, 5.0f);
    // The wrapped animal's stamp is untouched because a NewAnimal tile never reaches SpawnHearts.
    EXPECT_EQ(wrapped.LastCurrencyPulse, 0.0f);

    // It follows its animal, and goes back to the pool once its burst has died away.
    animal.transform().SetPosition({55.0f, 66.0f, 0.0f});
    // One frame lets the pulse catch up with its moved parent.
    income.w.harness->Step();
    EXPECT_EQ(income.w.harness->runtime()
                  .scenes()
                  .FindObjectsOfType<HeartParticles>()
                  .at(0)
                  ->transform()
                  .position(),
              Engine::Vector3(55.0f, 66.0f, 0.0f));
    income.w.harness->StepSeconds(3.0);
    EXPECT_EQ(income.pulses().ActiveCount(), 0u);
    // About 9.5 seconds have passed, only some 3.5 since the pulse at 6, so the payments in
    // between spawned nothing.
    EXPECT_EQ(animal.LastCurrencyPulse, firstPulse); // no second pulse within the interval
    // This passes the point more than five seconds after the first pulse, where a second one is
    // due.
    income.w.harness->StepSeconds(3.0);
    EXPECT_GT(animal.LastCurrencyPulse, firstPulse + 5.0f);
}

// Both animals become due at the payment at 6 seconds, but the pool holds one pulse. The first
// takes it, and the spawn for the second throws and is logged.
TEST(CurrencyGranter, APulseThatCannotBeShownIsLoggedAndTheAnimalStillEarns)
{
    IncomeWorld income({.pulses = 1});
    income.w.Load({{0, T(1)}, {1, T(2)}});
    income.w.TileAt(0).LastCurrencyPulse = 0.0f;
    income.w.TileAt(1).LastCurrencyPulse = 0.0f;
    std::vector<float> paid;
    Engine::ScopedConnection payments =
        income.granter().OnCoinRateUpdated().Add([&](float a) { paid.push_back(a); });

    income.w.harness->StepSeconds(6.1);
    EXPECT_EQ(income.pulses().ActiveCount(), 1u);
    EXPECT_EQ(income.w.harness->Messages(Engine::LogType::Exception).size(), 1u); // the pool is full
    // Each animal's income is still in the sum: 3 + 9 = 12, also in the second when the spawn
    // failed.
    EXPECT_THAT(paid, Each(12.0f));
    // Each would also pass on an empty list, so the number of payments is checked separately.
    EXPECT_EQ(paid.size(), 6u);
}

// The board is empty, so its payments add zero and the wallet total comes from the bonuses alone.
TEST(CurrencyGranter, PendingBonusHeartsArePaidOverTwoAndAHalfSecondsRestartingWithEachBonus)
{
    IncomeWorld income;
    income.granter().AddCoinsPending(100.0f);
    income.w.harness->StepSeconds(1.0);
    EXPECT_NEAR(income.w.wallet.CoinTotal(), 40.0f, 0.01f);
    EXPECT_NEAR(income.granter().CoinsPending(), 60.0f, 0.01f);

    income.granter().AddCoinsPending(100.0f); // 160 left, at 64 a second
    income.w.harness->StepSeconds(1.0);
    EXPECT_NEAR(income.w.wallet.CoinTotal(), 104.0f, 0.01f);
    // After 104 hearts, 96 are left at 64 a second, which takes 1.5 seconds; two seconds are
    // enough to finish.
    income.w.harness->StepSeconds(2.0);
    EXPECT_NEAR(income.w.wallet.CoinTotal(), 200.0f, 0.01f);
    // Compared exactly, unlike the paid totals, because the last step writes zero and does not
    // depend on summed fractions.
    EXPECT_EQ(income.granter().CoinsPending(), 0.0f);
}

TEST(NoOpCurrencyGranter, EarnsNothingAndNeverPays)
{
    NoOpCurrencyGranter granter;
    int payments = 0;
    Engine::ScopedConnection connection = granter.OnCoinRateUpdated().Add([&](float) { ++payments; });
    EXPECT_EQ(granter.GetCurrencyPerSecond(), 0.0f);
    // The multiplier is zero here too, not the neutral 1.
    EXPECT_EQ(granter.GetCurrencyMultiplier(), 0.0f);
    EXPECT_EQ(payments, 0);
}

} // namespace
} // namespace Zoravel::Game::Tests
