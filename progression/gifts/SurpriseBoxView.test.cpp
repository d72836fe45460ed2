/*
 * Runs the gift dialog over a small in-memory board and checks what the player would see and what
 * the listeners hear. DialogWorld assembles the board, the dialog's parts and the settings; a test
 * then passes a tile to UpdateView, which fills the texts and pictures, and calls QueueForDisplay,
 * after which a harness step brings the dialog up. Results are read from the parts themselves, the
 * analytics events and the error log. The tile used throughout is animal 3, named "L3" and of
 * level 4.
 */
#include "progression/gifts/SurpriseBoxView.h"

#include "board/grid/BoardFixture.test.h"
#include "core/save/PlayerSettings.h"
#include "core/testing/FakeViewDisplayManager.h"
#include "core/testing/TestRemoteSettings.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "platform/engine/LogType.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace Zoravel::Views
{
namespace
{

using Game::AnimalTile;
using Game::ContainerType;
using ::testing::ElementsAre;

// One dialog with every part, over a board of twelve animals ("L0" at level 1 to "L11"); the
// remote settings are the test's own, so that they can change between gifts.
struct DialogWorld
{
    // The order counts: the animals go into the setup before the world is built from it, the
    // harness exists before the remote settings and the scene objects that need it, and the parts
    // are set before Construct.
    DialogWorld()
    {
        Game::Tests::BoardSetup setup;
        setup.animals = Game::Tests::NumberedAnimals(12);
        // Levels run one ahead of indexes, so a text that mixed the two up would show: index 3 is
        // "L3" at level 4.
        for (std::size_t i = 0; i < setup.animals->Animals.size(); ++i)
            setup.animals->Animals[i].Level = static_cast<int>(i) + 1;
        world.emplace(setup);
        remote.emplace(*world->harness);
        Engine::GameObject& root = Engine::UI::RectTransform::Create(
                                       world->harness->activeScene().CreateGameObject("Canvas"), "Dialog")
                                       .gameObject();
        view = &root.AddComponent<SurpriseBoxView>();
        // The name given here is the one Shown looks up later, so renaming a child means changing
        // the tests that ask for it.
        const auto part = [&root](const char* name) -> Engine::GameObject&
        { return Engine::UI::RectTransform::Create(root, name).gameObject(); };
        view->animalNameLabel = part("Name").AddComponent<Engine::UI::Text>();
        view->animalImage = part("Image").AddComponent<Engine::UI::Image>();
        view->upgradeButton = part("Upgrade").AddComponent<Engine::UI::Button>();
        view->gemsUpgradeButton = part("Gems").AddComponent<Engine::UI::Button>();
        view->gemsLabel = part("GemsLabel").AddComponent<Engine::UI::Text>();
        view->okButton = part("Ok").AddComponent<Engine::UI::Button>();
        view->closeButton = part("Close").AddComponent<Engine::UI::Button>();
        view->particles = part("Particles").AddComponent<Engine::ParticleSystem>();
        view->watchAdNotice = part("Notice").AddComponent<Engine::UI::Text>();
        view->bestBasketsNotice = part("BestBaskets");
        view->upgradeAnimal = part("UpgradeAnimal").AddComponent<Engine::UI::Image>();
        view->animalLevelText = part("Level").AddComponent<Engine::UI::Text>();
        view->upgradeArrow = part("Arrow").AddComponent<Engine::UI::Image>();
        view->UpgradeGroup.emplace_back(part("UpgradeGroup"));
        view->MaxLevelGroup.emplace_back(part("MaxLevelGroup"));
        view->Construct({{world->overlay, *world->clips, display},
                         world->analytics,
                         texts,
                         remote->settings(),
                         world->saveManager,
                         *world->animalSet});
        // Inactive from the start, so that the dialog is not on screen until a test queues it.
        root.SetActive(false);
        world->Load({{0, {3, ContainerType::None}}});
        // Messages logged while setting up are dropped, so that Errors() holds what the test
        // itself caused.
        world->harness->ClearLogs();
    }

    AnimalTile& Tile() { return world->TileAt(0); }
    // Reads the part's own active flag, whatever the state of the dialog around it; the name has
    // to be one that the constructor gave to a child.
    bool Shown(const char* part) const
    {
        return view->gameObject().transform().Find(part)->gameObject().activeSelf();
    }
    std::vector<std::string> Errors() const { return world->harness->Messages(Engine::LogType::Error); }

    // Optional because it can be built only once the setup is filled in. It stands before remote,
    // which is made from its harness and is therefore destroyed first.
    std::optional<Game::Tests::BoardWorld> world;
    std::optional<Kestrix::Testing::TestRemoteSettings> remote;
    Kestrix::Testing::FakeViewDisplayManager display;
    Kestrix::Localization::Tests::FakeTextProvider texts{{{"LEVEL", "Level"},
                                                          {"UPGRADE_LEVEL", "Upgrade to {0} (level {1})"},
                                                          {"WATCH_AD_TO_UPGRADE", "Watch to upgrade"}}};
    SurpriseBoxView* view = nullptr;
};

TEST(SurpriseBoxView, QueueingShowsTheOfferWithThePriceReadForEachGift)
{
    DialogWorld w;
    w.view->UpdateView(w.Tile(), 2);
    w.view->QueueForDisplay();
    w.world->harness->Step();
    // This is the price and not the upgrade count, which happens to be 2 as well: further down the
    // label turns to 5 without another UpdateView.
    EXPECT_EQ(w.view->gemsLabel->text(), "2");
    for (const char* part : {"Upgrade", "Gems", "Notice", "UpgradeAnimal", "Arrow", "UpgradeGroup", "Level"})
        EXPECT_TRUE(w.Shown(part)) << part;
    for (const char* part : {"Ok", "MaxLevelGroup", "BestBaskets"})
        EXPECT_FALSE(w.Shown(part)) << part;
    EXPECT_TRUE(w.view->particles->isPlaying());
    // Ends the test here if nothing was logged, since back() on an empty vector is undefined.
    ASSERT_FALSE(w.world->analytics.events.empty());
    EXPECT_EQ(w.world->analytics.events.back().name, "ShowSurpriseBoxView");

    // The price changes remotely while the dialog is away; the next gift shows the new one, with
    // the buttons usable again after an upgrade left them off.
    w.view->PressClose();
    w.remote->SetAndActivate({{"GemCostGiftUpgrade", "5"}});
    w.view->SetUpgradeButtonEnabled(false);
    w.view->QueueForDisplay();
    w.world->harness->Step();
    EXPECT_EQ(w.view->gemsLabel->text(), "5");
    EXPECT_TRUE(w.view->upgradeButton->interactable());
    EXPECT_TRUE(w.view->gemsUpgradeButton->interactable());
}

TEST(SurpriseBoxView, UpdateShowsTheAnimalAndThePreviewOfItsUpgradeClampedToTheSet)
{
    struct Case
    {
        // Steps added to the index of the tile's animal, which is 3.
        int upgrades;
        const char* preview;
        const char* notice;
        // Null when no error may be logged.
        const char* error;
    };
    // 3 + 2 = 5 gives L5 at level 6. 3 + 20 = 23 lies past the last index, 11, so the preview
    // stops at L11, level 12, while the log names the unclamped 23.
    const Case cases[] = {
        {2, "animal_5", "Upgrade to L5 (level 6)", nullptr},
        {20, "animal_11", "Upgrade to L11 (level 12)", "Clamped a misbehaving gift type (23)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.upgrades);
        // A new world for each case keeps the error of one out of the log of the next.
        DialogWorld w;
        w.view->UpdateView(w.Tile(), c.upgrades);
        // No display is queued in this test: UpdateView alone has to fill these parts.
        EXPECT_EQ(w.view->animalNameLabel->text(), "L3");
        EXPECT_EQ(w.view->animalLevelText->text(), "Level 4");
        EXPECT_EQ(w.view->animalImage->sprite()->id(), "animal_3");
        EXPECT_EQ(w.view->upgradeAnimal->sprite()->id(), c.preview);
        EXPECT_EQ(w.view->watchAdNotice->text(), c.notice);
        if (c.error != nullptr)
            EXPECT_THAT(w.Errors(), ElementsAre(c.error));
        else
            EXPECT_TRUE(w.Errors().empty());
    }

    // Without the preview picture the notice falls back to the general text, which names no animal
    // or level.
    DialogWorld withoutPreview;
    withoutPreview.view->upgradeAnimal = nullptr;
    withoutPreview.view->UpdateView(withoutPreview.Tile(), 2);
    EXPECT_EQ(withoutPreview.view->watchAdNotice->text(), "Watch to upgrade");
}

TEST(SurpriseBoxView, AtTheCapOnlyOkOrTheBestBasketsLevelRemains)
{
    for (bool bestBaskets : {false, true})
    {
        SCOPED_TRACE(bestBaskets);
        DialogWorld w;
        // Recorded before the first call on the view, so that whichever call reads the purchase
        // finds it.
        if (bestBaskets)
            w.world->saveManager.settings.MarkAsPurchased(Kestrix::Data::PurchaseData::Id::BestBaskets);
        w.view->UpdateView(w.Tile(), 1);
        w.view->QueueForDisplay();
        // Called straight after queueing, with no step between; the checks read the parts' own
        // flags, so the dialog need not be on screen.
        w.view->HideUpgrade();
        for (const char* part : {"Upgrade", "Gems", "Notice", "UpgradeAnimal", "Arrow", "UpgradeGroup"})
            EXPECT_FALSE(w.Shown(part)) << part;
        // Without the purchase the player is left with Ok and the maximum-level group; with it,
        // the level text and the best-baskets notice take their place.
        EXPECT_EQ(w.Shown("Ok"), !bestBaskets);
        EXPECT_EQ(w.Shown("MaxLevelGroup"), !bestBaskets);
        EXPECT_EQ(w.Shown("Level"), bestBaskets);
        EXPECT_EQ(w.Shown("BestBaskets"), bestBaskets);
    }
}

TEST(SurpriseBoxView, ButtonsPassTheShownTileAndClosingResetsTheDialog)
{
    DialogWorld w;
    // One list for the three listeners, so that the order of the calls is checked as well as the
    // tile each receives.
    std::vector<std::string> heard;
    auto upgrade = w.view->OnUpgradeButtonPressed().Add(
        [&](AnimalTile& t) { heard.push_back("upgrade " + t.Data().AnimalName); });
    auto gems = w.view->OnGemUpgradeButtonPressed().Add([&](AnimalTile& t)
                                                        { heard.push_back("gems " + t.Data().AnimalName); });
    auto close = w.view->OnCloseButtonPressed().Add([&](AnimalTile& t)
                                                    { heard.push_back("close " + t.Data().AnimalName); });
    w.view->UpdateView(w.Tile(), 1);
    w.view->QueueForDisplay();
    // Brings the dialog up first, so that the inactive state checked at the end comes from closing
    // it.
    w.world->harness->Step(2);

    w.view->upgradeButton->Press();
    EXPECT_FALSE(w.view->upgradeButton->interactable()) << "off while the advert runs";
    EXPECT_FALSE(w.view->gemsUpgradeButton->interactable());
    // The press above turned both buttons off, so they are turned on again before the gems button
    // gets its press.
    w.view->SetUpgradeButtonEnabled(true);
    w.view->gemsUpgradeButton->Press();
    w.view->closeButton->Press();
    EXPECT_THAT(heard, ElementsAre("upgrade L3", "gems L3", "close L3"));
    // No step follows the close press: the dialog has to be hidden, its buttons usable and its
    // particles stopped by the time the press returns.
    EXPECT_FALSE(w.view->gameObject().activeSelf());
    EXPECT_TRUE(w.view->upgradeButton->interactable());
    EXPECT_FALSE(w.view->particles->isPlaying());
}

} // namespace
} // namespace Zoravel::Views
