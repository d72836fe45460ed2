/*
 * Drives the animal strip, the accessory list and the apply command through one fixture, and
 * checks both what they show and what ends up in the settings. A tap in the list selects a preview
 * on the strip, and the strip's button then acts on that choice for the active animal. Two records
 * decide most outcomes: AccessoryInventory counts owned copies, and AccessoriesActive maps a world
 * and a 0-based animal index to what is worn there. A copy is free when more are owned than are
 * worn across the worlds. Inventory and unlock flags a test needs are in place before its first
 * Open.
 */
#include "progression/accessories/DressingFixture.test.h"

#include "board/accessories/AccessoryUpdateSignal.h"

#include <gtest/gtest.h>

namespace Zoravel::Accessories::Testing
{
namespace
{

using Game::WorldId;
using Views::ButtonState;

// In the tests of the button and of buying, 10 gems is the price of the first copy and 5 that of a
// further one. The list test uses the same values as sort keys instead.
const Data::CostData Gems10{CurrencyType::Gems, 10.0f};
const Data::CostData Gems5{CurrencyType::Gems, 5.0f};
const Data::CostData Hearts300{CurrencyType::Hearts, 300.0f};

TEST_F(DressingTest, TheStripHoldsTheDiscoveredAnimalsInOrder)
{
    Open();
    ASSERT_EQ(strip->items().size(), 5u); // highest index 4: levels 1 to 5
    for (int i = 0; i < 5; ++i)
    {
        // Strip positions and animal indices coincide, and only the active animal, the first one
        // after opening, is undimmed.
        EXPECT_EQ(strip->items()[static_cast<std::size_t>(i)]->AnimalIndex, i);
        EXPECT_EQ(strip->items()[static_cast<std::size_t>(i)]->dimmed(), i != 0) << i;
    }
    strip->ScrollRightClick();
    EXPECT_EQ(strip->ActiveAnimal(), 1);
    EXPECT_TRUE(strip->items()[0]->dimmed());
    EXPECT_FALSE(strip->items()[1]->dimmed());
    strip->ScrollTo(4);
    strip->ScrollRightClick(); // the end of the strip
    EXPECT_EQ(strip->ActiveAnimal(), 4);
    // The left end holds just as the right one does: a step back from index 0 stays at 0 and
    // doesn't wrap round to 4.
    strip->ScrollTo(0);
    strip->ScrollLeftClick();
    EXPECT_EQ(strip->ActiveAnimal(), 0);
}

TEST_F(DressingTest, TheButtonSaysWhatItWouldDo)
{
    struct Case
    {
        const char* name;
        std::optional<AccessoryId> worn;    // on the day world's first animal
        std::optional<AccessoryId> preview; // selected in the list
        ButtonState state;
        const char* text; // the label or the price; null with the button hidden
        // Null expects the label to be hidden, while an empty string expects it to be shown
        // without text, as for the locked purchase.
        const char* requirement;
        bool interactable;
    };
    // With no preview the button is about the worn accessory, and choosing that same one still
    // means Remove. Any other choice depends on its copies: Bow has one owned and none worn, so it
    // can be applied. Beret has none owned and costs its first price of 10. Fez has one owned, but
    // an animal in the other world wears it, so no copy is free and the further price of 5
    // applies.
    const Case cases[] = {
        {"nothing worn, nothing chosen", std::nullopt, std::nullopt, ButtonState::Disabled, nullptr, nullptr, true},
        {"worn, nothing chosen", AccessoryId::Crown, std::nullopt, ButtonState::Remove, "Remove", nullptr, true},
        {"the worn one chosen", AccessoryId::Crown, AccessoryId::Crown, ButtonState::Remove, "Remove", nullptr, true},
        {"another with a free copy", AccessoryId::Crown, AccessoryId::Bow, ButtonState::Apply, "Apply", nullptr, true},
        {"unlocked, none owned: its first price", std::nullopt, AccessoryId::Beret, ButtonState::Buy, "10", nullptr, true},
        {"every copy worn: a further copy's price", std::nullopt, AccessoryId::Fez, ButtonState::Buy, "5", nullptr, true},
        {"locked by a level", std::nullopt, AccessoryId::TopHat, ButtonState::Locked, "Locked", "Reach level 9",
         false},
        {"a locked purchase shows its price", std::nullopt, AccessoryId::Pirate, ButtonState::Buy, "10", "", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);

        // The cases share one opened scene, so each of them rebuilds the game data, the inventory
        // and the unlock flags from nothing.
        this->world.gameData.Accessories.clear();
        for (AccessoryId id : {AccessoryId::Crown, AccessoryId::Bow, AccessoryId::Beret, AccessoryId::Fez})
            this->world.Add(MakeAccessory(id, AccessoryType::Hat, RequirementType::None, 0, Gems10, Gems5));
        // TopHat and Pirate are both left out of the unlock flags below. A level requirement then
        // blocks the button and names the level, whereas a purchase requirement can be met on the
        // spot and so offers the price.
        this->world.Add(MakeAccessory(AccessoryId::TopHat, AccessoryType::Hat, RequirementType::XpLevel, 9));
        this->world.Add(MakeAccessory(AccessoryId::Pirate, AccessoryType::Hat, RequirementType::PurchaseUnlock, 0, Gems10));
        auto& settings = this->world.saves.settings;
        settings.AccessoriesActive.clear();
        settings.AccessoryInventory = {{AccessoryId::Crown, 1}, {AccessoryId::Bow, 1}, {AccessoryId::Fez, 1}};
        settings.AccessoriesUnlocked = {{AccessoryId::Crown, true}, {AccessoryId::Bow, true},
                                        {AccessoryId::Beret, true}, {AccessoryId::Fez, true}};
        // Fez is worn in World2 while the strip shows World1, which proves that free copies are
        // counted across worlds and not just in the current one.
        this->Wear(WorldId::World2, 0, AccessoryId::Fez);
        if (c.worn)
            this->Wear(WorldId::World1, 0, *c.worn);
        if (strip == nullptr)
            Open();
        strip->CancelPreview();
        list->Refresh();
        if (c.preview)
            list->PreviewClick(Accessory(*c.preview));
        EXPECT_EQ(strip->buttonState(), c.state);
        // A null text stands for the state with nothing to do: the button is hidden and the try-on
        // hint takes its place.
        EXPECT_EQ(strip->ApplyButton->gameObject().activeSelf(), c.text != nullptr);
        EXPECT_EQ(strip->TryOnText->activeSelf(), c.text == nullptr);
        if (c.text)
        {
            EXPECT_EQ(ButtonText(), c.text);
        }
        EXPECT_EQ(strip->RequirementLabel->gameObject().activeSelf(), c.requirement != nullptr);
        if (c.requirement)
        {
            EXPECT_EQ(strip->RequirementLabel->text(), c.requirement);
        }
        // Being hidden and being tappable are separate: in the first case the button is hidden yet
        // still reports itself interactable.
        EXPECT_EQ(strip->ApplyButton->interactable(), c.interactable);
        // Sharing is offered only in the Remove state, that is, when the animal really wears what
        // is shown and isn't just previewing it.
        EXPECT_EQ(strip->ShareButton->activeSelf(), c.state == ButtonState::Remove);
    }
}

TEST_F(DressingTest, TheListFiltersAndOrdersStably)
{
    // Skins first; then what can be worn or bought; then by the requirement's price, hearts
    // before gems, cheaper first; then by its level; the game data's order last.
    auto add = [this](AccessoryId id, AccessoryType type, RequirementType requirement, Data::CostData price, int level)
    {
        Data::AccessoryData data = MakeAccessory(id, type, requirement, level);
        // The list sorts by the requirement's own price, so it is written here directly.
        data.UnlockRequirement.UnlockCost = price;
        return world.Add(std::move(data)).Id;
    };
    add(AccessoryId::Crown, AccessoryType::Hat, RequirementType::XpLevel, Gems10, 50);           // locked
    add(AccessoryId::Bow, AccessoryType::Hat, RequirementType::None, Gems10, 3);                  // open, gems
    add(AccessoryId::Beret, AccessoryType::Glasses, RequirementType::None, Hearts300, 3);         // open, hearts
    add(AccessoryId::Fez, AccessoryType::Hat, RequirementType::None, Gems5, 7);                   // open, cheaper gems
    add(AccessoryId::Viking, AccessoryType::Hat, RequirementType::None, Gems5, 2);                // lower level
    add(AccessoryId::Pirate, AccessoryType::Hat, RequirementType::PurchaseUnlock, Gems5, 2);      // open as well
    // SkinAnimal counts from 1 while the strip counts from 0, so this skin belongs to the animal
    // at index 0 and the next one, with 2, to index 1.
    auto& daySkin = world.Add(MakeAccessory(AccessoryId::CraigClassic, AccessoryType::Skin, RequirementType::XpLevel, 50));
    daySkin.SkinWorld = WorldId::World1;
    daySkin.SkinAnimal = 1;
    auto& otherSkin = world.Add(MakeAccessory(AccessoryId::GaryClassic, AccessoryType::Skin, RequirementType::None));
    otherSkin.SkinWorld = WorldId::World1;
    otherSkin.SkinAnimal = 2;
    // A skin with no world fits every animal tried here: it stays listed after the scroll to the
    // second animal although its SkinAnimal is 1.
    auto& anySkin = world.Add(MakeAccessory(static_cast<AccessoryId>(70), AccessoryType::Skin, RequirementType::None));
    anySkin.SkinWorld = WorldId::None;
    anySkin.SkinAnimal = 1;
    // This skin matches the first animal's number but belongs to World2, so it must appear in
    // neither list below.
    auto& nightSkin = world.Add(MakeAccessory(AccessoryId::HugoClassic, AccessoryType::Skin, RequirementType::None));
    nightSkin.SkinWorld = WorldId::World2;
    nightSkin.SkinAnimal = 1;
    // Two hidden hats differ only in ownership. The one without a copy stays out of the list, and
    // the one with a copy is listed in spite of the flag.
    world.Add(MakeAccessory(AccessoryId::XmasSantaHat, AccessoryType::Hat, RequirementType::PurchaseUnlock)).HideInStore = true;
    world.Add(MakeAccessory(AccessoryId::XmasElfHat, AccessoryType::Hat, RequirementType::PurchaseUnlock)).HideInStore = true;
    world.saves.settings.AccessoryInventory[AccessoryId::XmasElfHat] = 1; // hidden, but owned
    world.settings().AccessoriesUnlocked = {{AccessoryId::Bow, true},    {AccessoryId::Beret, true},
                                            {AccessoryId::Fez, true},    {AccessoryId::Viking, true},
                                            {static_cast<AccessoryId>(70), true}};
    Open();

    // Skins lead even when locked, as CraigClassic does. Beret comes before the gem prices
    // although it costs 300, because hearts sort first. Viking and Pirate tie at 5 gems and level
    // 2, so the one added first wins; Fez costs the same but has level 7, and Bow costs 10. Crown
    // also costs 10 but is locked, which puts it last.
    EXPECT_EQ(Listed(), (std::vector<AccessoryId>{static_cast<AccessoryId>(70), AccessoryId::CraigClassic,
                                                  AccessoryId::Beret, AccessoryId::XmasElfHat, AccessoryId::Viking,
                                                  AccessoryId::Pirate, AccessoryId::Fez, AccessoryId::Bow,
                                                  AccessoryId::Crown}));
    strip->ScrollRightClick(); // the second animal: its own skin, not the first one's
    EXPECT_EQ(Listed(), (std::vector<AccessoryId>{static_cast<AccessoryId>(70), AccessoryId::GaryClassic,
                                                  AccessoryId::Beret, AccessoryId::XmasElfHat, AccessoryId::Viking,
                                                  AccessoryId::Pirate, AccessoryId::Fez, AccessoryId::Bow,
                                                  AccessoryId::Crown}));

    // The toggles only deactivate cells: CellOf still finds them, unlike a skin that doesn't fit
    // the active animal, which has no cell at all.
    list->CostumeToggle->SetIsOn(false);
    EXPECT_FALSE(CellOf(AccessoryId::GaryClassic)->gameObject().activeSelf());
    EXPECT_TRUE(CellOf(AccessoryId::Bow)->gameObject().activeSelf());
    list->AccessoryToggle->SetIsOn(false);
    list->CostumeToggle->SetIsOn(true);
    EXPECT_TRUE(CellOf(AccessoryId::GaryClassic)->gameObject().activeSelf());
    EXPECT_FALSE(CellOf(AccessoryId::Bow)->gameObject().activeSelf());
    // Locked cells wear the lock.
    EXPECT_TRUE(CellOf(AccessoryId::Crown)->isLocked());
    EXPECT_TRUE(CellOf(AccessoryId::Crown)->LockImage->activeSelf());
    // Pirate has no unlock flag, but a requirement that can be bought off doesn't count as a lock.
    EXPECT_FALSE(CellOf(AccessoryId::Pirate)->isLocked());
}

TEST_F(DressingTest, CountsShowFreeAndOwnedCopies)
{
    struct Case
    {
        AccessoryId id;
        std::optional<int> owned;
        int worn;
        const char* text;
        Engine::Color background;
    };
    // The first number is owned minus worn: Crown has 2 - 2 = 0 free, Bow 2 - 1 = 1. The
    // background tells "all worn" from "none owned", which the leading 0 alone can't. Beret with a
    // stored 0 and Fez with no entry must look the same.
    const Case cases[] = {
        {AccessoryId::Crown, 2, 2, "0/2", Views::AccessoryBrowserView::CountAllWorn},
        {AccessoryId::Bow, 2, 1, "1/2", Views::AccessoryBrowserView::CountFree},
        {AccessoryId::Beret, 0, 0, "0/0", Views::AccessoryBrowserView::CountNone},
        {AccessoryId::Fez, std::nullopt, 0, "0/0", Views::AccessoryBrowserView::CountNone},
    };
    // Each case dresses its own animal index, and its copies go to different worlds. Wearing is
    // keyed by world and animal, so no entry overwrites another.
    int index = 0;
    for (const Case& c : cases)
    {
        world.Add(MakeAccessory(c.id, AccessoryType::Hat, RequirementType::None));
        if (c.owned)
            world.settings().AccessoryInventory[c.id] = *c.owned;
        for (int i = 0; i < c.worn; ++i)
            Wear(static_cast<WorldId>(i), index, c.id);
        ++index;
    }
    Open();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Engine::EnumToString(c.id));
        const Views::AccessoryBrowserItemView* cell = CellOf(c.id);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->CountLabel->text(), c.text);
        EXPECT_EQ(cell->CountBG->color(), c.background);
    }
}

