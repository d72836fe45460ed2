/*
 * Tests how a start, a level-up or a new animal leads to a stored badge, an analytics event and a
 * celebration. BadgeWorld puts a BadgeAwarder and an AwardBadgeCommand on one signal bus and one
 * save record. A test first sets the player's record, then calls Start or fires a signal, and at
 * the end compares what was stored and shown. Icons are told apart by object name, so an expected
 * celebration can be written as a string.
 */
#include "board/badges/IBadgeItemViewFactory.h"
#include "board/economy/ExperienceTracker.h"
#include "board/grid/SnapGrid.h"
#include "core/data/badges/BadgeDataSet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/testing/Harness.h"
#include "progression/accessories/AccessoryFixture.test.h"
#include "progression/badges/AwardBadgeCommand.h"
#include "progression/badges/BadgeAwarder.h"

#include <gtest/gtest.h>

namespace Zoravel::Badge
{
namespace
{

using Game::WorldId;

// Badge icons as plain objects named after their badge.
class NamedBadgeIcons final : public Views::IBadgeItemViewFactory
{
public:
    explicit NamedBadgeIcons(Engine::Testing::Harness& harness) : harness_(harness) {}
    Engine::GameObject& Create(const WorldBadge* badge) override
    {
        // A null badge is accepted and gets a name of its own. Otherwise world, type and tier are
        // joined, as in "World1-XPLevel-Tier3", the form the tests expect in a celebration's icon.
        const std::string name = badge == nullptr ? "EmptyBadge"
                                                  : Engine::EnumToString(badge->WorldId) + "-" +
                                                        Engine::EnumToString(badge->Type) + "-" +
                                                        Engine::EnumToString(badge->Tier);
        Engine::GameObject& icon = harness_.activeScene().CreateGameObject(name);
        // Kept in order of creation as plain pointers; the objects belong to the scene, not to
        // this list.
        made.push_back(&icon);
        return icon;
    }
    std::vector<Engine::GameObject*> made;

private:
    Engine::Testing::Harness& harness_;
};

// Five tiers of one world and type: experience levels or animals discovered at the given levels.
WorldBadgeData MakeBadge(WorldId world, WorldBadgeType type, std::vector<int> levels)
{
    WorldBadgeData data;
    data.WorldId = world;
    data.Type = type;
    data.NameToken = "BADGE_TEST";
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        WorldBadgeData::TierEntry tier;
        // Tiers follow the order of the levels: in {2, 5, 10, 20, 30} the 10 at index 2 becomes
        // Tier3.
        tier.Tier = static_cast<BadgeTier>(i);
        tier.Requirement.RequirementType = type == WorldBadgeType::XPLevel ? Data::RequirementType::XpLevel
                                                                            : Data::RequirementType::AnimalLevel;
        tier.Requirement.Level = levels[i];
        tier.Requirement.WorldId = world;
        data.Tiers.push_back(tier);
    }
    return data;
}

// The awarder and the command of a world scene over the accessory fixture's records and bus.
struct BadgeWorld
{
    BadgeWorld()
    {
        world.board.container.DeclareSignal<AwardBadgeCommand::Signal>();
        world.texts.Set("NEW_BADGE", "New badge!");
        // World3 is left out on purpose of the last test, which needs a world without badge data.
        for (WorldId id : {WorldId::World1, WorldId::World2})
        {
            set.WorldBadges.push_back(MakeBadge(id, WorldBadgeType::XPLevel, {2, 5, 10, 20, 30}));
            set.WorldBadges.push_back(MakeBadge(id, WorldBadgeType::CrittersDiscovered, {5, 10, 20, 30, 40}));
        }
    }
    // Kept apart from the constructor because the awarder already awards for the record it finds
    // on Initialize; a test must fill in the save before it calls this.
    void Start()
    {
        command = std::make_unique<AwardBadgeCommand>(world.bus, world.analytics, world.saves, world.texts,
                                                      world.celebrations, icons);
        awarder = std::make_unique<BadgeAwarder>(world.bus, set, world.saves, world.processors.list());
        // The command comes first, so that it is ready when the awarder's own Initialize finds a
        // tier already met.
        command->Initialize();
        awarder->Initialize();
    }
    void LevelUp(int level)
    {
        // The record changes before the signal goes out, so a listener that reads the save sees
        // the same level as the signal carries.
        world.saves.playerData.ExperienceLevel = level;
        world.bus.Fire(Game::ExperienceTracker::LevelUpSignal{level});
    }
    // A reference into the save record, not a copy: tests read the result through it and can also
    // plant badges before the start.
    std::vector<WorldBadge>& held() { return world.saves.settings.WorldBadges; }

