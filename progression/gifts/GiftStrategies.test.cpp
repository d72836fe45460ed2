/*
 * Checks the two sets of gift rules and the selector that picks between them. The fixture builds
 * both sets on shared save data, game data, remote settings and a scripted random source; each
 * test changes those inputs and then asks the rules again. That works only because the rules read
 * their inputs at every question, so the objects are built once and not again for each case.
 * Scripted draws let the tests hit the chances exactly and count how many numbers were used.
 */
#include "core/data/GameData.h"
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
#include <set>

namespace Zoravel::Gifts
{
namespace
{

using Game::ContainerType;
using Product = Kestrix::Data::PurchaseData::Id;

// Starts with the tutorial far enough along for gifts to appear and with no products owned, so a
// test states just what differs.
class GiftRules : public ::testing::Test
{
protected:
    GiftRules()
    {
        harness.RegisterScene("Run", 0, [](Engine::Scene&) {});
        harness.LoadScene("Run");
        remote = std::make_unique<Kestrix::Testing::TestRemoteSettings>(harness);
        // The earlier rules sit at index 0 and the default ones at 1; Rules relies on these
        // positions.
        rules[0] = std::make_unique<EarlierGiftStrategy>(saves, gameData, remote->settings(), random);
        rules[1] = std::make_unique<DefaultGiftStrategy>(saves, gameData, remote->settings(), random);
        // As the world scene binds them: the earlier rules first.
        selector = std::make_unique<GiftStrategySelector>(
            remote->settings(), std::vector<IGiftStrategy*>{rules[0].get(), rules[1].get()});
        // Progress 6 passes the tutorial gate, while 5 still blocks gifts in the spawn test.
        saves.playerData.TutorialProgress = 6;
    }

    IGiftStrategy& Rules(GiftStrategy type) { return type == GiftStrategy::Earlier ? *rules[0] : *rules[1]; }

    // Adds to what is already owned, so a test that needs a fresh start has to clear the purchases
    // first.
    void Own(const std::set<Product>& products)
    {
        for (Product product : products)
            saves.settings.MarkAsPurchased(product);
    }

