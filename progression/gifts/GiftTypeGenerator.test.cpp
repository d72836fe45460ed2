/*
 * Checks the level generator together with real gift rules and a real selector, while the test
 * controls remote settings, save data and random draws. The fixture wires them to one scripted
 * random source, and a weighted question takes two values from it: first the progress draw, then
 * the level draw. Tests therefore queue pairs before asking. A changed save or setting acts at the
 * next question, because the generator reads them anew.
 */
#include "progression/gifts/GiftTypeGenerator.h"

#include "core/data/GameData.h"
#include "core/data/worlds/AnimalSet.h"
#include "core/save/PlayerSettings.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/testing/TestRemoteSettings.h"
#include "platform/engine/Scene.h"
#include "platform/testing/Harness.h"
#include "platform/testing/ScriptedRandomSource.h"
#include "progression/gifts/DefaultGiftStrategy.h"
#include "progression/gifts/EarlierGiftStrategy.h"
#include "progression/gifts/GiftStrategySelector.h"

#include <gtest/gtest.h>

#include <memory>

namespace Zoravel::Gifts
{
namespace
{

using Game::ContainerType;
using Product = Kestrix::Data::PurchaseData::Id;

class GiftLevels : public ::testing::Test
{
protected:
    GiftLevels()
    {
        harness.RegisterScene("Run", 0, [](Engine::Scene&) {});
        harness.LoadScene("Run");
        remote = std::make_unique<Kestrix::Testing::TestRemoteSettings>(harness);
        earlier = std::make_unique<EarlierGiftStrategy>(saves, gameData, remote->settings(), random);
        standard = std::make_unique<DefaultGiftStrategy>(saves, gameData, remote->settings(), random);
        // One of the two has to answer for the default type, or the selector's constructor throws.
        selector = std::make_unique<GiftStrategySelector>(
            remote->settings(), std::vector<IGiftStrategy*>{earlier.get(), standard.get()});
        generator =
            std::make_unique<GiftTypeGenerator>(remote->settings(), saves, animals, *selector, random);
        // The set can be filled after the generator was built, as its size is read at each
        // weighted question. Twenty animals with unlock level 10 give a weighting start of 0.5.
        animals.Animals.resize(20);
        saves.playerData.MaxUnlockLevel = 10;
    }

    Engine::Testing::Harness harness;
    std::unique_ptr<Kestrix::Testing::TestRemoteSettings> remote;
    Kestrix::Testing::RecordingSaveManager saves;
    Data::GameData gameData;
    Data::AnimalSet animals;
    Engine::Testing::ScriptedRandomSource random;
    std::unique_ptr<IGiftStrategy> earlier;
    std::unique_ptr<IGiftStrategy> standard;
    std::unique_ptr<GiftStrategySelector> selector;
    std::unique_ptr<GiftTypeGenerator> generator;
};

TEST_F(GiftLevels, LevelsFallInsideTheWindowPulledByProgress)
{
    struct Case
    {
        const char* what;
        ContainerType type;
        int lowest;
        int highest;
        double progressDraw; // r1
        double levelDraw;    // r2
        int level;
    };
    // 10 of 20 animals unlocked: the weighting lies between 0.5 and 1.
    const Case cases[] = {
        {"both draws 1: the highest", ContainerType::Gift, 0, 12, 1.0, 1.0, 12},
        {"second draw 0: the window's start", ContainerType::Gift, 0, 12, 1.0, 0.0, 2},
        {"special deliveries have the narrower window", ContainerType::SpecialDelivery, 0, 12, 1.0, 0.0, 7},
        {"the lowest level bounds the window", ContainerType::Gift, 5, 12, 0.3, 0.0, 5},
        {"the weakest weighting halves the reach", ContainerType::Gift, 0, 10, 0.0, 1.0, 5},
        {"reversed bounds: at the lowest for 0", ContainerType::Gift, 6, 2, 1.0, 0.0, 6},
        {"reversed bounds: at the highest for 1", ContainerType::Gift, 6, 2, 1.0, 1.0, 2},
    };
    for (const Case& c : cases)
    {
        // The expected starts reveal the ranges: under a highest of 12, gifts start at 2 (range
        // 10) and deliveries at 7 (range 5). With the reversed bounds 6 and 2, low is 5.51 and the
        // far end 2.49, so a level draw of 1 walks down to 2.
        random.Add({c.progressDraw, c.levelDraw});
        EXPECT_EQ(generator->Generate(c.type, c.lowest, c.highest), c.level) << c.what;
    }
    // No leftovers: the cases together used up the two draws queued for each.
    EXPECT_EQ(random.left(), 0u);
}

TEST_F(GiftLevels, ExponentZeroSwitchesThePullOff)
{
    // The start becomes 1 - 19/20 = 0.05, so the level is -0.49 + 0.05 * 10.98, about 0.06, and
    // rounds to 0.
    saves.playerData.MaxUnlockLevel = 19;
    random.Add({0.0, 1.0});
    EXPECT_EQ(generator->Generate(ContainerType::Gift, 0, 10), 0)
        << "a twentieth of the reach: the pull is strong";
    remote->SetAndActivate({{"GiftWeightExponent", "0"}});
    // The same draws as before, but 0.05 to the power 0 is 1, so the level is 10.49 and rounds to
    // 10.
    random.Add({0.0, 1.0});
    EXPECT_EQ(generator->Generate(ContainerType::Gift, 0, 10), 10);
}

TEST_F(GiftLevels, TheShorterFormsAskTheGiftRules)
{
    // The default rules at MaxUnlockLevel 10: lowest 2, highest 7.
    random.Add({1.0, 1.0, 1.0, 0.0});
    // The first question takes 1 and 1 for the top of the window, the second 1 and 0 for its
    // start.
    EXPECT_EQ(generator->Generate(ContainerType::Gift), 7);
    EXPECT_EQ(generator->Generate(ContainerType::Gift), 2);
    random.Add({1.0, 0.0});
    EXPECT_EQ(generator->Generate(ContainerType::Gift, 6), 6);
}

TEST_F(GiftLevels, BestBasketsGivesTheCapOnlyWhileSwitchedOn)
{
    saves.settings.TrialUpgrade(Product::BestBaskets, Engine::DateTime::Now().AddHours(1));
    EXPECT_EQ(generator->Generate(ContainerType::Gift, 0, 3), 7) << "on trial and on: the rules' cap";
    EXPECT_EQ(random.drawn(), 0u);

    // The trial is ended first, so that the purchase alone makes the product active and the switch
    // is what turns the cap off.
    saves.settings.ActiveUpgradeTrialEndTimes.clear();
    saves.settings.MarkAsPurchased(Product::BestBaskets);
    saves.settings.BestBasketsEnabled = false;
    random.Add({1.0, 1.0});
    EXPECT_EQ(generator->Generate(ContainerType::Gift, 0, 3), 3) << "bought but off: the weighted rule";
}

TEST(GiftLevelRounding, HalvesGoToTheEvenNeighbour)
{
    // Values just beside a half go to the nearer integer, so ties alone follow the even rule.
    // Negative halves are included because rounding away from zero would turn -0.5 into -1.
    const std::pair<float, int> cases[] = {{2.5f, 2},   {3.5f, 4},  {0.5f, 0},  {-0.5f, 0},
                                           {-1.5f, -2}, {2.49f, 2}, {2.51f, 3}, {-0.49f, 0}};
    for (auto [value, rounded] : cases)
        EXPECT_EQ(GiftTypeGenerator::RoundHalfToEven(value), rounded) << value;
}

} // namespace
} // namespace Zoravel::Gifts