    // The order of these members matters. They are built from top to bottom and destroyed in
    // reverse, so the awarder and the command go before the bus, the badge set and the icons they
    // were given, and the icons go before their harness.
    Engine::Testing::Harness harness;
    Accessories::Testing::AccessoryWorld world;
    NamedBadgeIcons icons{harness};
    BadgeDataSet set;
    std::unique_ptr<AwardBadgeCommand> command;
    std::unique_ptr<BadgeAwarder> awarder;
};

// Level 12 meets the requirements 2, 5 and 10 but not 20. Tiers 1 and 2 must leave no trace: one
// badge, one event and one celebration, all for the third.
TEST(BadgesTest, TheStartAwardsOnlyTheHighestTierMet)
{
    BadgeWorld badges;
    badges.world.saves.playerData.ExperienceLevel = 12; // tiers 1 to 3 of the experience badge
    badges.Start();

    EXPECT_EQ(badges.held(), (std::vector<WorldBadge>{{WorldId::World1, WorldBadgeType::XPLevel, BadgeTier::Tier3}}));
    // ASSERT rather than EXPECT, because the lines below index the first element and must not run
    // on an empty list.
    ASSERT_EQ(badges.world.analytics.events.size(), 1u);
    EXPECT_EQ(badges.world.analytics.events[0].name, "BadgeAwarded");
    EXPECT_EQ(badges.world.analytics.events[0].parameters,
              (Kestrix::Analytics::AnalyticsParameters{{"WorldId", "World1"}, {"Type", "XPLevel"}, {"Tier", "Tier3"}}));
    ASSERT_EQ(badges.world.celebrations.shown().size(), 1u);
    const auto& shown = badges.world.celebrations.shown()[0];
    EXPECT_EQ(shown.title, "New badge!");
    EXPECT_EQ(shown.description, "");
    EXPECT_EQ(shown.icon, "World1-XPLevel-Tier3");
    EXPECT_EQ(shown.priority, -1);
    EXPECT_FALSE(shown.autoDismiss);
    ASSERT_EQ(badges.icons.made.size(), 1u);
    // The factory sets no scale, so the 1.5 shows that the icon was enlarged after it was made.
    EXPECT_FLOAT_EQ(badges.icons.made[0]->transform().localScale().x, 1.5f);
    // The command leaves the write to the record's next save.
    EXPECT_EQ(badges.world.saves.settingsSaveRequests, 0);
}

// All steps run on one BadgeWorld, one after another, so their order matters and each expectation
// is the running total, not what the step added.
TEST(BadgesTest, LevelUpsAndNewAnimalsRaiseTheTierHeld)
{
    struct Step
    {
        const char* name;
        // Ignored when newAnimal is set: the record then keeps the level of the step before, which
        // is why the animal step repeats 19.
        int experienceLevel;
        int highestAnimalIndex;
        bool newAnimal; // a new animal rather than a level-up
        std::vector<WorldBadge> held;
        std::vector<std::string> celebrated;
    };
    const WorldBadge xp1{WorldId::World1, WorldBadgeType::XPLevel, BadgeTier::Tier1};
    const WorldBadge xp3{WorldId::World1, WorldBadgeType::XPLevel, BadgeTier::Tier3};
    const WorldBadge xp5{WorldId::World1, WorldBadgeType::XPLevel, BadgeTier::Tier5};
    const WorldBadge critters2{WorldId::World1, WorldBadgeType::CrittersDiscovered, BadgeTier::Tier2};
    // A higher tier replaces the lower one of the same world and type in its place: at level 30
    // xp5 stands where xp3 stood, still ahead of critters2.
    const Step steps[] = {
        {"below the first tier", 1, 0, false, {}, {}},
        {"a first tier: recorded, not celebrated", 2, 0, false, {xp1}, {}},
        {"a jump to the third", 10, 0, false, {xp3}, {"World1-XPLevel-Tier3"}},
        {"the third again awards nothing", 19, 0, false, {xp3}, {"World1-XPLevel-Tier3"}},
        {"a new animal reaches the second discovery tier", 19, 9, true, {xp3, critters2},
         {"World1-XPLevel-Tier3", "World1-CrittersDiscovered-Tier2"}},
        {"the last tier", 30, 9, false, {xp5, critters2},
         {"World1-XPLevel-Tier3", "World1-CrittersDiscovered-Tier2", "World1-XPLevel-Tier5"}},
        {"past the last tier nothing more", 45, 9, false, {xp5, critters2},
         {"World1-XPLevel-Tier3", "World1-CrittersDiscovered-Tier2", "World1-XPLevel-Tier5"}},
    };
    BadgeWorld badges;
    // Below the first requirement of 2, so that Start awards nothing and the steps begin with an
    // empty list.
    badges.world.saves.playerData.ExperienceLevel = 1;
    badges.Start();
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        // The index counts from zero while the requirement is a number of animals: index 9 means
        // ten animals, which meets the second discovery requirement of 10.
        badges.world.saves.playerData.MaxUnlockLevel = step.highestAnimalIndex;
        if (step.newAnimal)
            badges.world.bus.Fire(Game::SnapGrid::NewAnimalUnlockSignal{step.highestAnimalIndex});
        else
            badges.LevelUp(step.experienceLevel);
        EXPECT_EQ(badges.held(), step.held);
        std::vector<std::string> celebrated;
        // Comparing the whole history also catches a badge celebrated twice, as could happen at
        // level 19, where the third tier is still the highest met.
        for (const auto& shown : badges.world.celebrations.shown())
            celebrated.push_back(shown.icon);
        EXPECT_EQ(celebrated, step.celebrated);
    }
}