    // Members are destroyed in reverse order: the selector goes before the rules it points to, and
    // the rules before the saves, data and random source they were given. Keep that order when
    // adding one.
    Engine::Testing::Harness harness;
    std::unique_ptr<Kestrix::Testing::TestRemoteSettings> remote;
    Kestrix::Testing::RecordingSaveManager saves;
    Data::GameData gameData;
    Engine::Testing::ScriptedRandomSource random;
    std::unique_ptr<IGiftStrategy> rules[2];
    std::unique_ptr<GiftStrategySelector> selector;
};

// Lowest and highest are checked separately because they can cross: at unlock level 3 the default
// rules give 2 and 0.
TEST_F(GiftRules, LowestLevelAndUpgradeCapFollowTheRulesAndTheCaps)
{
    struct Case
    {
        GiftStrategy rules;
        ContainerType type;
        int maxUnlockLevel;
        int lowest;
        int highest;
    };
    // Where the unlock level is high enough the cap is that level less the type's setting plus 1:
    // for a gift 10 - 4 + 1 = 7, for a special delivery 10 - 3 + 1 = 8. The earlier rules don't go
    // below 2, so unlock levels 3, 4 and 5 share that cap, and 6 is the first to give 3.
    const Case cases[] = {
        {GiftStrategy::Default, ContainerType::Gift, 10, 2, 7},
        {GiftStrategy::Default, ContainerType::Gift, 3, 2, 0},
        {GiftStrategy::Default, ContainerType::Gift, 2, 2, 0}, // 2 - 4 + 1 < 0, then 2 - 2
        {GiftStrategy::Default, ContainerType::Gift, 1, 2, 0},
        {GiftStrategy::Default, ContainerType::SpecialDelivery, 10, 2, 8},
        {GiftStrategy::Earlier, ContainerType::Gift, 3, 1, 2},
        {GiftStrategy::Earlier, ContainerType::Gift, 4, 1, 2},
        {GiftStrategy::Earlier, ContainerType::Gift, 5, 1, 2},
        {GiftStrategy::Earlier, ContainerType::Gift, 6, 1, 3},
        {GiftStrategy::Earlier, ContainerType::Gift, 10, 1, 7},
        {GiftStrategy::Earlier, ContainerType::SpecialDelivery, 5, 1, 3},
        {GiftStrategy::Earlier, ContainerType::Egg, 5, 1, 2}, // any other type: the basket cap
    };
    for (const Case& c : cases)
    {
        saves.playerData.MaxUnlockLevel = c.maxUnlockLevel;
        IGiftStrategy& rules = Rules(c.rules);
        EXPECT_EQ(rules.LowestPossible(), c.lowest)
            << Engine::EnumToString(c.rules) << " " << c.maxUnlockLevel;
        EXPECT_EQ(rules.GetMaxUpgradeType(c.type), c.highest)
            << Engine::EnumToString(c.rules) << " " << Engine::EnumToString(c.type) << " "
            << c.maxUnlockLevel;
    }
    EXPECT_EQ(random.drawn(), 0u) << "the caps draw nothing";

    // Changed after the rules were built, to show that they pick up new values: 10 - 2 + 1 = 9 and
    // 10 - 1 + 1 = 10.
    remote->SetAndActivate({{"GiftBasketCap", "2"}, {"SpecialDeliveryCap", "1"}});
    saves.playerData.MaxUnlockLevel = 10;
    EXPECT_EQ(Rules(GiftStrategy::Default).GetMaxUpgradeType(ContainerType::Gift), 9);
    EXPECT_EQ(Rules(GiftStrategy::Default).GetMaxUpgradeType(ContainerType::SpecialDelivery), 10);
}

TEST_F(GiftRules, TheLowestLevelRisesWithTheBundleUpgrades)
{
    // The second bundle lifts the default lowest from 2 to 4 and the earlier one from 1 to 3.
    Own({Product::BetterBundle2});
    EXPECT_EQ(Rules(GiftStrategy::Default).LowestPossible(), 4);
    EXPECT_EQ(Rules(GiftStrategy::Earlier).LowestPossible(), 3);
    // The second bundle is still owned here, so 6 shows that the higher bundle counts and that the
    // two aren't added up.
    Own({Product::BetterBundle4});
    EXPECT_EQ(Rules(GiftStrategy::Default).LowestPossible(), 6);
}

// A draw of 0.0 would win against the chance, so the cases that use it and still expect no gift
// prove that a gate refused, not luck.
TEST_F(GiftRules, SpawnGatesDrawOnceAtEveryQuestion)
{
    remote->SetAndActivate({{"GiftUnlockChance", "0.5"}});
    struct Case
    {
        GiftStrategy rules;
        int maxUnlockLevel;
        int tutorialProgress;
        std::set<Product> products;
        double draw;
        bool gift;
    };
    // The default rules open at unlock level 7. The earlier ones open at 4, but owning the first
    // bundle moves them to 7 as well, which is why level 6 with the bundle is refused.
    const Case cases[] = {
        {GiftStrategy::Default, 7, 6, {}, 0.5, true}, // the chance equal to the draw wins
        {GiftStrategy::Default, 7, 6, {}, 0.51, false},
        {GiftStrategy::Default, 6, 6, {}, 0.0, false},
        {GiftStrategy::Default, 10, 5, {}, 0.0, false}, // tutorial still running
        {GiftStrategy::Default, 7, 6, {Product::BetterBundle1}, 0.0, true},
        {GiftStrategy::Earlier, 4, 6, {}, 0.5, true},
        {GiftStrategy::Earlier, 3, 6, {}, 0.0, false}, // below GiftUnlockLevel 4
        {GiftStrategy::Earlier, 4, 6, {}, 0.51, false},
        {GiftStrategy::Earlier, 4, 5, {}, 0.0, false},
        {GiftStrategy::Earlier, 6, 6, {Product::BetterBundle1}, 0.0, false},
        {GiftStrategy::Earlier, 7, 6, {Product::BetterBundle1}, 0.0, true},
        {GiftStrategy::Earlier, 7, 6, {Product::BetterBundle1}, 0.6, false},
    };
    for (const Case& c : cases)
    {
        // Purchases would otherwise carry over from the case before.
        saves.settings.PurchaseStatus.clear();
        Own(c.products);
        saves.playerData.MaxUnlockLevel = c.maxUnlockLevel;
        saves.playerData.TutorialProgress = c.tutorialProgress;
        random.Add({c.draw});
        // Even a refused question has to use exactly one number, so the sequence of later draws
        // doesn't depend on which gate said no.
        const std::size_t before = random.drawn();
        EXPECT_EQ(Rules(c.rules).ShouldSpawnGift(), c.gift)
            << Engine::EnumToString(c.rules) << " level " << c.maxUnlockLevel << " draw " << c.draw;
        EXPECT_EQ(random.drawn(), before + 1);
    }
}

TEST_F(GiftRules, GiftChanceComesFromTheBestGiftUpgradeThenTheRemoteValue)
{
    // Two distinct values, both away from the remote chance, so the winning draw shows which
    // source was used.
    gameData.MoreGiftUnlockChance1 = 0.3f;
    gameData.MoreGiftUnlockChance2 = 0.6f;
    // Well above the unlock gate, which leaves the chance alone to decide.
    saves.playerData.MaxUnlockLevel = 10;
    struct Case
    {
        std::set<Product> bought;
        bool trialMoreGifts;
        double draw;
        bool gift;
    };
    // Each source is tested with a draw equal to its chance and, for bought upgrades and the
    // remote value, one just above. Owning both upgrades uses 0.6, not 0.3, and with neither the
    // remote value of 0.15 applies.
    const Case cases[] = {
        {{Product::MoreGifts, Product::MoreGifts2}, false, 0.6, true},
        {{Product::MoreGifts, Product::MoreGifts2}, false, 0.61, false},
        {{Product::MoreGifts}, false, 0.3, true},
        {{Product::MoreGifts}, false, 0.31, false},
        {{}, true, 0.3, true}, // a running trial counts as active
        {{}, false, 0.15, true},
        {{}, false, 0.16, false},
    };
    for (const Case& c : cases)
    {
        saves.settings.PurchaseStatus.clear();
        // The trial lasts an hour, so without this it would still be running in the last two
        // cases, and their draw of 0.16 would win against 0.3.
        saves.settings.ActiveUpgradeTrialEndTimes.clear();
        Own(c.bought);
        if (c.trialMoreGifts)
            saves.settings.TrialUpgrade(Product::MoreGifts, Engine::DateTime::Now().AddHours(1));
        random.Add({c.draw});
        EXPECT_EQ(Rules(GiftStrategy::Default).ShouldSpawnGift(), c.gift) << "draw " << c.draw;
    }
}

TEST_F(GiftRules, SelectFollowsTheRemoteTextAndFallsBackToTheDefaultRules)
{
    // Asked before a strategy is set, so this is the answer without any remote text.
    EXPECT_EQ(selector->Select().HandlesType(), GiftStrategy::Default);
    struct Case
    {
        const char* setting;
        GiftStrategy selected;
        bool logged;
    };
    // Names must match in case, and a number is accepted if it stands for a known strategy: "1"
    // selects the earlier rules, while "7" falls back and is logged.
    const Case cases[] = {
        {"Earlier", GiftStrategy::Earlier, false}, {"earlier", GiftStrategy::Default, true},
        {"Foo", GiftStrategy::Default, true},      {"7", GiftStrategy::Default, true},
        {"1", GiftStrategy::Earlier, false},       {"Default", GiftStrategy::Default, false},
    };
    for (const Case& c : cases)
    {
        remote->SetAndActivate({{"GiftStrategy", c.setting}});
        // Clears the message of the case before, so the comparison below sees one setting's
        // errors.
        harness.ClearLogs();
        EXPECT_EQ(selector->Select().HandlesType(), c.selected) << c.setting;
        // Asked a second time on purpose: a bad value must still give the default rules but must
        // not log again.
        EXPECT_EQ(selector->Select().HandlesType(), c.selected) << c.setting;
        const auto errors = harness.Messages(Engine::LogType::Error);
        if (c.logged)
            EXPECT_EQ(errors, (std::vector<std::string>{
                                  std::string("Could not find a gift strategy for setting: ") + c.setting}))
                << "once per bad value";
        else
            EXPECT_TRUE(errors.empty()) << c.setting;
    }
}

} // namespace
} // namespace Zoravel::Gifts
