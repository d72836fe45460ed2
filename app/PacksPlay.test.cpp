/*
 * Plays whole headless runs in which a timed offer begins or is refused, and reads the outcome
 * from the live settings, the tabs, the offer screen and the analytics events. The order in each
 * test matters: the save, and any offer list and remote values, are laid down before Start, the
 * run is stepped to the Main scene, and only then is a Player made to move the frames and the wall
 * clock together. Two tests serve an offer list from a local folder and the third merges two
 * animals on the board. Results arrive frames later, so the tests wait on a condition with a frame
 * limit.
 */
#include "app/HeadlessGame.test.h"
#include "app/PlayActions.test.h"

#include "board/grid/AnimalTile.h"
#include "core/save/ISaveManager.h"
#include "core/save/TileData.h"
#include "core/views/IViewDisplayManager.h"
#include "core/views/tabs/Tab.h"
#include "core/views/tabs/TabManager.h"
#include "core/views/tabs/TabState.h"
#include "monetisation/packs/StarterPackView.h"
#include "monetisation/store/Purchases.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Zoravel::App
{
namespace
{

namespace fs = std::filesystem;
using Kestrix::Data::PurchaseData;
using Kestrix::SaveData::PlayerData;
using Kestrix::SaveData::PlayerSettings;
using SaveData::TileData;
using Kestrix::Views::TabId;

// Bucket and object path mirror the folders the tests create under cloudDir, tarnwick and then
// offers, so the address and those folders must change together.
constexpr const char* OfferList = "gs://tarnwick/offers/Offers.json";

// A world past the tutorial: two animals of the given levels side by side (the board counts
// animal levels from 0, as its unlock event and MaxUnlockLevel do).
void SaveWorld(Testing::HeadlessGame& game, int firstLevel, int secondLevel)
{
    game.SaveWorldPastTutorial(
        [&](PlayerData& data, PlayerSettings& settings)
        {
            // The highest unlocked level follows the better animal: levels 1 and 2 give 2, levels
            // 6 and 6 give 6.
            data.MaxUnlockLevel = std::max(firstLevel, secondLevel);
            // Slots 0 and 1 are the ones the merge test later looks up with TileIn.
            data.Slots = {{0, TileData{firstLevel, Game::ContainerType::None}},
                          {1, TileData{secondLevel, Game::ContainerType::None}}};
            data.LastExitTime = Engine::DateTime::Now(); // no time away to welcome back
            // The settings keep their own maximum for each world, so the same value is written
            // there to keep the two records in agreement.
            settings.MaxUnlockLevel[settings.CurrentWorld()] = data.MaxUnlockLevel;
        });
}

// Resolved afresh on every call through the scene's container, so it can be used only once a scene
// with a container is running.
Kestrix::SaveData::IPlayerSettings& Settings(Testing::HeadlessGame& game)
{
    return game.SceneContainer()->Resolve<Kestrix::SaveData::ISaveManager>().Settings();
}

// Null when the scene has no tab manager or the manager has no such tab. A hidden tab is still
// returned, which is how the tests can check that IsVisible is false.
const Kestrix::Views::TabState* TabOf(Testing::Player& player, TabId id)
{
    auto* tabs = player.Scene().FindComponent<Kestrix::Views::TabManager>(true);
    return tabs != nullptr ? tabs->Find(id) : nullptr;
}

TEST(PacksPlay, ASpecialOfferStartsWithItsTabPictureIsBoughtOnTheLocalStoreGrantsOnceAndEnds)
{
    Testing::HeadlessGame game;
    game.cloudDir = game.folder.path() / "cloud";
    const fs::path offers = game.cloudDir / "tarnwick" / "offers";
    fs::create_directories(offers);
    // The lower number wins: spring with priority 1 goes before later with 9. The stream is a
    // temporary, so the file is flushed and closed at the end of this statement, before the game
    // can read it.
    std::ofstream(offers / "Offers.json") << R"([
        {"packId": "spring", "priority": 1, "catalogId": "DoubleHearts", "worldRequirement": -1,
         "durationInHours": 48, "discountFactor": 0.5, "showDynamicItems": true,
         "iconImageUrl": "gs://tarnwick/offers/tab.png",
         "currencyItems": [{"currency": "Gems", "reward": "Fixed", "value": 300}]},
        {"packId": "later", "priority": 9, "catalogId": "None", "gemCost": 50}])";
    Engine::Png::Image picture;
    picture.width = 128;
    picture.height = 128;
    picture.pixels.assign(128 * 128, Engine::Color32(250, 200, 0, 255));
    const std::vector<std::uint8_t> png = Engine::Png::Encode(picture, true);
    // Binary mode keeps the PNG bytes as they are on platforms that translate line ends in text
    // files.
    std::ofstream(offers / "tab.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    game.remoteValues = {{"OfferConfigUrl", OfferList}};
    SaveWorld(game, 1, 2);
    game.Start();
    ASSERT_TRUE(game.StepUntilScene("Main"));
    // Made after the scene is up, since from here on each frame must also advance the wall clock
    // that the offer windows count by.
    Testing::Player player(game);

    ASSERT_TRUE(player.FramesUntil([&] { return Settings(game).ActiveOfferId == "spring"; }, 1800))
        << "the first offer by priority starts";
    player.Frame(2);
    const Kestrix::Views::TabState* tab = TabOf(player, TabId::DynamicPack);
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->IsVisible);
    // Each link is checked before the next is followed, because the width check below goes through
    // all of them.
    ASSERT_TRUE(tab->TabView && tab->TabView->IconImage && tab->TabView->IconImage->sprite());
    EXPECT_EQ(tab->TabView->IconImage->sprite()->texture()->width(), 128) << "the tab shows the offer's picture";

    // The view class can occur more than once in the scene, so the screen is picked by its
    // grantMoneyPurchases flag; if several had it, the last one found would be kept.
    Kestrix::Views::StarterPackView* screen = nullptr;
    for (auto* view : player.Scene().FindComponents<Kestrix::Views::StarterPackView>(true))
        if (view->grantMoneyPurchases)
            screen = view;
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(player.FramesUntil([&] { return screen->gameObject().activeInHierarchy(); }, 300))
        << "the new offer's screen opens; on top: "
        << game.SceneContainer()->Resolve<Kestrix::Views::IViewDisplayManager>().ActiveViewName();
    EXPECT_EQ(screen->titleText->text(), "Special offer");
    EXPECT_EQ(screen->discountAmountText->text(), "50% off!");
    EXPECT_EQ(screen->priceText->text(), "$4.99");
    // The discount is undone from the store's price: 4.99 / (1 - 0.5) = 9.98.
    EXPECT_EQ(screen->origPriceText->text(), "$9.98") << "the store's price before the discount";
    EXPECT_EQ(screen->content->childCount(), 1) << "one cell: the gems";

    // Read before the press, so the grant is measured as a difference whatever the save started
    // with.
    const std::int64_t gems = Settings(game).GemBalance;
    screen->buyButton->Press();
    ASSERT_TRUE(player.FramesUntil([&] { return Settings(game).ActiveOfferId.empty(); }, 600)) << "bought, it ends";
    // Further frames after the offer has ended give a second grant time to show up in the exact
    // balance below.
    player.Frame(30);
    EXPECT_EQ(Settings(game).GemBalance, gems + 300) << "granted once";
    EXPECT_TRUE(Settings(game).HasPurchasedItem(PurchaseData::Id::DoubleHearts));
    EXPECT_EQ(Settings(game).PurchasedOfferIds, std::vector<std::string>{"spring"});
    EXPECT_FALSE(TabOf(player, TabId::DynamicPack)->IsVisible);
    EXPECT_EQ(player.Events("OfferBuy").size(), 1u);
    EXPECT_EQ(player.Events("OfferEnd").size(), 1u);
    EXPECT_TRUE(player.Events("OfferStart").size() == 1u) << "the cool-down keeps the next offer back";
}

