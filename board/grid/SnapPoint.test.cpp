/*
 * Checks which slots turn into seats, advert previews or hidden slots for a given experience level
 * and advert record. PlatformWorld describes a board of six slots with the real experience
 * tracker, and States condenses that board to one letter per slot, so a whole board compares as
 * one string. Each test awards zero points before it reads the board, because the records alone
 * leave the level one short.
 */
#include "board/grid/SnapPoint.h"

#include "board/economy/ExperienceTracker.h"
#include "board/grid/BoardFixture.test.h"
#include "platform/render/SpriteRenderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace Zoravel::Game::Tests
{
namespace
{

using World = Kestrix::SaveData::PlayerData;

// Slots side by side, each opening at its own level: "L1" at level 1, "L2" at level 2, ...
GridDescription SlotsByLevel(int count)
{
    GridDescription grid;
    for (int i = 1; i <= count; ++i)
    {
        GridSlotDescription slot;
        slot.Name = "L" + std::to_string(i);
        // Six slots run from x -500 to 500 in steps of 200, so the row is centred on 0.
        slot.Position = {static_cast<float>(i) * 200.0f - 700.0f, 0.0f};
        slot.Anchor = Engine::Vector2{0.0f, 40.0f};
        slot.ActivateAtLevel = i;
        slot.Sprite = "platform";
        grid.Slots.push_back(slot);
    }
    return grid;
}

// The world scene with the real experience. The records leave a level-up pending, so the first
// award (of nothing) opens `level` with the remote settings already active, as a world would.
BoardSetup PlatformWorld(int level, std::function<void(World&)> world, bool advertsOn)
{
    BoardSetup setup;
    setup.grid = SlotsByLevel(6);
    if (advertsOn)
        setup.remoteValues = {{"AdWatchForPlatform", "true"}, {"MaxAdWatchForPlatform", "2"}};
    setup.records = [=](World& data, Kestrix::SaveData::PlayerSettings&)
    {
        data.ExperienceLevel = level - 1;
        // For level 3 the records hold level 2 with exactly the points that level asks for, so an
        // award of 0 is enough to cross.
        data.ExperiencePoints = ExperienceTracker::XpForNextLevel(level - 1);
        data.TutorialProgress = 6;
        if (world)
            world(data);
    };
    setup.bindLoop = BindRealExperience;
    return setup;
}

// The index counts from 0 while the slot names count from 1: index 3 is "L4". An index past the
// end throws.
SnapPoint& Point(BoardWorld& w, int index)
{
    return *w.board->SnapPositions().at(index)->GetComponent<SnapPoint>();
}

// 'S' a seat at full colour, 'P' the faint advert preview that takes no tiles, 'H' hidden.
std::string States(BoardWorld& w)
{
    std::string states;
    for (const auto& slot : w.board->SnapPositions())
    {
        const SnapPoint& point = *slot->GetComponent<SnapPoint>();
        const float alpha = slot->GetComponent<Engine::SpriteRenderer>()->color().a;
        // Inactive is tested first, so a hidden slot's alpha and button don't matter. The other
        // letters need all their signs to agree; a seat that still has its advert button gives
        // '?', which matches no expected string.
        if (!slot->activeSelf())
            states += 'H';
        else if (point.ValidSeat() && alpha == 1.0f && !point.HasAdButton())
            states += 'S';
        else if (!point.ValidSeat() && alpha == SnapPoint::PreviewAlpha && point.HasAdButton())
            states += 'P';
        else
            states += '?';
    }
    return states;
}

TEST(SnapPoint, EachSlotIsASeatAPreviewOrHiddenByTheLevelAndTheAdvertPlatforms)
{
    struct Case
    {
        const char* name;
        int level;
        int extended;
        bool advertsOn;
        int advertsThisPeriod;
        const char* states;
    };
    // The higher of level and extended decides: 3 with 4 gives four seats, 5 with 2 gives five.
    // The limit set in PlatformWorld is 2, so two adverts this period leave no preview.
    const Case cases[] = {
        {"level 3, no adverts", 3, 0, false, 0, "SSSHHH"},
        {"level 3, adverts offered", 3, 0, true, 0, "SSSPHH"},
        {"level 3, one advert platform", 3, 4, true, 0, "SSSSPH"},
        {"an extended level below the level", 5, 2, true, 0, "SSSSSP"},
        {"no adverts left this period", 3, 0, true, 2, "SSSHHH"},
        {"every platform open", 6, 0, true, 0, "SSSSSS"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BoardWorld w(PlatformWorld(
            c.level,
            [&](World& data)
            {
                data.AdWatchExperienceLevel = c.extended;
                data.DailyAdWatchForPlatform = c.advertsThisPeriod;
            },
            c.advertsOn));
        Xp(w).AddExperiencePoints(0);
        ASSERT_EQ(Xp(w).CurrentLevel(), c.level);
        EXPECT_EQ(States(w), c.states);
        // The 6 is the slot count from PlatformWorld. Neither a preview nor a hidden slot may
        // count as an available position.
        const int seats = static_cast<int>(std::count(c.states, c.states + 6, 'S'));
        EXPECT_EQ(w.board->PositionsAvailable(), seats);
    }
}

TEST(SnapPoint, TheAdvertButtonSitsOnTheAnchorAndGoesOnceTheAdvertPlatformIsGranted)
{
    BoardWorld w(PlatformWorld(3, {}, true));
    Xp(w).AddExperiencePoints(0);
    Engine::GameObject& preview = *w.board->SnapPositions().at(3);
    Engine::Transform* button = preview.transform().Find(SnapPoint::AdWatchButtonName);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->parent(), &preview.transform());
    EXPECT_EQ(button->localScale(), Engine::Vector3(50.0f, 50.0f, 1.0f));
    EXPECT_EQ(button->localPosition(), Engine::Vector3(0.0f, 40.0f, 0.0f));
    // The preview takes no tiles: a spawn next to it lands on an open seat.
    const auto nearest = w.board->TryFindNearest(w.Anchor(3), false);
    // The query asks at the preview's own anchor, yet the answer must be index 2, the closest
    // seat, 200 units to the left.
    ASSERT_TRUE(nearest.has_value());
    EXPECT_EQ(nearest->Index, 2);

    Xp(w).AddFreePlatform();
    EXPECT_EQ(States(w), "SSSSPH");
    // The slot must deny having the button at once; the button object itself is only required to
    // be gone after a step.
    EXPECT_FALSE(Point(w, 3).HasAdButton());
    w.harness->Step();
    EXPECT_EQ(preview.transform().Find(SnapPoint::AdWatchButtonName), nullptr);
    EXPECT_NE(w.board->SnapPositions().at(4)->transform().Find(SnapPoint::AdWatchButtonName), nullptr);
    EXPECT_EQ(w.board->TryFindNearest(w.Anchor(3), false)->Index, 3);
}

} // namespace
} // namespace Zoravel::Game::Tests
