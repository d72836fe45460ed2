/*
 * Steps a test world through butterfly waves and checks their intervals, conditions, flight and
 * offers, and what catching a fairy does. Where exact draws matter, OwnSpawner replaces the
 * scene's spawner with one fed by a ScriptedRandom, whose queue must hold values in the order the
 * spawner asks for them. The wave tests set levels, flags and queued draws after creating that
 * spawner but before the first step, because its first interval is drawn during stepping.
 */
#include "board/butterflies/ButterflyFixture.test.h"

#include "platform/runtime/IRandomSource.h"

#include <gtest/gtest.h>

#include <deque>

namespace Zoravel::Game::Tests
{
namespace
{

using Animation::Butterfly;

constexpr const char* HeartsOffer = "TYPE:Hearts,MIN:5,MAX:15,CHANCE:1";

// Draws what the test queued, in order; [0, 1] draws fall back to 0.5 and ranges to their
// minimum once the queue is empty.
class ScriptedRandom final : public Engine::IRandomSource
{
public:
    std::deque<float> values;
    double NextDouble() override { return Take(0.5f); }
    float Range(float min, float max) override { return Take(min == 0.0f && max == 1.0f ? 0.5f : min); }
    // Equal bounds give the maximum, so a count range of 1 to 1 yields one butterfly. A queued
    // value is cut to a whole number and not clamped to the range, so tests must queue values that
    // fit.
    int Range(int min, int max) override { return static_cast<int>(Take(static_cast<float>(min < max ? min : max))); }

private:
    // All three kinds of draw share this one queue, so a draw a test forgets shifts every later
    // value to the wrong call.
    float Take(float fallback)
    {
        if (values.empty())
            return fallback;
        const float value = values.front();
        values.pop_front();
        return value;
    }
};

int Butterflies(ButterflyWorld& w)
{
    return static_cast<int>(
        w.harness().runtime().scenes().activeScene().FindComponents<Butterfly>().size());
}

// A spawner of its own over the world's services, drawing from the given source, in place of the
// scene's (whose first wave was timed before the test's remote values were active).
ButterflySpawner& OwnSpawner(ButterflyWorld& w, Engine::IRandomSource& random)
{
    // Left in place, the scene's spawner could add butterflies of its own to the counts.
    Engine::Destroy(w.spawner->gameObject());
    Di::Container& c = w.container();
    Engine::GameObject& object = w.harness().activeScene().CreateGameObject("OwnSpawner");
    // The height of 150 is the base for the start height checked in the flight test.
    object.transform().SetPosition({620.0f, 150.0f, 0.0f});
    auto& spawner = object.AddComponent<ButterflySpawner>();
    // Only the random source differs from the scene's wiring. The other services are the
    // container's, so what a test sets on the world reaches this spawner.
    spawner.Construct({c.Resolve<Kestrix::Analytics::IAnalyticsProvider>(), c.Resolve<Kestrix::Util::IServerSettings>(),
                       c.Resolve<TileSpawner>(), c.Resolve<FreeCurrency>(), c.Resolve<Butterfly::Factory>(),
                       c.Resolve<IButterflyBonusData>(), c.Resolve<IExperienceTracker>(), random});
    return spawner;
}

// The remote defaults "30,45,60" and "60,90,120": each index draws a whole number of seconds from
// its minimum up to below its maximum, and an index past the lists uses the first entries.
TEST(ButterflyWaves, WaveIntervalsFollowTheRemoteListsByTheButterfliesSpawned)
{
    ButterflyWorld w;
    struct Case
    {
        int index;
        int minimum;
        int maximum;
    };
    // Indexes 3 and 7 lie past the three entries of each list and so expect the same range as
    // index 0.
    const Case cases[] = {{0, 30, 60}, {1, 45, 90}, {2, 60, 120}, {3, 30, 60}, {7, 30, 60}};
    for (const Case& c : cases)
    {
        w.data().SetButterfliesSpawned(c.index);
        // Both start values lie outside every tested range, so the first draw replaces them.
        int lowest = 1000;
        int highest = 0;
        // The widest range holds 60 values, so even draws would hit each of them more than six
        // times on average, enough to expect both ends to turn up.
        for (int draw = 0; draw < 400; ++draw)
        {
            const int seconds = w.spawner->NextWaveInterval();
            lowest = std::min(lowest, seconds);
            highest = std::max(highest, seconds);
        }
        EXPECT_EQ(lowest, c.minimum) << "index " << c.index;
        // The maximum itself is never drawn: 60 gives a highest value of 59.
        EXPECT_EQ(highest, c.maximum - 1) << "index " << c.index;
    }
    EXPECT_FALSE(w.harness().Messages(Engine::LogType::Log).empty());
}

TEST(ButterflyWaves, BadRemoteListsGiveThirtySecondsAndAShortMaximumListFallsBackToTheFirstEntries)
{
    {
        ButterflyWorld w(ButterflyWorld::Remote{{"ButterflyWaveIntervalMinSeconds", "30,x"}});
        // Index 1 asks for the entry that is not a number.
        w.data().SetButterfliesSpawned(1);
        EXPECT_EQ(w.spawner->NextWaveInterval(), 30);
    }
    ButterflyWorld w(ButterflyWorld::Remote{{"ButterflyWaveIntervalMinSeconds", "10,20,30"}, {"ButterflyWaveIntervalMaxSeconds", "11"}});
    // Index 2 has a minimum of 30 but no maximum, so both ends come from the first entries. The
    // range 10 to 11 excludes its end and leaves only 10.
    w.data().SetButterfliesSpawned(2);
    EXPECT_EQ(w.spawner->NextWaveInterval(), 10) << "index 2 lies past the maximum list";
}

// Waves fly only with the switch on, above level 1, and neither during a frenzy nor while its
// bonus waits; the timer fires and re-arms either way.
TEST(ButterflyWaves, WavesFlyOnlyWhenSwitchedOnAboveLevelOneAndOutsideTheFrenzy)
{
    struct Case
    {
        const char* name;
        bool enabled;
        int level;
        bool active;
        bool pending;
        bool flies;
    };
    // Each of the first four cases changes one condition of the open case, so a failure points to
    // a single check.
    const Case cases[] = {
        {"switched off", false, 5, false, false, false},
        {"level 1", true, 1, false, false, false},
        {"frenzy running", true, 5, true, false, false},
        {"bonus waiting", true, 5, false, true, false},
        {"open", true, 5, false, false, true},
    };
    for (const Case& c : cases)
    {
        ButterflyWorld w(ButterflyWorld::Remote{{"ButterflyBonusEnabled", c.enabled ? "true" : "false"},
                          {"ButterflyWaveIntervalMinSeconds", "2"},
                          {"ButterflyWaveIntervalMaxSeconds", "2"}});
        ScriptedRandom random;
        ButterflySpawner& spawner = OwnSpawner(w, random);
        w.celebrations().experience.level = c.level;
        w.data().SetIsBonusActive(c.active);
        w.data().SetIsAwardPending(c.pending);
        // Two and a half seconds pass the first wave at 2 but not the second at 4, so at most one
        // butterfly can have flown.
        w.harness().StepSeconds(2.5);
        EXPECT_EQ(Butterflies(w), c.flies ? 1 : 0) << c.name;
        EXPECT_EQ(w.data().ButterfliesSpawned(), c.flies ? 1 : 0) << c.name;
        EXPECT_EQ(w.Design("BonusButterflySpawned").size(), c.flies ? 1u : 0u) << c.name;
        EXPECT_TRUE(spawner.WaveTimerRunning()) << c.name << ": re-armed";
        // Re-armed to 2 with about half a second gone, the timer holds about 1.5. One that was not
        // re-armed would stand at zero or below.
        EXPECT_GT(spawner.WaveTimeRemaining(), 1.0f) << c.name;
    }
}

TEST(ButterflyWaves, AButterflyFliesLeftFromTheSpreadBandAndGoesPastTheEdge)
{
    ButterflyWorld w(ButterflyWorld::Remote{{"ButterflyBonusEnabled", "true"},
                      {"ButterflyWaveIntervalMinSeconds", "1"},
                      {"ButterflyWaveIntervalMaxSeconds", "1"}});
    ScriptedRandom random;
    w.celebrations().experience.level = 3;
    ButterflySpawner& spawner = OwnSpawner(w, random);
    spawner.SpreadDistance = 100.0f;
    // The interval, the count, the chance (no offers configured: not drawn), the speed, r.
    random.values = {1.0f, 1.0f, 150.0f, 20.0f};
    // Just past the one-second interval, so the butterfly is still close to where it started.
    w.harness().StepSeconds(1.05);
    std::vector<Butterfly*> flying = w.harness().runtime().scenes().activeScene().FindComponents<Butterfly>();
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(w.data().ButterfliesSpawned(), 1);
    Butterfly& butterfly = *flying.front();
    EXPECT_EQ(butterfly.type(), Butterfly::Type::Butterfly);
    EXPECT_EQ(butterfly.Velocity, Engine::Vector3(-150.0f, 0.0f, 0.0f));
    EXPECT_FALSE(butterfly.Hover);
    const Engine::Vector3 start = butterfly.transform().position();
    // The band's top is 150 + 100, and the queued r of 20 lowers the start to 230.
    EXPECT_NEAR(start.y, 150.0f + 100.0f - 20.0f, 3.0f);
    EXPECT_EQ(start.z, -1.0f);
    w.harness().StepSeconds(2.0);
    // Two seconds at 150 units per second make 300 units to the left.
    EXPECT_NEAR(butterfly.transform().position().x, start.x - 300.0f, 5.0f);
    EXPECT_NEAR(butterfly.transform().position().y, start.y, 1e-3f) << "no bob without hover";
    // Later waves add more butterflies, so this one is followed by itself. The Ref also tells when
    // it has been destroyed, after which the plain reference must not be used.
    const Engine::Ref<Butterfly> ref(butterfly);
    float lastX = 0.0f;
    ASSERT_TRUE(w.harness().StepUntil(
        [&]
        {
            // Stored only while the butterfly lives, so lastX ends as the last position seen
            // before its removal.
            if (ref)
                lastX = ref->transform().position().x;
            return !ref;
        },
        2000));
    // Its last frame's step of 2.5 units took it to the edge.
    EXPECT_GT(lastX, Butterfly::xPosDestroy);
    EXPECT_LE(lastX, Butterfly::xPosDestroy + 2.5f);
}

// With offers configured, the next butterfly is a fairy exactly when the draw is at most the
// remote chance and no busy-bee offer waits or stands on the board.
TEST(ButterflyWaves, TheNextButterflyIsAFairyAtTheChanceBoundaryAndABusyBeeWhenSwitched)
{
    ButterflyWorld w(ButterflyWorld::Remote{{"FreeCurrencyBonusEnabled", "true"},
                      {"FreeCurrencyBonusConfig", HeartsOffer},
                      {"FreeCurrencyBonusChance", "0.25"}});
    ScriptedRandom random;
    ButterflySpawner& spawner = OwnSpawner(w, random);
    // The draw equals the chance of 0.25, which still counts. The next one, 0.2501, is just above
    // it and does not.
    random.values = {0.25f};
    EXPECT_EQ(spawner.NextButterfly(), Butterfly::Type::FreeCurrency);
    EXPECT_NE(w.container().Resolve<FreeCurrency>().CurrentOffer(), nullptr);
    random.values = {0.2501f};
    EXPECT_EQ(spawner.NextButterfly(), Butterfly::Type::Butterfly);

    w.tileSpawner().NextBundleOverride(w.container().Resolve<FreeCurrency>().CurrentOffer());
    // A draw of 0 would pass the chance, so an ordinary butterfly here can only come from the
    // waiting offer.
    random.values = {0.0f};
    EXPECT_EQ(spawner.NextButterfly(), Butterfly::Type::Butterfly) << "an offer already waits";
    EXPECT_EQ(random.values.size(), 1u) << "so nothing is drawn";

    ButterflyWorld busy(ButterflyWorld::Remote{{"ButterflyBonusEnabled", "true"},
                         {"BusyBeeBundles", "true"},
                         {"FreeCurrencyBonusEnabled", "true"},
                         {"FreeCurrencyBonusConfig", HeartsOffer},
                         {"FreeCurrencyBonusChance", "1"},
                         {"ButterflyWaveIntervalMinSeconds", "1"},
                         {"ButterflyWaveIntervalMaxSeconds", "1"}});
    // With nothing queued, the count falls back to 1 and the chance draw to 0.5, which a chance of
    // 1 accepts.
    ScriptedRandom busyRandom;
    OwnSpawner(busy, busyRandom);
    // Level 2 is the lowest at which waves fly.
    busy.celebrations().experience.level = 2;
    // Half a second past the first wave and before the second, so one offer at most can be queued.
    busy.harness().StepSeconds(1.5);
    EXPECT_EQ(busy.tileSpawner().QueuedOffers(), 1u) << "the offer comes as the next bundle";
    EXPECT_EQ(Butterflies(busy), 0);
    EXPECT_EQ(busy.data().ButterfliesSpawned(), 0) << "so the next interval is not lengthened";
}

TEST(ButterflyWaves, CatchingAFairyShowsItsOfferAndRemovesIt)
{
    ButterflyWorld w(ButterflyWorld::Remote{{"FreeCurrencyBonusEnabled", "true"}, {"FreeCurrencyBonusConfig", HeartsOffer}});
    FreeCurrency& offers = w.container().Resolve<FreeCurrency>();
    // This makes an offer current before it is handed to the fairy and compared with the one
    // shown.
    offers.NextAward();
    Butterfly& fairy = w.NewButterfly(Butterfly::Type::FreeCurrency);
    fairy.SetData(offers.CurrentOffer());
    const Engine::Ref<Butterfly> ref(fairy);
    fairy.Caught();
    // The removal is checked after a further step, not straight after the catch.
    w.harness().Step();
    EXPECT_FALSE(ref);
    ASSERT_EQ(w.offerView.shown.size(), 1u);
    EXPECT_EQ(w.offerView.shown.front(), offers.CurrentOffer());
    EXPECT_EQ(w.data().ButterfliesCaught(), 0) << "a fairy does not count toward the frenzy";
}

} // namespace
} // namespace Zoravel::Game::Tests
