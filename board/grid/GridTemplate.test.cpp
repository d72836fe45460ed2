/*
 * Checks grids from two sides. The first test builds a board from a small handmade description and
 * reads the objects back, so it covers GridTemplate::Build alone. The second never calls Build: it
 * loads the stored descriptions from the asset bundles and checks the rules a playable board
 * relies on, such as the opening order of its slots.
 */
#include "board/grid/GridTemplate.h"

#include "board/grid/BoardDataLoaders.h"
#include "board/grid/GridDescription.h"
#include "board/grid/SnapGrid.h"
#include "board/grid/SnapPoint.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/AssetBundles.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Zoravel::Game::Tests
{
namespace
{

TEST(GridTemplate, BuildsTheSlotsInTheirSavedOrderWithAnchorsSeatRulesAndTutorialMarks)
{
    // The three slots cover the optional parts: Nest has an anchor, Branch has a seat rule but no
    // anchor, and Swing has neither.
    GridDescription description;
    description.Slots = {
        {"Nest",
         {-100.0f, 50.0f},
         Engine::Vector2{0.0f, 30.0f},
         1,
         true,
         "nest",
         Kestrix::Data::SpriteId::Nest},
        {"Branch", {100.0f, 50.0f}, std::nullopt, 3, true, "branch", Kestrix::Data::SpriteId::Branch},
        {"Swing", {0.0f, -200.0f}, std::nullopt, 1, false, "swing", Kestrix::Data::SpriteId::Swing},
    };
    description.FirstTilePos = {-100.0f, 80.0f};
    description.SecondTilePos = {100.0f, 80.0f};
    description.ThemeMusic = "music_day";

    Engine::Testing::Harness harness;
    SnapGrid* grid = nullptr;
    // The callback holds references to the description and the grid pointer. It fills the pointer
    // while the scene loads, so both locals must still be alive at LoadScene.
    harness.RegisterScene("Main", 0,
                          [&](Engine::Scene& scene) {
                              grid = &GridTemplate::Build(scene.CreateGameObject("World1Grid"), description);
                          });
    harness.LoadScene(0);
    ASSERT_NE(grid, nullptr);
    Engine::Transform& slots = *grid->SlotParent;
    ASSERT_EQ(slots.childCount(), 3);
    EXPECT_EQ(slots.GetChild(0).gameObject().name(), "Nest");
    EXPECT_EQ(slots.GetChild(2).gameObject().name(), "Swing");
    // This is a world position: the slot at (-100, 50) plus its local anchor (0, 30) gives (-100,
    // 80), with the root and the slot parent left at the origin.
    EXPECT_EQ(slots.GetChild(0).Find("anchor")->position(), Engine::Vector3(-100.0f, 80.0f, 0.0f));
    EXPECT_EQ(slots.GetChild(1).Find("anchor"), nullptr);
    EXPECT_EQ(slots.GetChild(1).gameObject().GetComponent<SnapPoint>()->ActivateAtLevel, 3);
    // Swing names level 1, yet HasSnapPoint is false, so the level is ignored and no component is
    // added.
    EXPECT_EQ(slots.GetChild(2).gameObject().GetComponent<SnapPoint>(), nullptr);
    EXPECT_EQ(grid->FirstTileMark->transform().position(), Engine::Vector3(-100.0f, 80.0f, 0.0f));
    EXPECT_EQ(grid->SecondTileMark->transform().position(), Engine::Vector3(100.0f, 80.0f, 0.0f));
    EXPECT_EQ(grid->Music, "music_day");
}

TEST(GridTemplate, EveryWorldBundleHoldsAPlayableGridUnderItsTemplateName)
{
    struct World
    {
        const char* bundle;
        const char* grid;
    };
    // One bundle may hold several grids, so a row is identified by its grid name and event-main
    // comes up repeatedly.
    const World worlds[] = {
        {"daytarnwick-main", "World1Grid"},
        {"night-main", "World2Grid"},
        {"sea-main", "World3Grid"},
        {"dino-main", "World4Grid"},
        {"house-pets-main", "World5HousePetsGrid"},
        {"event-main", "EventStPattys2020-Grid"},
        {"event-main", "EventSpring2020-Grid"},
        {"event-main", "EventCrafty2020-Grid"},
        {"event-main", "EventSummer2020-Grid"},
        {"event-main", "EventHalloween2020-Grid"},
        {"event-main", "EventHoliday2020-Grid"},
        {"event-main", "EventFantasy-Grid"},
        {"event-main", "EventSweet-Grid"},
        {"event-main", "EventBlooming-Grid"},
        {"event-main", "EventMythic-Grid"},
        {"event-main", "EventGlowing2021-Grid"},
        {"event-main", "EventArtsCrafts2021-Grid"},
        {"event-main", "EventHalloween2021-Grid"},
        {"event-main", "EventHoliday2021-Grid"},
    };
    Engine::Testing::Harness::Options options;
    options.assetsRoot = KX_ASSETS_DIR;
    Engine::Testing::Harness harness(options);
    RegisterBoardDataLoaders(harness.runtime().loaders());
    for (const World& world : worlds)
    {
        SCOPED_TRACE(world.grid);
        auto bundle = harness.runtime().bundles().LoadFromFile(world.bundle);
        // A failed ASSERT leaves the whole test, so the worlds after a missing bundle or grid are
        // not checked in that run.
        ASSERT_NE(bundle, nullptr);
        auto grid = bundle->LoadAsset<GridDescription>(world.grid);
        ASSERT_NE(grid, nullptr);
        std::set<std::string> names;
        int startingSeats = 0;
        // Starting at 1 also makes a first slot below level 1 fail. Equal neighbours pass: 1, 1, 3
        // is in order, while 1, 3, 2 fails at the third slot.
        int lastLevel = 1;
        for (const GridSlotDescription& slot : grid->Slots)
        {
            names.insert(slot.Name);
            EXPECT_GE(slot.ActivateAtLevel, lastLevel) << "platforms open in slot order";
            lastLevel = slot.ActivateAtLevel;
            startingSeats += slot.ActivateAtLevel <= 1 ? 1 : 0;
            EXPECT_FALSE(slot.Sprite.empty());
        }
        // The set keeps one copy of a repeated name, so a duplicate makes it smaller than the slot
        // list.
        EXPECT_EQ(names.size(), grid->Slots.size()) << "slot names repeat";
        EXPECT_GE(startingSeats, 2) << "the tutorial's first two bundles need seats";
        // With the levels in rising order the last one is also the highest, so this asks for at
        // least one platform that opens later in play.
        EXPECT_GT(lastLevel, 1);
        EXPECT_FALSE(grid->ThemeMusic.empty());
    }
}

} // namespace
} // namespace Zoravel::Game::Tests
