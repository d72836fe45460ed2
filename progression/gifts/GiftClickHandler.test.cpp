/*
 * Runs the handler inside GiftTapWorld, where dialogs, wallet, adverts and celebrations are
 * recorded. Open taps a tile of the given type; its first number is the level drawn for the gift
 * and its second the target drawn for the next offer. The tests then press dialog buttons or
 * answer adverts and compare the recorded calls, the saved slot and the awards. A gift's cap is 7
 * throughout, and the old dialog is the one in use unless a remote setting says otherwise.
 */
#include "progression/gifts/GiftClickHandler.h"

#include "core/save/PlayerSettings.h"
#include "progression/gifts/GiftTapFixture.test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Zoravel::Gifts::Testing
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Placement = Kestrix::Util::Ads::AdPlacementType;
using Error = Kestrix::Util::Ads::Mediation::AdErrorState;
using Product = Kestrix::Data::PurchaseData::Id;
using SavedSlots = Game::Tests::SavedSlots;
using Remote = std::map<std::string, std::string>;

// Covers both what an opened gift sets off and that other container types set off nothing: no
// question to the generator, no dialog, no analytics.
TEST(GiftClickHandler, OnlyGiftsAndSpecialDeliveriesOpenIntoTheDrawnAnimalSavedAtOnce)
{
    struct Case
    {
        ContainerType type;
        bool opens;
        const char* asked;     // the question to the gift rules
        const char* analytics; // the design event with the level
    };
    // The upper bound in each question is one below the cap, so a gift with cap 7 asks up to 6 and
    // a special delivery with cap 5 asks up to 4.
    const Case cases[] = {
        {ContainerType::Gift, true, "Gift 1..6", "OpenedGiftBasket 4"},
        {ContainerType::SpecialDelivery, true, "SpecialDelivery 1..4", "OpenedSpecialDelivery 4"},
        {ContainerType::Egg, false, "", ""},
        {ContainerType::Free, false, "", ""},
        {ContainerType::NewAnimal, false, "", ""},
        {ContainerType::None, false, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Engine::EnumToString(c.type));
        GiftTapWorld w;
        AnimalTile& tile = w.Open(c.type, 4, 5);
        // The tile must also keep its type, so a tap on an egg isn't swallowed as an opened gift.
        if (!c.opens)
        {
            EXPECT_THAT(w.generator.asked, IsEmpty());
            EXPECT_THAT(w.oldView.calls, IsEmpty());
            EXPECT_EQ(tile.GetContainerType(), c.type);
            EXPECT_THAT(w.DesignEvents(), IsEmpty());
            continue;
        }
        ASSERT_FALSE(w.generator.asked.empty());
        // The first question is the one for the gift's own level; a later one belongs to the
        // upgrade offer.
        EXPECT_EQ(w.generator.asked.front(), c.asked);
        EXPECT_TRUE(tile.IsHatched());
        EXPECT_EQ(tile.Type(), 4);
        // The offer is the target 5 less the level 4. Level 4 is below both caps, so no
        // HideUpgrade follows.
        EXPECT_THAT(w.oldView.calls, ElementsAre("UpdateView L4 +1", "Queue"));
        // The slot is saved as an animal without a container, so loading it can't offer the same
        // gift again.
        EXPECT_EQ(w.world.Saved(), (SavedSlots{{0, {4, ContainerType::None}}}));
        EXPECT_THAT(w.DesignEvents(), ElementsAre(c.analytics));
        EXPECT_THAT(w.world.played, ElementsAre("reward"));
        EXPECT_THAT(w.world.experience.awards, IsEmpty()) << "the experience comes when the dialog closes";
    }
}

TEST(GiftClickHandler, TheRemoteSettingChoosesTheDialogAtEachGift)
{
    // Values outside 1 and 2, negative ones included, fall back to the old dialog.
    const std::pair<const char*, const char*> cases[] = {
        {"1", "New"}, {"2", "New2"}, {"0", "Old"}, {"3", "Old"}, {"-1", "Old"}};
    for (const auto& [setting, id] : cases)
    {
        SCOPED_TRACE(setting);
        GiftTapWorld w(Remote{{"ShowGiftUpgrade", setting}});
        w.Open(ContainerType::Gift, 2, 3);
        std::vector<std::string> queued;
        // Gathers every dialog that received a call, so the check also fails if a second one is
        // touched.
        for (RecordingSurpriseBox* view : {&w.oldView, &w.newView, &w.new2View})
            if (!view->calls.empty())
                queued.push_back(view->id);
        EXPECT_THAT(queued, ElementsAre(id));
    }
}

