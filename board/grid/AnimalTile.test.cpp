/*
 * Plays tile behaviour through on a whole test board and checks what is left afterwards. Most
 * tests build a BoardWorld, load slots from pairs of level and container, act through Tap, Drag or
 * the finger, step time where something has to settle, and compare the saved slots, awards and
 * sprites. Handlers, remote values and animal data go into a BoardSetup before the world is built
 * from it. Purchases, accessories and the unlock level are set on the world before Load, so they
 * are in place before any tile exists.
 */
#include "board/grid/AnimalTile.h"

#include "board/accessories/AccessoryUpdateSignal.h"
#include "board/achievements/AchievementSignals.h"
#include "board/economy/IFreeCurrencyOffer.h"
#include "board/grid/BoardFixture.test.h"
#include "core/data/AccessoryData.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Zoravel::Game::Tests
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using C = ContainerType;
using Kestrix::Data::PurchaseData;

// Shorthand for one slot's content; without a container it is a hatched animal.
SaveData::TileData T(int level, C container = C::None)
{
    return {level, container};
}

// The returned factory refers to the caller's journal, so the journal has to outlive the world
// that holds the factory. The name is copied, since the argument is gone by the time a handler is
// built.
auto Journal(std::vector<std::string>& journal, std::string name)
{
    return [&journal, name](ISnapGrid&) { return std::make_unique<JournalClickHandler>(journal, name); };
}

// Hatches gifts and special deliveries at their own level, as the gift handler leaves them.
class GiftOpener final : public ITileClickHandler
{
public:
    void HandleClick(AnimalTile& tile) override
    {
        // Eggs, free bundles and the rest pass through untouched. Handing the tile its own type
        // keeps the level as it was.
        if (tile.GetContainerType() == ContainerType::Gift || tile.GetContainerType() == ContainerType::SpecialDelivery)
            tile.ActivateAnimal(tile.Type(), true);
    }
};

auto GiftStandIn()
{
    return [](ISnapGrid&) { return std::make_unique<GiftOpener>(); };
}

// The signal and both handlers write to one journal, so a single list shows the order across them.
TEST(AnimalTile, ATapOnAContainerTellsTheAchievementsFirstThenEveryHandlerInBindingOrder)
{
    std::vector<std::string> journal;
    BoardSetup setup;
    setup.clickHandlers = {Journal(journal, "gift opening"), Journal(journal, "frenzy")};
    BoardWorld w(setup);
    w.connections.push_back(
        w.container.Resolve<Di::SignalBus>().Subscribe<Kestrix::Achievement::OpenContainerSignal>(
            [&](const Kestrix::Achievement::OpenContainerSignal& s)
            {
                journal.push_back("open " + std::string(Engine::EnumName(s.Type).value_or("?")) + " x" +
                                  std::to_string(s.Amount));
            }));
    w.Load({{0, T(2, C::Egg)}, {1, T(3)}});

    w.Tap(0);
    EXPECT_THAT(journal, ElementsAre("open Egg x1", "gift opening", "frenzy"));
    EXPECT_TRUE(w.TileAt(0).IsHatched());
    w.Tap(1); // a hatched animal is no container
    // Still the three entries of the first tap: neither the signal nor a handler added one for the
    // hatched animal.
    EXPECT_EQ(journal.size(), 3u);
}

// The handler has already hatched both tiles within the tap, so the award, the bundle count and
// the opening effect that other bundles bring must all stay away.
TEST(AnimalTile, AGiftIsOpenedByTheGiftHandlerSoTheTileGivesNoBundleExperience)
{
    BoardSetup setup;
    setup.clickHandlers = {GiftStandIn()};
    BoardWorld w(setup);
    w.Load({{0, T(3, C::Gift)}, {1, T(2, C::SpecialDelivery)}});
    w.Tap(0);
    w.Tap(1);
    EXPECT_TRUE(w.TileAt(0).IsHatched());
    EXPECT_TRUE(w.TileAt(1).IsHatched());
    EXPECT_THAT(w.experience.awards, IsEmpty());
    EXPECT_EQ(w.saveManager.playerData.OpenedBundleCount, 0);
    EXPECT_THAT(w.played, IsEmpty());
}

