/*
 * Drives the level-up report with fake saves, analytics and experience, then checks the events,
 * the cleared count and that no save was requested.
 */
#include "board/economy/IncrementalCurrencyEvent.h"

#include "board/grid/BoardFixture.test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Zoravel::Game::Tests
{
namespace
{

using Event = Kestrix::Analytics::FakeAnalyticsProvider::Event;

TEST(IncrementalCurrencyEvent, EachLevelUpReportsTheHeartsOfTheLevelAndStartsTheCountAgain)
{
    Kestrix::Testing::RecordingSaveManager saves;
    Kestrix::Analytics::FakeAnalyticsProvider analytics;
    RecordingExperience experience;
    IncrementalCurrencyEvent report(experience, saves, analytics);
    saves.settings.SetCurrentWorld(WorldId::World2);
    saves.playerData.MaxUnlockLevel = 4;
    saves.playerData.IncrementalGrindCurrency = 12.5f;

    // The signal says level 3, yet the event must read AnimalLevel 4, which shows that the value
    // comes from MaxUnlockLevel.
    experience.levelUp.Invoke(3);
    saves.playerData.IncrementalGrindCurrency = -0.75f; // a level in which more was spent than earned
    experience.levelUp.Invoke(4);

    EXPECT_THAT(analytics.events,
                ::testing::ElementsAre(
                    Event{"GrindCurrencyPerLevel", {{"AnimalLevel", "4"}, {"World", "World2"}, {"Amount", "12.5"}}},
                    Event{"GrindCurrencyPerLevel", {{"AnimalLevel", "4"}, {"World", "World2"}, {"Amount", "-0.75"}}}));
    // The second event reports -0.75 and not 11.75, so the first level-up had already cleared the
    // 12.5.
    EXPECT_EQ(saves.playerData.IncrementalGrindCurrency, 0.0f);
    EXPECT_EQ(saves.saveRequests, 0); // the award's own save carries the reset
}

} // namespace
} // namespace Zoravel::Game::Tests