// The count is read from the first UpdateView, which shows the offer made when the gift opens.
TEST(GiftClickHandler, TheUpgradeCountIsTheEnhancedFirstOfferOrTheDrawnTarget)
{
    struct Case
    {
        const char* what;
        const char* enhanced;
        int paidAdverts; // rewarded adverts paid out before, of any kind
        double draw;     // the uniform draw of the enhanced offer
        int count;
    };
    // Cap 7, a found level of 5, and the rules' next target 6.
    const Case cases[] = {
        {"enhanced, low draw: up to the cap", "true", 0, 0.49, 2},
        {"enhanced, high draw: one above the cap", "true", 0, 0.5, 3},
        {"enhanced after a paid advert: the drawn target", "true", 1, 0.9, 1},
        {"normal: the drawn target", "false", 0, 0.9, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GiftTapWorld w(Remote{{"EnhancedGiftUpgrade", c.enhanced}});
        w.random.Add({c.draw});
        // The paid advert is of a kind unrelated to gifts, to show that the kind doesn't matter.
        if (c.paidAdverts > 0)
            w.achievements.data.AdRewardCounts[Kestrix::Achievement::WatchAdType::FreeCritter] =
                c.paidAdverts;
        w.Open(ContainerType::Gift, 5, 6);
        ASSERT_FALSE(w.oldView.calls.empty());
        EXPECT_EQ(w.oldView.calls.front(), "UpdateView L5 +" + std::to_string(c.count));
    }
}

TEST(GiftClickHandler, AGiftFoundAtOrAboveItsCapShowsTheDialogWithoutTheUpgrade)
{
    // One level exactly at the cap and one above it, since both have to hide the offer.
    for (int level : {7, 8})
    {
        GiftTapWorld w;
        w.Open(ContainerType::Gift, level, level + 1);
        // Hiding has to come after the dialog is updated and queued, so it's expected as the last
        // call.
        EXPECT_EQ(w.oldView.calls.back(), "HideUpgrade") << level;
        EXPECT_EQ(w.oldView.calls.at(1), "Queue") << level;
    }
}

// A watched advert answers twice, granted then not; the first answer ends the request, so the
// gift is raised once, and any answer but a granted one for this placement leaves it as it was
// with the buttons usable again.
TEST(GiftClickHandler, AdvertAnswersPayOnceAndOnlyForTheGiftUpgrade)
{
    // One answer of the advert service, sent in the order listed.
    struct Answer
    {
        Placement placement;
        Error error;
        bool granted;
    };
    struct Case
    {
        const char* what;
        std::vector<Answer> answers;
        int level; // the gift's level afterwards, found at 3 with 2 upgrades offered
    };
    // The failed case still says granted, so the error alone must be enough to refuse it. In the
    // last case the foreign answer uses up the request, and the proper grant after it must find
    // nobody listening.
    const Case cases[] = {
        {"watched: granted, then closed",
         {{Placement::GiftUpgrade, Error::None, true}, {Placement::GiftUpgrade, Error::None, false}},
         5},
        {"refused", {{Placement::GiftUpgrade, Error::None, false}}, 3},
        {"failed", {{Placement::GiftUpgrade, Error::NoFill, true}}, 3},
        {"another feature's advert, then a late grant",
         {{Placement::FreeStoreItem, Error::None, true}, {Placement::GiftUpgrade, Error::None, true}},
         3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GiftTapWorld w;
        AnimalTile& tile = w.Open(ContainerType::Gift, 3, 5);
        // After the rise from 3 to 5 the next target 6 makes the new offer 1, hence "UpdateView L5
        // +1" below.
        w.generator.levels = {6}; // the next offer after an upgrade
        // Drops the calls made on opening, leaving those of the button press and the answers.
        w.oldView.calls.clear();
        w.oldView.PressUpgrade();
        ASSERT_EQ(w.adRequests->size(), 1u);
        EXPECT_EQ(w.adRequests->front().type, Placement::GiftUpgrade);
        for (const Answer& a : c.answers)
            w.Answer(a.placement, a.error, a.granted);

        const bool paid = c.level != 3;
        EXPECT_EQ(tile.Type(), c.level);
        // Holds for refusals too: the slot then still has level 3 from the opening.
        EXPECT_EQ(w.world.Saved(), (SavedSlots{{0, {c.level, ContainerType::None}}}));
        EXPECT_EQ(w.counts->size(), paid ? 1u : 0u);
        if (paid)
        {
            // The Disable comes from the dialog's own press, as the handler doesn't disable the
            // button; the handler has to give it back on both outcomes.
            EXPECT_THAT(w.oldView.calls, ElementsAre("Disable", "UpdateView L5 +1", "Enable"));
            ASSERT_EQ(w.celebrations.shown().size(), 1u);
            EXPECT_EQ(w.celebrations.shown()[0].title, "L5");
            EXPECT_EQ(w.celebrations.shown()[0].icon, "animal_5");
            EXPECT_FALSE(w.celebrations.shown()[0].autoDismiss);
            EXPECT_EQ(w.counts->front().AdType, Kestrix::Achievement::WatchAdType::UpgradeGiftBasket);
        }
        else
        {
            EXPECT_THAT(w.oldView.calls, ElementsAre("Disable", "Enable"));
            EXPECT_THAT(w.celebrations.shown(), IsEmpty());
        }
    }
}

// Follows the same gift as the advert test, from 3 to 5, but paid at once and without an advert
// request.
TEST(GiftClickHandler, GemUpgradesSpendThePriceOrOpenTheGemShop)
{
    struct Case
    {
        const char* what;
        const char* price; // remote GemCostGiftUpgrade, empty for the built-in 2
        std::int64_t gems;
        bool upgraded;
    };
    // The first case has a balance equal to the price, the last is one gem below it, so both sides
    // of the comparison are covered.
    const Case cases[] = {
        {"exactly the built-in price", "", 2, true},
        {"the remote price", "5", 9, true},
        {"one short", "5", 4, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::map<std::string, std::string> remote;
        if (*c.price != '\0')
            remote["GemCostGiftUpgrade"] = c.price;
        GiftTapWorld w(remote);
        w.wallet.gems = c.gems;
        AnimalTile& tile = w.Open(ContainerType::Gift, 3, 5);
        w.generator.levels = {6};
        w.oldView.PressGems();
        const std::int64_t price = *c.price != '\0' ? std::stoll(c.price) : 2;
        EXPECT_EQ(tile.Type(), c.upgraded ? 5 : 3);
        EXPECT_EQ(w.world.Saved(), (SavedSlots{{0, {tile.Type(), ContainerType::None}}}));
        EXPECT_EQ(w.wallet.gems, c.upgraded ? c.gems - price : c.gems);
        if (c.upgraded)
        {
            // A single booking with a negative amount; two bookings or a positive one would fail.
            EXPECT_THAT(w.wallet.changes,
                        ElementsAre(std::make_pair(-price, Game::GemRewardReason::GiftUpgrade)));
            EXPECT_THAT(w.gemStore.calls, IsEmpty());
            ASSERT_EQ(w.counts->size(), 1u) << "a gem upgrade counts as an upgrade advert";
        }
        else
        {
            // The shop is narrowed to gems before it is shown.
            EXPECT_THAT(w.gemStore.calls, ElementsAre("FilterGems", "QueueForDisplay"));
            EXPECT_THAT(w.counts->size(), 0u);
        }
        EXPECT_THAT(w.adRequests->size(), 0u);
    }
}

// The offer used by each press is the one worked out in the step before, so the generator is
// loaded with the target for the following offer.
TEST(GiftClickHandler, UpgradesStopAtTheCapAndCanRepeatUntilThen)
{
    GiftTapWorld w;
    w.wallet.gems = 10;
    AnimalTile& tile = w.Open(ContainerType::Gift, 3, 5);
    // Read after the first press has raised the tile to 5, giving 7 - 5 = 2 for the second press.
    w.generator.levels = {7};
    w.oldView.PressGems(); // 3 -> 5, next offer +2
    w.generator.levels = {8};
    w.oldView.PressGems(); // 5 -> 7, the cap
    EXPECT_EQ(tile.Type(), 7);
    EXPECT_EQ(w.oldView.calls.back(), "HideUpgrade");
    // Two upgrades at the built-in price of 2 leave 6 of the 10 gems.
    EXPECT_EQ(w.wallet.gems, 6);
    EXPECT_EQ(w.counts->size(), 2u);
    EXPECT_EQ(w.world.Saved(), (SavedSlots{{0, {7, ContainerType::None}}}));
}

// Nothing is upgraded here; the level drawn is already the final one, and the award is expected
// only from the close.
TEST(GiftClickHandler, ClosingTheDialogGivesTheExperienceOfTheFinalLevel)
{
    struct Case
    {
        const char* lessXp;
        int level;
        std::vector<int> awards;
    };
    // The same level 9 earns 45 normally and 10 with the reduced setting, while level 0 earns no
    // award at all.
    const Case cases[] = {
        {"false", 9, {45}},
        {"true", 9, {10}},
        {"false", 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.lessXp) + " " + std::to_string(c.level));
        GiftTapWorld w(Remote{{"LessXPGrantingForStoreGift", c.lessXp}});
        // Lets the gift rules reach down to level 0 for the last case.
        w.rules.lowest = 0;
        w.Open(ContainerType::Gift, c.level, c.level + 1);
        w.oldView.PressClose();
        EXPECT_EQ(w.world.experience.awards, c.awards);
    }
}

TEST(GiftClickHandler, BestBasketsCelebrateTheCapWithoutTheDialogAndSaveIt)
{
    struct Case
    {
        bool owned;
        bool enabled;
        bool celebrated;
    };
    // Owned but switched off, and switched on but not owned, must both lead to the ordinary
    // dialog.
    for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}})
    {
        SCOPED_TRACE(std::to_string(c.owned) + std::to_string(c.enabled));
        GiftTapWorld w;
        if (c.owned)
            w.world.saveManager.settings.MarkAsPurchased(Product::BestBaskets);
        w.world.saveManager.settings.BestBasketsEnabled = c.enabled;
        w.Open(ContainerType::Gift, 7, 8);
        EXPECT_EQ(w.world.Saved(), (SavedSlots{{0, {7, ContainerType::None}}}));
        if (!c.celebrated)
        {
            EXPECT_FALSE(w.oldView.calls.empty());
            // With the dialog open the experience is still due, as it waits for the close.
            EXPECT_THAT(w.world.experience.awards, IsEmpty());
            continue;
        }
        EXPECT_THAT(w.oldView.calls, IsEmpty());
        ASSERT_EQ(w.celebrations.shown().size(), 1u);
        EXPECT_EQ(w.celebrations.shown()[0].title, "Best of the best!");
        EXPECT_EQ(w.celebrations.shown()[0].description, "L7");
        EXPECT_EQ(w.celebrations.shown()[0].icon, "animal_7");
        EXPECT_TRUE(w.celebrations.shown()[0].autoDismiss);
        // Given at once, because no dialog will be closed later.
        EXPECT_THAT(w.world.experience.awards, ElementsAre(28));
    }
}

// The purse holds more than the price, so an unchanged level shows that the press went unheard and
// not that the gems ran short.
TEST(GiftClickHandler, AfterDisposeTheDialogsReachNothing)
{
    GiftTapWorld w;
    w.wallet.gems = 10;
    AnimalTile& tile = w.Open(ContainerType::Gift, 3, 5);
    w.handler->Dispose();
    w.oldView.PressGems();
    w.oldView.PressClose();
    EXPECT_EQ(tile.Type(), 3);
    EXPECT_THAT(w.world.experience.awards, IsEmpty());
}

} // namespace
} // namespace Zoravel::Gifts::Testing