TEST_F(DressingTest, PreviewingAndCancelling)
{
    world.Add(MakeAccessory(AccessoryId::Crown, AccessoryType::Hat, RequirementType::None));
    auto& skin = world.Add(MakeAccessory(AccessoryId::CraigClassic, AccessoryType::Skin, RequirementType::None));
    skin.SkinWorld = WorldId::World1;
    skin.SkinAnimal = 1;
    // No copy of Crown is in the inventory, and the skin isn't even flagged as unlocked:
    // previewing needs neither.
    world.settings().AccessoriesUnlocked[AccessoryId::Crown] = true;
    Open();
    const Data::AccessoryData& crown = Accessory(AccessoryId::Crown);

    list->PreviewClick(crown);
    // The addresses are compared, so the strip must hold the game data's own entry and not a copy
    // of it.
    EXPECT_EQ(strip->SelectedAccessory(), &crown);
    EXPECT_TRUE(strip->PreviewLabel->activeSelf());
    EXPECT_EQ(CellOf(AccessoryId::Crown)->Background->color(), list->SelectedColor);
    EXPECT_TRUE(strip->items()[0]->AccessoryImage->gameObject().activeSelf());

    list->PreviewClick(crown); // again: off
    EXPECT_EQ(strip->SelectedAccessory(), nullptr);
    EXPECT_FALSE(strip->PreviewLabel->activeSelf());
    EXPECT_EQ(CellOf(AccessoryId::Crown)->Background->color(), list->DefaultColor);
    EXPECT_FALSE(strip->items()[0]->AccessoryImage->gameObject().activeSelf());

    // A skin turns the animal see-through while previewed, and its preview ends with a scroll to
    // an animal it does not fit.
    list->PreviewClick(Accessory(AccessoryId::CraigClassic));
    // The skin's picture stands in for the whole animal, so the animal's own image goes fully
    // transparent but stays in place.
    EXPECT_FLOAT_EQ(strip->items()[0]->AnimalImage->color().a, 0.0f);
    strip->ScrollRightClick();
    EXPECT_EQ(strip->SelectedAccessory(), nullptr);
    // Ending the preview has to restore the animal that was left behind, or it would stay
    // invisible in the strip.
    EXPECT_FLOAT_EQ(strip->items()[0]->AnimalImage->color().a, 1.0f);
    // The list is rebuilt for the new active animal, and this skin fits only the first one, so its
    // cell is gone.
    EXPECT_EQ(CellOf(AccessoryId::CraigClassic), nullptr);
}

