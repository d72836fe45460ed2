#include "app/HeadlessGame.test.h"
#include "app/PlayActions.test.h"
#include "board/economy/ActiveBoosts.h"
#include "board/economy/BoostSignals.h"
#include "board/economy/BoostView.h"
#include "board/economy/FreeCurrency.h"
#include "board/economy/ICurrencyGranter.h"
#include "board/economy/OfflineCurrency.h"
#include "board/economy/WelcomeBackView.h"
#include "core/util/ads/IAdMediator.h"
#include "core/util/ads/AdType.h"
#include "platform/di/ProjectContext.h"
#include "board/grid/AnimalTile.h"
#include "board/hud/TopBarView.h"
#include "board/spawning/TileSpawner.h"
#include "core/data/GameData.h"
#include "core/save/ISaveManager.h"
#include "core/save/PlayerData.h"
#include "core/save/PlayerSettings.h"
#include "core/settings/IServerSettings.h"
#include "core/views/dialogs/QuestionPopupView.h"
#include "monetisation/ads/FreeCurrencyView.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/input/PointerHandlers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace Zoravel::App
{
namespace
{

using Kestrix::SaveData::PlayerData;
using Kestrix::SaveData::PlayerSettings;
using SaveData::TileData;

// The rules: an animal of the first level earns 1 heart a second, of the third 9; time away earns
// a tenth of the board's rate; a "5m2x" boost doubles the income for five minutes.
constexpr float LevelOneRate = 1.0f;
constexpr float LevelThreeRate = 9.0f;
constexpr float OfflineFraction = 0.1f;

// A world past the tutorial with two hatched animals (levels 1 and 3: 10 hearts a second), the
// given gems and, when `awayHours` is set, the last exit that long ago.
void SaveWorld(Testing::HeadlessGame& game, std::int64_t gems, double awayHours)
{
    game.SaveWorldPastTutorial(
        [&](PlayerData& data, PlayerSettings& settings)
        {
            data.MaxUnlockLevel = 4;
            data.Slots = {{0, TileData{0, Game::ContainerType::None}}, {1, TileData{2, Game::ContainerType::None}}};
            data.CoinBalance = 0.0f;
            data.LastExitTime = Engine::DateTime::Now().AddHours(-awayHours);
            settings.GemBalance = gems;
            settings.ActiveBoosts.clear();
            settings.MaxUnlockLevel[settings.CurrentWorld()] = data.MaxUnlockLevel; // as the board keeps it
        });
}

// Sums what the heart income pays while it is held.
struct Payments
{
    explicit Payments(Game::ICurrencyGranter& granter)
        : paid(granter.OnCoinRateUpdated().Add([this](float amount) { total += amount; }))
    {
    }
    float total = 0.0f;
    Engine::ScopedConnection paid;
};

TEST(BoostsPlay, ABoughtAndUsedBoostDoublesTheIncomeAndTheTopBarFollows)
{
    Testing::HeadlessGame game;
    SaveWorld(game, 20, 0.0);
    game.keepLog = true;
    game.Start();
    ASSERT_TRUE(game.StepUntilScene("Main"));
    Di::Container& world = *game.SceneContainer();
    auto& saves = world.Resolve<Kestrix::SaveData::ISaveManager>();
    auto& granter = world.Resolve<Game::ICurrencyGranter>();
    auto& bus = world.Resolve<Di::SignalBus>();
    const auto& boost = world.Resolve<Data::GameData>().GetBoostData("5m2x");
    game.Step(2);
    ASSERT_FLOAT_EQ(granter.GetCurrencyPerSecond(), LevelOneRate + LevelThreeRate);

    // What the store row and the inventory row fire.
    bus.Fire(Commands::BuyBoostSignal{boost});
    EXPECT_EQ(saves.Settings().GemBalance, 20 - boost.CostInGems);
    EXPECT_EQ(saves.Settings().BoostInventory.at("5m2x").Qty, 1);
    bus.Fire(Commands::UseBoostSignal{boost});
    EXPECT_FALSE(saves.Settings().BoostInventory.contains("5m2x"));

    EXPECT_EQ(world.Resolve<Game::ActiveBoosts>().TotalMultiplier(), 2);
    EXPECT_FLOAT_EQ(granter.GetCurrencyPerSecond(), 2.0f * (LevelOneRate + LevelThreeRate));
    Payments payments(granter);
    game.StepSeconds(3.05);
    EXPECT_FLOAT_EQ(payments.total, 3.0f * 2.0f * (LevelOneRate + LevelThreeRate));
    auto& bar = world.Resolve<Views::TopBarView>();
    ASSERT_TRUE(bar.MultiplierText);
    EXPECT_EQ(bar.MultiplierText->text(), "x2");
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

// Presses the button as a player's tap would, once its scene has run it a frame.
void Tap(Testing::HeadlessGame& game, const Engine::Ref<Engine::UI::Button>& button)
{
    ASSERT_TRUE(button);
    ASSERT_TRUE(game.StepUntil([&] { return button && button->gameObject().activeInHierarchy(); }, 240));
    game.Step(2);
    button->Press();
    game.Step(1);
}

// A world at the doubler's level opens the boost screen from the top bar; the store's 5-minute
// boost is bought through the confirmation for its 5 gems, lands in the inventory and, used
// there, doubles the income. The running list and the top bar show it.
TEST(BoostsPlay, TheBoostScreenOpensFromTheTopBarBuysThroughTheConfirmationAndStartsTheBoost)
{
    Testing::HeadlessGame game;
    SaveWorld(game, 20, 0.0);
    {
        auto settings = game.ReadSave<PlayerSettings>("settings.json");
        settings.ExperienceLevel[settings.CurrentWorld()] = 6;
        game.WriteSave("settings.json", settings);
    }
    game.keepLog = true;
    game.Start();
    ASSERT_TRUE(game.StepUntilScene("Main"));
    Di::Container& world = *game.SceneContainer();
    auto& saves = world.Resolve<Kestrix::SaveData::ISaveManager>();
    auto& granter = world.Resolve<Game::ICurrencyGranter>();
    auto& bar = world.Resolve<Views::TopBarView>();
    auto& screen = world.Resolve<Views::BoostView>();
    const auto& boost = world.Resolve<Data::GameData>().GetBoostData("5m2x");
    game.Step(2);

    Tap(game, bar.BoostButton);
    ASSERT_TRUE(screen.gameObject().activeInHierarchy()) << "the boost screen opens";
    EXPECT_EQ(screen.BoostAmountLabel->text(), "1X");
    Views::BoostStoreItemView* row = nullptr;
    for (int i = 0; i < screen.BoostStoreContent->childCount(); ++i)
        if (auto* item = screen.BoostStoreContent->GetChild(i).gameObject().GetComponent<Views::BoostStoreItemView>();
            item != nullptr && item->Data.Name == "5m2x")
            row = item;
    ASSERT_NE(row, nullptr);
    Tap(game, row->BuyButton);
    auto* question = game.game->runtime().scenes().activeScene().FindComponent<Kestrix::Views::QuestionPopupView>();
    ASSERT_NE(question, nullptr) << "a priced boost asks first";
    EXPECT_EQ(saves.Settings().GemBalance, 20);
    Tap(game, question->GemButton);
    EXPECT_EQ(saves.Settings().GemBalance, 20 - boost.CostInGems);
    ASSERT_EQ(saves.Settings().BoostInventory.at("5m2x").Qty, 1);

    Views::BoostInventoryItemView* owned = nullptr;
    ASSERT_TRUE(game.StepUntil(
        [&]
        {
            for (int i = 0; i < screen.BoostInventoryContent->childCount(); ++i)
                if (auto* item =
                        screen.BoostInventoryContent->GetChild(i).gameObject().GetComponent<Views::BoostInventoryItemView>())
                    owned = item;
            return owned != nullptr && screen.gameObject().activeInHierarchy();
        },
        900))
        << "the inventory row, back on the screen after the purchase's celebration";
    Tap(game, owned->UseButton);
    EXPECT_FALSE(saves.Settings().BoostInventory.contains("5m2x"));
    EXPECT_FLOAT_EQ(granter.GetCurrencyPerSecond(), 2.0f * (LevelOneRate + LevelThreeRate));
    EXPECT_EQ(screen.BoostAmountLabel->text(), "2X");
    EXPECT_EQ(screen.BoostInventoryContent->childCount(), 1) << "the free doubler row alone";
    ASSERT_TRUE(bar.MultiplierText);
    EXPECT_EQ(bar.MultiplierText->text(), "x2");
    EXPECT_TRUE(bar.DoubleImage->gameObject().activeInHierarchy()) << "the badge";
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

// Waits until the local ad network has a rewarded advert loaded, as a player's button would.
bool RewardedAdvertLoaded(Testing::HeadlessGame& game)
{
    auto& mediator = game.game->projectContext().container()->Resolve<Kestrix::Util::Ads::Mediation::IAdMediator>();
    return game.StepUntil([&] { return mediator.AdAvailable(Kestrix::Util::Ads::Mediation::AdType::Rewarded); }, 1800);
}

// An hour away by the clock: a tenth of an hour's income is credited at the start, and the
// advert (played by the local ad network) credits it once more.
TEST(BoostsPlay, ASceneStartAnHourLaterPaysTheWelcomeBackAndTheAdvertDoublesIt)
{
    Testing::HeadlessGame game;
    SaveWorld(game, 0, 1.0);
    game.keepLog = true;
    game.Start();
    ASSERT_TRUE(game.StepUntilScene("Main"));
    Di::Container& world = *game.SceneContainer();
    auto& saves = world.Resolve<Kestrix::SaveData::ISaveManager>();
    auto& offline = world.Resolve<Game::OfflineCurrency>();
    const float amount = (LevelOneRate + LevelThreeRate) * 3600.0f * OfflineFraction;
    EXPECT_NEAR(offline.LastOfflineCurrencyAmount(), amount, 1.0f) << "a second or so of start-up";
    EXPECT_FLOAT_EQ(saves.PlayerData().CoinBalance, offline.LastOfflineCurrencyAmount());

    auto* view = game.game->runtime().scenes().activeScene().FindComponent<Views::WelcomeBackView>(true);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(game.StepUntil([&] { return view->gameObject().activeInHierarchy(); }, 120));
    game.Step(2); // its buttons are wired when it first starts
    Payments payments(world.Resolve<Game::ICurrencyGranter>());
    const float before = saves.PlayerData().CoinBalance;
    ASSERT_TRUE(view->watchAdButton);
    ASSERT_TRUE(RewardedAdvertLoaded(game));
    view->watchAdButton->Press();
    ASSERT_TRUE(game.StepUntil([&] { return !view->gameObject().activeSelf(); }, 1800));
    EXPECT_FLOAT_EQ(saves.PlayerData().CoinBalance - before - payments.total,
                    offline.LastOfflineCurrencyAmount());
    EXPECT_FALSE(view->gameObject().activeSelf()) << "the dialog closes with the reward";
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

// A world played, stopped and started again ten minutes later: its heart payments stamped the
// exit on the run's clock, so the welcome back pays a tenth of 10 hearts a second for the ten
// minutes (and the under a second since the last payment), not for any other span.
TEST(BoostsPlay, AWorldRestartedTenMinutesLaterPaysATenthOfItsIncomeForThoseMinutes)
{
    Testing::HeadlessGame game;
    SaveWorld(game, 0, 0.0);
    Testing::Player player(game);
    ASSERT_TRUE(game.EnterWorld());
    EXPECT_EQ(game.World().Resolve<Game::OfflineCurrency>().LastOfflineCurrencyAmount(), 0.0f);
    player.Seconds(5.0);
    game.Stop();

    constexpr double AwaySeconds = 600.0;
    player.Away(AwaySeconds);
    game.Start();
    ASSERT_TRUE(game.StepUntilScene("Main"));
    const float rate = LevelOneRate + LevelThreeRate;
    const float paid = game.World().Resolve<Game::OfflineCurrency>().LastOfflineCurrencyAmount();
    EXPECT_GE(paid, rate * AwaySeconds * OfflineFraction - 0.01f);
    EXPECT_LE(paid, rate * (AwaySeconds + 1.1) * OfflineFraction) << "at most a payment interval more";
}

// The remote table offers ten minutes of income on a busy-bee tile; tapping it shows the offer
// and the advert pays it into the wallet.
TEST(BoostsPlay, ABusyBeeTileOfFreeHeartsIsClaimedForAnAdvert)
{
    Testing::HeadlessGame game;
    SaveWorld(game, 0, 0.0);
    game.remoteValues = {{"FreeCurrencyBonusEnabled", "true"},
                         {"FreeCurrencyBonusConfig", "TYPE:Hearts,MIN:10,MAX:10,CHANCE:1"}};
    ASSERT_TRUE(game.EnterWorld());
    Di::Container& world = game.World();
    auto& freeCurrency = world.Resolve<Game::FreeCurrency>();
    ASSERT_TRUE(freeCurrency.Available());
    freeCurrency.NextAward();
    ASSERT_TRUE(freeCurrency.CurrentOffer());
    EXPECT_FLOAT_EQ(freeCurrency.CurrentOffer()->amount, (LevelOneRate + LevelThreeRate) * 10.0f * 60.0f);
    world.Resolve<Game::TileSpawner>().NextBundleOverride(freeCurrency.CurrentOffer());

    Game::AnimalTile* bee = nullptr;
    ASSERT_TRUE(game.StepUntil(
        [&]
        {
            for (Game::AnimalTile* tile :
                 game.game->runtime().scenes().activeScene().FindComponents<Game::AnimalTile>(false))
                if (tile->GetContainerType() == Game::ContainerType::BusyBee)
                    bee = tile;
            return bee != nullptr;
        },
        1800));
    game.Step(30);
    static_cast<Engine::IMouseHandler&>(*bee).OnMouseDown();
    static_cast<Engine::IMouseHandler&>(*bee).OnMouseUp();
    auto& dialog = world.Resolve<Views::FreeCurrencyView>();
    auto showing = [&dialog] { return dialog.gameObject().activeSelf(); };
    ASSERT_TRUE(showing());
    EXPECT_EQ(dialog.TxtAward->text(), "6.0K");

    auto& saves = world.Resolve<Kestrix::SaveData::ISaveManager>();
    Payments payments(world.Resolve<Game::ICurrencyGranter>());
    const float before = saves.PlayerData().CoinBalance;
    ASSERT_TRUE(RewardedAdvertLoaded(game));
    // The dialog wires its buttons when it first runs, and the advert button follows the loaded
    // advert from the next frame.
    game.Step(2);
    ASSERT_TRUE(game.StepUntil([&] { return dialog.WatchAdButton->interactable(); }, 60));
    dialog.WatchAdButton->Press();
    ASSERT_TRUE(game.StepUntil([&] { return !showing(); }, 1800));
    EXPECT_FLOAT_EQ(saves.PlayerData().CoinBalance - before - payments.total, 6000.0f);
    EXPECT_FALSE(showing());
    EXPECT_FALSE(freeCurrency.CurrentOffer());
}

// A saved boost the game data does not know, and a malformed offer table, are logged and cost
// nothing else: the income, the records and the rest of the offers stay.
TEST(BoostsPlay, BadSavedBoostsAndOfferTextsLogAndLoseNothingElse)
{
    Testing::HeadlessGame game;
    SaveWorld(game, 0, 0.0);
    {
        auto settings = game.ReadSave<PlayerSettings>("settings.json");
        settings.ActiveBoosts.push_back({"retired10x", Engine::DateTime::Now()});
        settings.BoostInventory["retired10x"] = Kestrix::Data::BoostInventoryItem{};
        settings.BoostInventory["retired10x"].Id = "retired10x";
        settings.BoostInventory["retired10x"].Qty = 2;
        game.WriteSave("settings.json", settings);
    }
    game.remoteValues = {{"FreeCurrencyBonusEnabled", "true"},
                         {"FreeCurrencyBonusConfig", "TYPE:Hearts,MIN:5,MAX:15,CHANCE:0.5|TYPE:Diamonds"}};
    ASSERT_TRUE(game.EnterWorld());
    Di::Container& world = game.World();
    game.StepSeconds(3);
    EXPECT_FLOAT_EQ(world.Resolve<Game::ICurrencyGranter>().GetCurrencyPerSecond(),
                    LevelOneRate + LevelThreeRate);
    EXPECT_EQ(world.Resolve<Game::FreeCurrency>().ConfiguredItems().size(), 1u);
    EXPECT_TRUE(world.Resolve<Game::FreeCurrency>().Available());
    game.Stop();

    const auto settings = game.ReadSave<PlayerSettings>("settings.json");
    ASSERT_EQ(settings.ActiveBoosts.size(), 1u);
    EXPECT_EQ(settings.ActiveBoosts[0].Name, "retired10x");
    EXPECT_EQ(settings.BoostInventory.at("retired10x").Qty, 2);
    ASSERT_FALSE(game.errors.empty());
    for (const std::string& error : game.errors)
        EXPECT_EQ(error.rfind("FreeCurrency refresh error ", 0), 0u) << error;
}

} // namespace
} // namespace Zoravel::App