TEST(PacksPlay, ABadOfferListIsLoggedAndChangesNothing)
{
    Testing::HeadlessGame game;
    game.cloudDir = game.folder.path() / "cloud";
    fs::create_directories(game.cloudDir / "tarnwick" / "offers");
    // This is well-formed JSON, so the list is refused for what it says and not for its syntax.
    std::ofstream(game.cloudDir / "tarnwick" / "offers" / "Offers.json") << R"([{"packId": "x", "catalogId": "Nope"}])";
    game.remoteValues = {{"OfferConfigUrl", OfferList}};
    SaveWorld(game, 1, 2);
    // The wait below searches game.warnings, so the log is kept from before the start.
    game.keepLog = true;
    game.Start();
    ASSERT_TRUE(game.StepUntilScene("Main"));
    Testing::Player player(game);
    // The warning has to be seen first: until the list has been handled, the empty ids and the
    // hidden tab below would prove nothing.
    ASSERT_TRUE(player.FramesUntil(
        [&]
        {
            return std::any_of(game.warnings.begin(), game.warnings.end(), [](const std::string& line)
                               { return line.find("DynamicPackJsonRetrieval") != std::string::npos; });
        },
        1800));
    EXPECT_TRUE(Settings(game).ActiveOfferId.empty());
    EXPECT_TRUE(Settings(game).ShownOfferIds.empty());
    EXPECT_FALSE(TabOf(player, TabId::DynamicPack)->IsVisible);
}