TEST_F(DressingTest, RemovingTakesTheAccessoryOff)
{
    world.Add(MakeAccessory(AccessoryId::Crown, AccessoryType::Hat, RequirementType::None));
    world.settings().AccessoryInventory[AccessoryId::Crown] = 1;
    Wear(WorldId::World1, 0, AccessoryId::Crown);
    world.RecordStats();
    int redraws = 0;
    const auto redraw = world.bus.Subscribe<Commands::AccessoryUpdateSignal>(
        [&redraws](const Commands::AccessoryUpdateSignal&) { ++redraws; });
    Open();
    ASSERT_EQ(strip->buttonState(), ButtonState::Remove);
    // Taken after Open, so that only the save request made by the button press is counted.
    const int saves = world.saves.settingsSaveRequests;

    strip->PressButton();
    EXPECT_TRUE(world.settings().AccessoriesActive.empty());
    ASSERT_EQ(world.stats.size(), 1u);
    EXPECT_EQ(world.stats[0].Amount, -1);
    EXPECT_EQ(world.stats[0].Id, AccessoryId::Crown);
    EXPECT_EQ(world.saves.settingsSaveRequests, saves + 1);
    // Counting began before Open, so a total of one also shows that opening the views fires no
    // redraw.
    EXPECT_EQ(redraws, 1);
    EXPECT_FALSE(strip->items()[0]->AccessoryImage->gameObject().activeSelf());
    // With nothing worn and nothing previewed, the button has no action left.
    EXPECT_EQ(strip->buttonState(), ButtonState::Disabled);
    // Taking an accessory off gives up no ownership: the copy is free again, hence one of one.
    EXPECT_EQ(CellOf(AccessoryId::Crown)->CountLabel->text(), "1/1");
}