TEST(AnimalTile, OpeningAnEggHatchesItWithBundleExperienceOrTheMergeAwardWhenRemoteSettingsSaySo)
{
    struct Case
    {
        bool lessXp;
        int level;
        std::vector<int> awards;
    };
    // Without the setting a bundle gives t(t + 1) / 2 points: 4 * 5 / 2 = 10 for level 4 and no
    // award for level 0. With it the merge award of level + 1 applies: 1, 3 and 5. Level 2 gives 3
    // either way, so levels 0 and 4 are the ones that tell the two rules apart.
    const Case cases[] = {
        {false, 0, {}}, {false, 2, {3}}, {false, 4, {10}}, {true, 0, {1}}, {true, 2, {3}}, {true, 4, {5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "less xp " << c.lessXp << ", level " << c.level);
        BoardSetup setup;
        // Otherwise the key is left out instead of being set to false, so the first three cases
        // also cover the missing value.
        if (c.lessXp)
            setup.remoteValues["LessXPGrantingForStoreGift"] = "true";
        // A new world for each case, so that awards, the bundle count and the effects start from
        // nothing.
        BoardWorld w(setup);
        w.Load({{0, T(c.level, C::Free)}});
        w.Tap(0);
        EXPECT_TRUE(w.TileAt(0).IsHatched());
        EXPECT_EQ(w.experience.awards, c.awards);
        EXPECT_EQ(w.saveManager.playerData.OpenedBundleCount, 1);
        EXPECT_THAT(w.played, ElementsAre("bundleOpen"));
        EXPECT_THAT(w.vibration.played, ElementsAre(Kestrix::Util::VibrationType::HapticImpactMedium));
        // Only the container goes; the level is saved unchanged.
        EXPECT_EQ(w.Saved(), (SavedSlots{{0, T(c.level)}}));
    }
}

// Counts how often it is shown, in place of a real offer.
class FakeOffer final : public IFreeCurrencyOffer
{
public:
    int shown = 0;
    void Show() override { ++shown; }
};

// The bee is made by the factory instead of being loaded, because it needs its offer attached
// before it goes on the board.
TEST(AnimalTile, ATappedBusyBeeShowsItsOfferAndLeavesTheBoard)
{
    BoardWorld w;
    w.Load({{1, T(2)}});
    // Shared with the tile, so the count can still be read after the bee has left the board.
    auto offer = std::make_shared<FakeOffer>();
    AnimalTile& bee = w.container.Resolve<AnimalTile::Factory>().Create(2, C::BusyBee);
    bee.AddData(offer);
    // Only slot 1 was loaded, so slot 0 is free and the search from its anchor finds it.
    w.board->ApplyTile(bee, *w.board->TryFindNearest(w.Anchor(0), false));
    w.harness->StepSeconds(1.0); // the drop-in
    EXPECT_EQ(w.board->ActiveFreeCurrencyOffers(), 1);
    EXPECT_EQ(w.Saved(), (SavedSlots{{0, T(2, C::BusyBee)}, {1, T(2)}}));

    w.Tap(0);
    EXPECT_EQ(offer->shown, 1);
    EXPECT_EQ(w.board->ActiveFreeCurrencyOffers(), 0);
    // The bee does not hatch into a level 2 animal; its slot is simply empty again.
    EXPECT_EQ(w.Saved(), (SavedSlots{{1, T(2)}}));
}

// Compares the bounds as drawn, so the wrapping may use another sprite size and scale than the egg
// as long as the result is within five percent. Both tiles have the same level to keep that out of
// the comparison.
TEST(AnimalTile, ANewAnimalsWrappingStandsAsLargeAsABundleThoughItShowsShrunk)
{
    BoardWorld w;
    w.Load({{0, T(2, C::NewAnimal)}, {1, T(2, C::Egg)}});
    w.harness->StepSeconds(1.0);
    const Engine::Bounds wrapping = w.TileAt(0).NewAnimalSprite->bounds();
    const Engine::Bounds bundle = w.TileAt(1).ContainerSprite->bounds();
    EXPECT_NEAR(wrapping.size.x, bundle.size.x, bundle.size.x * 0.05f);
    EXPECT_NEAR(wrapping.size.y, bundle.size.y, bundle.size.y * 0.05f);
}

// Types count from 0 and Data().Level from 1, so the last of eight levels is type 7 with level 8.
// A request for 12 ends there, keeps its egg and logs the number that was asked for.
TEST(AnimalTile, ALevelOutsideTheSetIsClampedAndLogged)
{
    BoardWorld w; // eight levels
    AnimalTile& tile = w.container.Resolve<AnimalTile::Factory>().Create(12, C::Egg);
    EXPECT_EQ(tile.Type(), 7);
    EXPECT_EQ(tile.Data().AnimalName, "L7");
    EXPECT_EQ(tile.Data().Level, 8);
    EXPECT_EQ(tile.GetStartingContainerType(), C::Egg);
    EXPECT_THAT(w.harness->Messages(Engine::LogType::Error),
                ElementsAre("Caught an animal trying to be an invalid type! (12)"));
}

TEST(AnimalTile, GiftBasketsShowTheGradeOfTheBestGiftUpgradeOwned)
{
    struct Case
    {
        std::vector<PurchaseData::Id> owned;
        std::size_t basket;
    };
    // The basket is an index into GiftSprites. The last case owns both upgrades and must show
    // basket 2 alone, so the higher one wins and they do not add up.
    const Case cases[] = {{{}, 0},
                          {{PurchaseData::Id::MoreGifts}, 1},
                          {{PurchaseData::Id::MoreGifts2}, 2},
                          {{PurchaseData::Id::MoreGifts, PurchaseData::Id::MoreGifts2}, 2}};
    for (const Case& c : cases)
    {
        BoardWorld w;
        for (PurchaseData::Id id : c.owned)
            w.saveManager.settings.MarkAsPurchased(id);
        w.Load({{0, T(1, C::Gift)}});
        const AnimalTile& gift = w.TileAt(0);
        // Goes through every basket, since a second one left active would be drawn along with the
        // right one.
        for (std::size_t i = 0; i < gift.GiftSprites.size(); ++i)
            EXPECT_EQ(gift.GiftSprites[i]->gameObject().activeSelf(), i == c.basket) << c.basket << " " << i;
        EXPECT_FALSE(gift.AnimalSprite->gameObject().activeSelf());
        EXPECT_FALSE(gift.ContainerSprite->gameObject().activeSelf());
    }
}

// The neighbour has the same level, so a tap mistaken for a drop on it would show up as a merge.
TEST(AnimalTile, TappingAnAnimalWithoutMovingItLeavesItOnItsSlot)
{
    BoardWorld w;
    w.Load({{0, T(2)}, {1, T(2)}});
    w.Tap(0);
    // Longer than the half second the animal takes to return, so the position can be compared
    // exactly.
    w.harness->StepSeconds(0.6);
    EXPECT_EQ(w.Saved(), (SavedSlots{{0, T(2)}, {1, T(2)}}));
    EXPECT_EQ(w.TileAt(0).transform().position(), w.Anchor(0));
    EXPECT_EQ(w.saveManager.playerData.MergeCount, 0);
}

// A tap sends the animal back to its slot over half a second; dragging it again before it has
// settled still merges, as the finger alone moves a picked-up animal.
TEST(AnimalTile, AnAnimalPickedUpWhileItSettlesFollowsTheFinger)
{
    BoardWorld w;
    w.Load({{0, T(2)}, {1, T(2)}});
    w.Tap(0);
    // No settling time is stepped after the tap, unlike in the test above, so the drag meets the
    // animal on its way back.
    w.Drag(0, 1);
    // Level 3 is not discovered yet, so it comes wrapped.
    EXPECT_EQ(w.Saved(), (SavedSlots{{1, {3, ContainerType::NewAnimal}}}));
    EXPECT_EQ(w.saveManager.playerData.MergeCount, 1);
}

TEST(AnimalTile, AViewOpeningDuringADragSendsTheAnimalBackToItsSlotAndEndsTheHighlights)
{
    BoardWorld w;
    w.Load({{0, T(2)}, {1, T(2)}});
    AnimalTile& tile = w.TileAt(0);
    // Pressed and moved by hand instead of with Drag, so that the finger is still down when the
    // view opens.
    w.finger->Press(w.ScreenOf(w.Anchor(0)));
    // Five moves of 40 units end 200 below the slot, far enough for the tile to count as selected.
    for (int i = 1; i <= 5; ++i)
        w.finger->Move(w.ScreenOf(w.Anchor(0) + Engine::Vector3(0.0f, -40.0f * static_cast<float>(i), 0.0f)));
    ASSERT_TRUE(tile.IsSelected());
    ASSERT_EQ(w.board->DraggedTile(), &tile);
    w.harness->StepSeconds(0.3);

    w.overlay.active = true;
    // One frame is enough for the tile to notice the view and give up the drag.
    w.harness->Step();
    EXPECT_FALSE(tile.IsSelected());
    EXPECT_FALSE(w.board->IsDragging());
    // Slot 1 holds a matching animal, so a release that counted would merge the two and change the
    // save below.
    w.finger->Release(w.ScreenOf(w.Anchor(1))); // ignored while the view is open
    w.harness->StepSeconds(0.6);
    EXPECT_EQ(tile.transform().position(), w.Anchor(0));
    const auto* platform = w.board->SnapPositions()[1]->GetComponent<Engine::SpriteRenderer>();
    EXPECT_EQ(platform->color(), Engine::Color::white());
    EXPECT_EQ(w.Saved(), (SavedSlots{{0, T(2)}, {1, T(2)}}));

    // Input waits for the view to close.
    w.Tap(0);
    EXPECT_FALSE(tile.IsSelected());
}

TEST(AnimalTile, TheWornAccessorySitsWhereTheAnimalPlacesItsTypeAndASkinHidesTheAnimal)
{
    BoardSetup setup;
    // Placement, scale, angle and mirroring of a hat on the level 2 animal. The final true is what
    // turns the x scale negative further down.
    setup.animals->Animals[2].AccessoryData.TransformMap[Data::AccessoryType::Hat] = {
        {10.0f, 20.0f}, 2.0f, 15.0f, true};
    BoardWorld w(setup);
    Data::AccessoryData hat;
    hat.Id = Data::AccessoryId::TopHat;
    hat.Sprite = "top_hat";
    hat.AccessoryType = Data::AccessoryType::Hat;
    Data::AccessoryData skin;
    skin.Id = Data::AccessoryId::Chicken;
    skin.Sprite = "chicken_suit";
    skin.AccessoryType = Data::AccessoryType::Skin;
    w.gameData.Accessories = {hat, skin};
    // Accessories are kept by world and animal level, not by tile, so every level 2 animal in this
    // world wears the hat.
    w.saveManager.settings.AccessoriesActive[{WorldId::World1, 2}] = Data::AccessoryId::TopHat;
    w.saveManager.settings.AccessoriesActive[{WorldId::World1, 3}] = Data::AccessoryId::Chicken;
    // Slot 2 has the same level as slot 0, so only its egg can be what keeps the hat from showing.
    w.Load({{0, T(2)}, {1, T(3)}, {2, T(2, C::Egg)}});
    w.harness->Step(); // tiles draw their accessory when they start

    const AnimalTile& hatted = w.TileAt(0);
    ASSERT_TRUE(hatted.AccessorySprite->activeSelf());
    const Engine::Transform& placed = hatted.AccessorySprite->transform();
    // Centred sprite at one pixel per unit and scale 1: twice the placement, y upwards.
    EXPECT_EQ(placed.localPosition(), Engine::Vector3(20.0f, -40.0f, 0.0f));
    EXPECT_EQ(placed.localScale(), Engine::Vector3(-2.0f, 2.0f, 0.0f));
    // The angle changes sign along with y: 15 becomes -15.
    EXPECT_FLOAT_EQ(placed.localEulerZ(), -15.0f);
    EXPECT_EQ(hatted.AnimalSprite->color().a, 1.0f);

    const AnimalTile& skinned = w.TileAt(1);
    EXPECT_TRUE(skinned.AccessorySprite->activeSelf());
    // The skin makes the animal transparent through its colour; alpha has to return to 1 once the
    // skin is off.
    EXPECT_EQ(skinned.AnimalSprite->color().a, 0.0f);
    EXPECT_FALSE(w.TileAt(2).AccessorySprite->activeSelf()); // still in its egg

    // Cleared before the signal, as the tiles look up what is worn when it reaches them.
    w.saveManager.settings.AccessoriesActive.clear();
    w.container.Resolve<Di::SignalBus>().Fire(Commands::AccessoryUpdateSignal{});
    EXPECT_FALSE(hatted.AccessorySprite->activeSelf());
    EXPECT_EQ(skinned.AnimalSprite->color().a, 1.0f);
}

TEST(AnimalTile, MergeExperienceFliesToTheLevelDisplayAsStarsThatGoWhenTheyFade)
{
    BoardWorld w;
    // Covers level 4, which this merge makes.
    w.saveManager.playerData.MaxUnlockLevel = 7;
    w.Load({{0, T(3)}, {1, T(3)}});
    w.finger->Drag(w.ScreenOf(w.Anchor(0)), w.ScreenOf(w.Anchor(1)), 8);
    Engine::GameObject* group = w.harness->activeScene().Find("Particles");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->transform().childCount(), 1);
    const auto* stars = group->transform().GetChild(0).gameObject().GetComponent<StarParticles>();
    ASSERT_NE(stars, nullptr);
    // One star for each point: merging two level 3 animals gives 3 + 1 = 4.
    EXPECT_EQ(stars->amount(), 4);
    EXPECT_EQ(group->transform()
                  .GetChild(0)
                  .gameObject()
                  .GetComponent<Engine::ParticleSystem>()
                  ->emissionRateOverTime(),
              9.0f);
    w.harness->StepSeconds(0.3);
    ASSERT_EQ(group->transform().childCount(), 1);
    // After 0.3 s the burst has arrived at the level display and is still alive.
    EXPECT_EQ(group->transform().GetChild(0).position(), Engine::Vector3(0.0f, 1200.0f, 0.0f));
    w.harness->StepSeconds(3.0);
    EXPECT_EQ(group->transform().childCount(), 0);
    // The points were given once, and the end of the stars adds none.
    EXPECT_THAT(w.experience.awards, ElementsAre(4));
}

} // namespace
} // namespace Zoravel::Game::Tests