TEST(PacksPlay, AnimalLevelSevenInTheStartingWorldStartsTheStarterOffer)
{
    Testing::HeadlessGame game;
    // Two animals of level 6 merge into one of level 7, one above the highest level this save has
    // unlocked.
    SaveWorld(game, 6, 6);
    game.Start();
    ASSERT_TRUE(game.StepUntilScene("Main"));
    Testing::Player player(game);
    player.Frame(60);
    // Owning level 6 must not be enough to start the offer, otherwise the merge below would not be
    // what the test measures.
    ASSERT_FALSE(Settings(game).StarterPackOfferActive);
    // Both animals standing still in their slots.
    ASSERT_TRUE(player.FramesUntil(
        [&]
        {
            // The tiles are looked up again on each frame and tested for null before use, as they
            // may not be in their slots yet.
            return player.TileIn(0) && player.TileIn(1) && !player.TileIn(0)->IsRevealPending() &&
                   !player.TileIn(1)->IsRevealPending();
        },
        300));
    player.Frame(20);
    Game::AnimalTile* first = player.TileIn(0);
    Game::AnimalTile* second = player.TileIn(1);
    player.DragOnto(*first, *second);
    // The merge leaves the new animal wrapped; the player's tap opens it.
    ASSERT_TRUE(player.FramesUntil([&] { return player.TileIn(1) != nullptr; }, 120));
    player.Frame(20);
    // The tile is fetched again because the merge may have replaced the object; the pointers taken
    // before the drag are not used after it.
    player.Tap(player.TileIn(1)->gameObject());
    ASSERT_TRUE(player.FramesUntil([&] { return Settings(game).StarterPackOfferActive; }, 900))
        << "the opened animal of level 7 begins it";
    EXPECT_EQ(Settings(game).StarterPackType, Game::PackType::Starter);
    // The saved end is a point in time despite its name, so subtracting now gives the time left. A
    // full offer is 24 * 3600 = 86400 seconds, and the tolerance of five covers the frames stepped
    // since it began.
    const Engine::TimeSpan left = Settings(game).StartPackOfferEndInSeconds - Engine::DateTime::Now();
    EXPECT_NEAR(left.TotalSeconds(), 86400.0, 5.0) << "a 24-hour offer";
    EXPECT_EQ(player.Events("PackStarterBegin").size(), 1u);
    player.Frame(5);
    EXPECT_TRUE(TabOf(player, TabId::StarterPack)->IsVisible);
}

} // namespace
} // namespace Zoravel::App