TEST_F(DressingTest, ApplyingAndBuyingThroughTheButton)
{
    world.Add(MakeAccessory(AccessoryId::Crown, AccessoryType::Hat, RequirementType::None, 0, Gems10, Gems5));
    world.settings().AccessoriesUnlocked[AccessoryId::Crown] = true;
    world.settings().AccessoryInventory[AccessoryId::Crown] = 1;
    Open();
    list->PreviewClick(Accessory(AccessoryId::Crown));
    ASSERT_EQ(strip->buttonState(), ButtonState::Apply);
    strip->PressButton();
    EXPECT_EQ(world.settings().AccessoriesActive.at({WorldId::World1, 0}), AccessoryId::Crown);
    // Applying ends the preview, so the image checked next comes from the worn accessory.
    EXPECT_EQ(strip->SelectedAccessory(), nullptr);
    EXPECT_TRUE(strip->items()[0]->AccessoryImage->gameObject().activeSelf());

    // The second animal: every copy is worn, so a further copy is bought at its price.
    strip->ScrollRightClick();
    list->PreviewClick(Accessory(AccessoryId::Crown));
    ASSERT_EQ(strip->buttonState(), ButtonState::Buy);
    strip->PressButton();
    ASSERT_EQ(confirmation.asks.size(), 1u);
    // One copy is already owned, so the further price of 5 is asked and not the first price of 10.
    EXPECT_EQ(confirmation.asks[0].cost, Gems5);
    confirmation.Yes();
    EXPECT_EQ(world.settings().AccessoriesActive.at({WorldId::World1, 1}), AccessoryId::Crown);
    // The fixture's 100 gems less the 5 just paid.
    EXPECT_EQ(world.settings().GemBalance, 95);
    // Buying adds a copy and puts it on at once: two owned, two worn, none free.
    EXPECT_EQ(CellOf(AccessoryId::Crown)->CountLabel->text(), "0/2");
}