// The planted World1 badge must stay at Tier2 although level 20 would meet more. World2 gets an
// entry of its own: 20 meets 2, 5, 10 and 20, hence Tier4.
TEST(BadgesTest, BadgesArePerWorld)
{
    BadgeWorld badges;
    badges.held().push_back({WorldId::World1, WorldBadgeType::XPLevel, BadgeTier::Tier2});
    badges.world.saves.settings.SetCurrentWorld(WorldId::World2);
    badges.world.saves.playerData.ExperienceLevel = 1;
    badges.Start();
    badges.LevelUp(20);
    EXPECT_EQ(badges.held(), (std::vector<WorldBadge>{{WorldId::World1, WorldBadgeType::XPLevel, BadgeTier::Tier2},
                                                      {WorldId::World2, WorldBadgeType::XPLevel, BadgeTier::Tier4}}));
}

TEST(BadgesTest, AWorldWithoutBadgeDataAndADisposedAwarderAwardNothing)
{
    BadgeWorld badges;
    badges.world.saves.settings.SetCurrentWorld(WorldId::World3);
    badges.world.saves.playerData.ExperienceLevel = 30;
    // Index 39 means forty animals, so with level 30 the top tier of both badge types would be met
    // in a world that had data.
    badges.world.saves.playerData.MaxUnlockLevel = 39;
    badges.Start();
    EXPECT_TRUE(badges.held().empty());

    // Back to a world with badge data, so that an empty list after the level-up can only come from
    // the disposal.
    badges.world.saves.settings.SetCurrentWorld(WorldId::World1);
    badges.awarder->Dispose();
    badges.command->Dispose();
    badges.LevelUp(31);
    EXPECT_TRUE(badges.held().empty());
}

} // namespace
} // namespace Zoravel::Badge