// The command alone, from the accessory browser's side.
TEST_F(DressingTest, TheCommandChargesTheRightPriceOnce)
{
    struct Case
    {
        const char* name;
        int owned;
        bool wornElsewhere; // the day world's third animal wears the only copy
        CurrencyType currency;
        std::int64_t gems;
        float hearts;
        // The player's answer, used only in cases where a confirmation is asked for.
        bool yes;
        // What follows.
        bool asked;
        float price;
        std::int64_t gemsAfter;
        float heartsAfter;
        bool worn;
        bool celebrated;
        std::vector<std::string> store;
        bool saved;
    };
    // The first copy costs 10 and a further one 5, so 12 gems leave 2 or 7. Having exactly 10 is
    // enough, while 9 stops before any question is asked: gems lead to the store, hearts to
    // nothing. Only a first copy that is bought gets celebrated, not a free one being used or a
    // further one. A refused purchase leaves the balance alone but still counts as saved.
    const Case cases[] = {
        {"a free copy is used at once", 1, false, CurrencyType::Gems, 0, 0.0f, true, false, 0.0f, 0, 0.0f, true, false, {}, true},
        {"the first copy at its first price", 0, false, CurrencyType::Gems, 12, 0.0f, true, true, 10.0f, 2, 0.0f, true, true, {}, true},
        {"a further copy at its price, quietly", 1, true, CurrencyType::Gems, 12, 0.0f, true, true, 5.0f, 7, 0.0f, true, false, {}, true},
        {"exactly enough gems", 0, false, CurrencyType::Gems, 10, 0.0f, true, true, 10.0f, 0, 0.0f, true, true, {}, true},
        {"exactly enough hearts", 0, false, CurrencyType::Hearts, 0, 10.0f, true, true, 10.0f, 0, 0.0f, true, true, {}, true},
        {"short of gems: the gem store", 0, false, CurrencyType::Gems, 9, 0.0f, true, false, 0.0f, 9, 0.0f, false, false,
         {"FilterGems", "QueueForDisplay"}, false},
        {"short of hearts: nothing", 0, false, CurrencyType::Hearts, 0, 9.0f, true, false, 0.0f, 0, 9.0f, false, false, {}, false},
        {"a no changes nothing", 0, false, CurrencyType::Gems, 12, 0.0f, false, true, 10.0f, 12, 0.0f, false, false, {}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);

        this->world.gameData.Accessories.clear();
        this->world.Add(MakeAccessory(AccessoryId::Crown, AccessoryType::Hat, RequirementType::None, 0,
                                   {c.currency, 10.0f}, {c.currency, 5.0f}));
        auto& settings = this->world.settings();
        settings.AccessoriesActive.clear();
        settings.AccessoryInventory.clear();
        // With none owned the entry stays absent, so the command also has to cope with an
        // accessory missing from the inventory.
        if (c.owned > 0)
            settings.AccessoryInventory[AccessoryId::Crown] = c.owned;
        if (c.wornElsewhere)
            this->Wear(WorldId::World1, 2, AccessoryId::Crown);
        settings.GemBalance = c.gems;
        this->world.saves.playerData.CoinBalance = c.hearts;
        // Open supplies the command, and later cases reuse it with the state reset around it.
        if (!command)
            Open();
        confirmation.asks.clear();
        gemStore.calls.clear();
        // Celebrations and save requests pile up over the cases, so they are compared with their
        // counts from before the call; the confirmation and store logs are cleared instead.
        const std::size_t shown = this->world.celebrations.shown().size();
        const int saves = this->world.saves.saveRequests;
        const int settingsSaves = this->world.saves.settingsSaveRequests;

        // Index 5 lies beyond the five animals on the strip, so the command is shown to work
        // without a strip item. It also differs from index 2, which may wear the only copy.
        command->Invoke(Accessory(AccessoryId::Crown), 5);
        ASSERT_EQ(confirmation.asks.size(), c.asked ? 1u : 0u);
        if (c.asked)
        {
            EXPECT_EQ(confirmation.asks[0].name, "");
            EXPECT_EQ(confirmation.asks[0].cost, (Data::CostData{c.currency, c.price}));
            if (c.yes)
                confirmation.Yes();
        }
        EXPECT_EQ(settings.GemBalance, c.gemsAfter);
        EXPECT_FLOAT_EQ(this->world.saves.playerData.CoinBalance, c.heartsAfter);
        EXPECT_EQ(settings.AccessoriesActive.count({WorldId::World1, 5}), c.worn ? 1u : 0u);
        EXPECT_EQ(this->world.celebrations.shown().size() - shown, c.celebrated ? 1u : 0u);
        if (c.celebrated)
        {
            const auto& celebration = this->world.celebrations.shown().back();
            EXPECT_EQ(celebration.title, "New hat!");
            // Matches ApplyAccessoryCommand::CelebrationPriority.
            EXPECT_EQ(celebration.priority, 2);
            EXPECT_TRUE(celebration.autoDismiss);
        }
        // The order counts: the store is filtered to gems before it is queued for display.
        EXPECT_EQ(gemStore.calls, c.store);
        // The command asks for both saves once; a payment adds the wallet's own request.
        EXPECT_EQ(this->world.saves.saveRequests - saves > 0, c.saved);
        EXPECT_EQ(this->world.saves.settingsSaveRequests - settingsSaves > 0, c.saved);
    }
}

TEST_F(DressingTest, AReplacedAccessoryLeavesTheStatsAlone)
{
    world.Add(MakeAccessory(AccessoryId::Crown, AccessoryType::Hat, RequirementType::None));
    world.Add(MakeAccessory(AccessoryId::Bow, AccessoryType::Hat, RequirementType::None));
    // One free copy of each means that neither call below has to ask for a purchase.
    world.settings().AccessoryInventory = {{AccessoryId::Crown, 1}, {AccessoryId::Bow, 1}};
    world.RecordStats();
    Open();
    command->Invoke(Accessory(AccessoryId::Crown), 3);
    // Same world and animal as before, so Bow overwrites Crown's entry and Crown's copy becomes
    // free again.
    command->Invoke(Accessory(AccessoryId::Bow), 3);
    EXPECT_EQ(world.settings().AccessoriesActive.at({WorldId::World1, 3}), AccessoryId::Bow);
    ASSERT_EQ(world.stats.size(), 1u); // only the first put-on counts
    EXPECT_EQ(world.stats[0].Amount, 1);
    ASSERT_FALSE(world.analytics.events.empty());
    // The replacement adds no stat but is still reported to analytics, as the latest event. The
    // animal's name there counts from 1, so index 3 becomes Animal4.
    const auto& apply = world.analytics.events.back();
    EXPECT_EQ(apply.name, "AccessoryApply");
    EXPECT_EQ(apply.parameters, (Kestrix::Analytics::AnalyticsParameters{
                                    {"AccessoryId", "Bow"}, {"AnimalName", "Animal4"}, {"World", "World1"}}));
}

} // namespace
} // namespace Zoravel::Accessories::Testing
