#include "app/GameHost.h"
#include "app/HeadlessGame.test.h"
#include "board/celebrations/FancyUnlockView.h"
#include "board/economy/BoostInventoryItemView.h"
#include "board/economy/BoostStoreItemView.h"
#include "board/economy/BoostView.h"
#include "board/economy/OfflineCurrency.h"
#include "board/economy/WelcomeBackView.h"
#include "board/grid/AnimalTile.h"
#include "board/hud/TopBarView.h"
#include "board/spawning/TileSpawnProgress.h"
#include "board/store/StoreItemView.h"
#include "board/worlds/ScrollRectSnap.h"
#include "board/worlds/WorldSelectorItemView.h"
#include "board/worlds/WorldSelectorView.h"
#include "core/data/worlds/WorldData.h"
#include "core/save/IPlayerData.h"
#include "core/save/ISaveManager.h"
#include "core/save/PlayerData.h"
#include "core/save/PlayerSettings.h"
#include "core/util/ads/AdType.h"
#include "core/util/ads/IAdMediator.h"
#include "core/views/dialogs/QuestionPopupView.h"
#include "platform/di/Container.h"
#include "platform/di/ProjectContext.h"
#include "platform/di/SceneContext.h"
#include "platform/engine/Application.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/json/Serializer.h"
#include "platform/render/Camera.h"
#include "platform/render/PlayableDirector.h"
#include "platform/render/Texture2D.h"
#include "platform/runtime/TimeSpan.h"
#include "platform/runtime/WallClock.h"
#include "platform/testing/ScopedWallClock.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/window/Letterbox.h"
#include "platform/window/WindowFrontEnd.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Zoravel::App
{
namespace
{

// A saved board slot: the animal level and the container (3: a hatched animal).
struct SavedTile
{
    int type;
    int container;
    bool operator==(const SavedTile&) const = default;
};
constexpr int Hatched = 3;

// The whole game in a window on a fresh data folder, played with the mouse as a player would: SDL
// mouse events pushed into the window's queue at the window points that show the game's screen
// points, one frame of 1/60 s at a time, with the wall clock moving on by as much (so the save
// throttle's seconds pass as fast as the frames). Every wait polls the scene or the saved files,
// frame by frame, up to a limit.
class OnScreenPlayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!Engine::WindowFrontEnd::DisplayAvailable())
            GTEST_SKIP() << "no display";
        clock.emplace(Engine::WallClock::UtcNow());
        LaunchOptions options;
        options.headless = false;
        options.dataDir = data.path();
        game = std::make_unique<GameHost>(options, KX_ASSETS_DIR);
        ASSERT_NE(game->window(), nullptr);
    }

    Engine::WindowFrontEnd& window() const { return *game->window(); }
    Engine::SceneManager& scenes() const { return game->runtime().scenes(); }

    bool Frame()
    {
        clock->Advance(Engine::TimeSpan::FromSeconds(FrameStep));
        return window().RunFrame(FrameStep);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(Frame()) << "the game quit";
    }

    // Up to a minute of game time by default.
    bool FramesUntil(const std::function<bool()>& condition, int maxFrames = 3600)
    {
        for (int frame = 0; frame < maxFrames; ++frame)
        {
            if (condition())
                return true;
            if (!Frame())
                return false;
        }
        return condition();
    }

    // The active object at the path in the active scene, or nullptr.
    Engine::GameObject* Active(const char* path) const
    {
        Engine::GameObject* object = scenes().activeScene().Find(path);
        return object != nullptr && object->activeInHierarchy() ? object : nullptr;
    }

    Engine::Vector2 ScreenPointOf(const Engine::GameObject& object) const
    {
        const auto point = game->events().ScreenPointOf(object);
        EXPECT_TRUE(point) << object.name() << " is not on the screen";
        return point.value_or(Engine::Vector2{});
    }

    // A mouse event at a game screen point, then a frame.
    void Mouse(Uint32 type, Engine::Vector2 screen)
    {
        const Engine::Vector2 point = window().WindowPointOf(screen);
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION)
        {
            event.motion.windowID = window().windowId();
            event.motion.x = static_cast<int>(std::lround(point.x));
            event.motion.y = static_cast<int>(std::lround(point.y));
            event.motion.state = SDL_BUTTON_LMASK;
        }
        else
        {
            event.button.windowID = window().windowId();
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = static_cast<int>(std::lround(point.x));
            event.button.y = static_cast<int>(std::lround(point.y));
        }
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        Frames(1);
    }

    void Click(Engine::Vector2 screen)
    {
        Mouse(SDL_MOUSEBUTTONDOWN, screen);
        Mouse(SDL_MOUSEBUTTONUP, screen);
    }

    void Drag(Engine::Vector2 from, Engine::Vector2 to)
    {
        Mouse(SDL_MOUSEBUTTONDOWN, from);
        for (int i = 1; i <= 12; ++i)
            Mouse(SDL_MOUSEMOTION, from + (to - from) * (static_cast<float>(i) / 12.0f));
        Mouse(SDL_MOUSEBUTTONUP, to);
    }

    // The board's slots as the saved world record has them, by slot index; empty while the file
    // is missing or being replaced.
    std::map<int, SavedTile> SavedSlots() const
    {
        std::ifstream in(data.path() / "files" / "data.json");
        const auto record = nlohmann::json::parse(in, nullptr, false);
        std::map<int, SavedTile> slots;
        if (!record.is_object() || !record.contains("Slots"))
            return slots;
        for (const auto& [key, tile] : record["Slots"].items())
            if (key != "$type")
                slots[std::stoi(key)] = {tile.at("Type").get<int>(), tile.at("ContainerType").get<int>()};
        return slots;
    }

    // Waits until the tile has stood still for a few frames (tiles drop into their slots).
    bool Settled(Game::AnimalTile& tile)
    {
        const Engine::Ref<Game::AnimalTile> watched(tile);
        std::optional<Engine::Vector3> last;
        int still = 0;
        return FramesUntil(
            [&]
            {
                if (!watched)
                    return false;
                const Engine::Vector3 now = watched->transform().position();
                still = last && *last == now ? still + 1 : 0;
                last = now;
                return still >= 5;
            },
            600);
    }

    std::vector<Game::AnimalTile*> Tiles() const
    {
        return scenes().activeScene().FindComponents<Game::AnimalTile>();
    }

    // Two hatched animals of one level, or nullopt.
    std::optional<std::pair<Game::AnimalTile*, Game::AnimalTile*>> Pair() const
    {
        std::map<int, Game::AnimalTile*> byLevel;
        for (Game::AnimalTile* tile : Tiles())
            if (tile->IsHatched() && !tile->IsRevealPending() && tile->CurrentSlotIndex >= 0)
            {
                if (auto found = byLevel.find(tile->Type()); found != byLevel.end())
                    return std::make_pair(found->second, tile);
                byLevel[tile->Type()] = tile;
            }
        return std::nullopt;
    }

    static constexpr double FrameStep = 1.0 / 60.0;
    Engine::Testing::TempFolder data;
    std::optional<Engine::Testing::ScopedWallClock> clock;
    std::unique_ptr<GameHost> game;
};

TEST_F(OnScreenPlayTest, APlayerAgreesPicksTheDayWorldHatchesTwoAnimalsMergesThemAndTapsTheSpawner)
{
    // The privacy screen: OK waits for both toggles.
    const char* const ok = "CameraCanvas/PrivacyPolicy/pnlInstructions/Button";
    ASSERT_TRUE(FramesUntil([&] { return Active(ok); }));
    EXPECT_FALSE(Active(ok)->GetComponent<Engine::UI::Button>()->interactable());
    Click(ScreenPointOf(*Active("CameraCanvas/PrivacyPolicy/pnlInstructions/AgeToggle")));
    Click(ScreenPointOf(*Active("CameraCanvas/PrivacyPolicy/pnlInstructions/PrivacyPolicyToggle")));
    ASSERT_TRUE(Active(ok)->GetComponent<Engine::UI::Button>()->interactable());
    Click(ScreenPointOf(*Active(ok)));
    EXPECT_EQ(Active("CameraCanvas/PrivacyPolicy"), nullptr);

    // The starting-world screen offers the day and the night world; the ready button waits for a
    // choice.
    ASSERT_TRUE(FramesUntil([this] { return Active("CameraCanvas/StartingWorldView/DayPanel/DayButton"); }));
    Engine::GameObject* ready = Active("CameraCanvas/StartingWorldView/BottomPanel/ReadyButton");
    ASSERT_NE(ready, nullptr);
    ASSERT_NE(Active("CameraCanvas/StartingWorldView/NightPanel/NightButton"), nullptr);
    EXPECT_FALSE(ready->GetComponent<Engine::UI::Button>()->interactable());
    Click(ScreenPointOf(*Active("CameraCanvas/StartingWorldView/DayPanel/DayButton")));
    EXPECT_NE(Active("CameraCanvas/StartingWorldView/DayPanel/DayButton/Checkmark"), nullptr);
    EXPECT_TRUE(ready->GetComponent<Engine::UI::Button>()->interactable());
    Click(ScreenPointOf(*ready));

    // The day world opens in the first-run tutorial: one bundle by its mark, the spawner held.
    ASSERT_TRUE(FramesUntil([this] { return scenes().activeScene().name() == "Main" && !Tiles().empty(); }));
    ASSERT_NE(Active("SpawnerDock/TileSpawner"), nullptr);
    auto* spawner = Active("SpawnerDock/TileSpawner")->GetComponent<Game::TileSpawnProgress>();
    ASSERT_TRUE(FramesUntil([this] { return Active("Tutorial/TutorialStep0") != nullptr; }));
    ASSERT_EQ(Tiles().size(), 1u);
    Game::AnimalTile& first = *Tiles().front();
    ASSERT_TRUE(Settled(first));
    EXPECT_TRUE(spawner->IsPaused);

    // The dark layer leaves its hole over the bundle: there the picture is what it is without the
    // step; over the spawner it is darkened.
    const auto pixelAt = [this](const Engine::Texture2D& shot, const Engine::GameObject& object)
    {
        const Engine::Vector2 at = window().letterbox().ToOutput(ScreenPointOf(object));
        return shot.GetPixel32(static_cast<int>(at.x), shot.height() - 1 - static_cast<int>(at.y));
    };
    Frames(2);
    const auto stepShown = window().CaptureWindow();
    Engine::GameObject* step = Active("Tutorial/TutorialStep0");
    step->SetActive(false);
    Frames(1);
    const auto stepHidden = window().CaptureWindow();
    step->SetActive(true);
    ASSERT_TRUE(stepShown && stepHidden);
    const Engine::Color32 inHole = pixelAt(*stepShown, first.gameObject());
    const Engine::Color32 bare = pixelAt(*stepHidden, first.gameObject());
    // The dark layer would leave under two fifths of the light; the hand may tap over the bundle.
    EXPECT_GT(inHole.r + inHole.g + inHole.b, (bare.r + bare.g + bare.b) * 4 / 5)
        << "the bundle shows through the hole: " << int(inHole.r) << "," << int(inHole.g) << "," << int(inHole.b)
        << " against " << int(bare.r) << "," << int(bare.g) << "," << int(bare.b);
    const Engine::Color32 darkened = pixelAt(*stepShown, spawner->gameObject());
    const Engine::Color32 lit = pixelAt(*stepHidden, spawner->gameObject());
    EXPECT_LT(darkened.r + darkened.g + darkened.b, (lit.r + lit.g + lit.b) / 2)
        << "the spawner lies under the dark layer: " << int(darkened.r) << "," << int(darkened.g) << ","
        << int(darkened.b) << " against " << int(lit.r) << "," << int(lit.g) << "," << int(lit.b);

    // Both bundles are tapped open as the steps point at them.
    for (const char* shown : {"Tutorial/TutorialStep0", "Tutorial/TutorialStep1"})
    {
        ASSERT_TRUE(FramesUntil([&] { return Active(shown) != nullptr; })) << shown;
        Game::AnimalTile* bundle = nullptr;
        for (Game::AnimalTile* tile : Tiles())
            if (!tile->IsHatched() && tile->CurrentSlotIndex >= 0)
                bundle = tile;
        ASSERT_NE(bundle, nullptr) << shown;
        ASSERT_TRUE(Settled(*bundle));
        Click(ScreenPointOf(bundle->gameObject()));
        Engine::Ref<Game::AnimalTile> opened(*bundle);
        ASSERT_TRUE(FramesUntil(
            [&opened] { return !opened || (opened->IsHatched() && !opened->IsRevealPending()); }, 600));
    }
    ASSERT_TRUE(FramesUntil([this] { return Active("Tutorial/TutorialStep2") != nullptr; }));
    const auto pair = Pair();
    ASSERT_TRUE(pair) << "the two bundles hold two animals of one level";
    ASSERT_TRUE(Settled(*pair->first));
    ASSERT_TRUE(Settled(*pair->second));
    const int level = pair->first->Type();
    const int from = pair->first->CurrentSlotIndex;
    const int onto = pair->second->CurrentSlotIndex;
    ASSERT_TRUE(FramesUntil(
        [&]
        {
            const auto slots = SavedSlots();
            return slots.contains(from) && slots.contains(onto) &&
                   slots.at(from) == SavedTile{level, Hatched} && slots.at(onto) == SavedTile{level, Hatched};
        }))
        << "the hatched animals are saved";

    // Dragged onto its twin, the animal merges into one of the next level in the twin's slot; it
    // comes wrapped, as a new animal, whose celebration a click opens and, later, closes.
    Drag(ScreenPointOf(pair->first->gameObject()), ScreenPointOf(pair->second->gameObject()));
    ASSERT_TRUE(FramesUntil([this] { return Active("Tutorial/TutorialStep2") == nullptr; }, 120));
    Game::AnimalTile* wrapped = nullptr;
    ASSERT_TRUE(FramesUntil(
        [&]
        {
            for (Game::AnimalTile* tile : Tiles())
                if (tile->CurrentSlotIndex == onto && tile->IsNew())
                    wrapped = tile;
            return wrapped != nullptr;
        }));
    ASSERT_TRUE(Settled(*wrapped));
    Click(ScreenPointOf(wrapped->gameObject()));
    ASSERT_TRUE(FramesUntil([this] { return scenes().activeScene().FindComponent<Game::FancyUnlockView>() != nullptr; }));
    Frames(180);
    const Engine::Vector2 middle{static_cast<float>(game->runtime().device().screenWidth()) * 0.5f,
                                 static_cast<float>(game->runtime().device().screenHeight()) * 0.5f};
    Click(middle);

    // Step 3 points at the spawner: a tap takes a second off and lets it run from then on.
    ASSERT_TRUE(FramesUntil([this] { return Active("Tutorial/TutorialStep3") != nullptr; }, 600));
    EXPECT_TRUE(spawner->IsPaused);
    const float remaining = spawner->SpawnTimeRemaining;
    Click(ScreenPointOf(spawner->gameObject()));
    EXPECT_NEAR(spawner->SpawnTimeRemaining, remaining - 1.0f, 0.01f);
    ASSERT_TRUE(FramesUntil([&] { return !spawner->IsPaused; }, 180)) << "the next data change lets it run";
    ASSERT_TRUE(FramesUntil(
        [&]
        {
            const auto slots = SavedSlots();
            return slots.contains(onto) && slots.at(onto).type == level + 1 &&
                   (!slots.contains(from) || slots.at(from) != SavedTile{level, Hatched});
        }))
        << "the merge is saved";

    // The window's picture, saved as a PNG and read back.
    Frames(30);
    const auto shot = window().CaptureWindow();
    ASSERT_TRUE(shot);
    const auto file = data.path() / "screenshot.png";
    const auto bytes = shot->EncodeToPNG();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> read((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    Engine::Texture2D png(1, 1);
    ASSERT_TRUE(png.LoadImage(read));
    ASSERT_EQ(png.width(), window().letterbox().outputWidth());
    ASSERT_EQ(png.height(), window().letterbox().outputHeight());
    EXPECT_EQ(png.pixels(), shot->pixels());
    // It shows the board: the merged animal's slot and the spawner stand out from the sky.
    const Engine::Color32 sky(Engine::Camera::main(game->runtime())->backgroundColor());
    const auto isSky = [&](const Engine::GameObject& object)
    {
        const Engine::Vector2 at = window().letterbox().ToOutput(ScreenPointOf(object));
        const Engine::Color32 pixel =
            png.GetPixel32(static_cast<int>(at.x), png.height() - 1 - static_cast<int>(at.y));
        return std::abs(pixel.r - sky.r) <= 3 && std::abs(pixel.g - sky.g) <= 3 &&
               std::abs(pixel.b - sky.b) <= 3;
    };
    EXPECT_FALSE(isSky(spawner->gameObject()));
    // The top bar shows the hearts earned so far.
    Engine::GameObject* bar = Active("CameraCanvas/TopBarView");
    ASSERT_NE(bar, nullptr);
    const Engine::UI::Text* hearts = bar->GetComponent<Views::TopBarView>()->CoinBalanceLabel.Get();
    ASSERT_NE(hearts, nullptr);
    EXPECT_NE(hearts->text(), "");
    EXPECT_FALSE(isSky(*bar));
    for (Game::AnimalTile* tile : Tiles())
    {
        if (tile->CurrentSlotIndex == onto)
        {
            EXPECT_FALSE(isSky(tile->gameObject()));
        }
    }
}

// A world saved past the first-run tutorial at the doubler's level, with 20 gems: the top bar's
// boost button opens the boost screen, whose store sells the 5-minute boost through the
// confirmation; used from the inventory it lights the top bar's badge. Started again an hour
// later by the clock, the game greets the player back, and the advert doubles the hearts of the
// time away.
TEST_F(OnScreenPlayTest, TheBoostScreenSellsAndStartsABoostAndALaterStartTakesTheWelcomeBackAdvert)
{
    // The saved world, made by a headless run on another folder.
    game.reset();
    Testing::HeadlessGame saved;
    // The windowed game ends before the folder it plays on goes, however the test ends.
    struct EndsFirst
    {
        std::unique_ptr<GameHost>& game;
        ~EndsFirst() { game.reset(); }
    } endsFirst{game};
    saved.Start();
    ASSERT_TRUE(saved.StepUntilScene("Main"));
    saved.Step(10);
    saved.Stop();
    {
        auto record = saved.ReadSave<Kestrix::SaveData::PlayerData>("data.json");
        record.TutorialProgress = 6;
        record.TutorialActive = false;
        record.MaxUnlockLevel = 4;
        record.Slots = {{0, SaveData::TileData{0, Game::ContainerType::None}},
                        {1, SaveData::TileData{2, Game::ContainerType::None}}};
        record.CoinBalance = 0.0f;
        record.LastExitTime = Engine::DateTime::Now();
        saved.WriteSave("data.json", record);
        auto settings = saved.ReadSave<Kestrix::SaveData::PlayerSettings>("settings.json");
        settings.GemBalance = 20;
        settings.ActiveBoosts.clear();
        settings.ExperienceLevel[settings.CurrentWorld()] = 6;
        settings.MaxUnlockLevel[settings.CurrentWorld()] = record.MaxUnlockLevel;
        saved.WriteSave("settings.json", settings);
    }
    auto startWindowed = [&]
    {
        LaunchOptions options;
        options.headless = false;
        options.dataDir = saved.folder.path();
        // Agreed already on the first run; the screen answers at once.
        options.agreePrivacy = true;
        game = std::make_unique<GameHost>(options, KX_ASSETS_DIR);
        ASSERT_NE(game->window(), nullptr);
    };
    auto world = [this]() -> Di::Container*
    {
        auto* context = scenes().activeScene().FindComponent<Di::SceneContext>(true);
        return scenes().activeScene().name() == "Main" && context != nullptr ? context->container() : nullptr;
    };
    auto tap = [this](const Engine::GameObject& object)
    {
        // A few frames for the layout to place it and for its view to wire its buttons.
        Frames(3);
        Click(ScreenPointOf(object));
    };

    // A later run opens the world selector, whose one unlocked world the player enters.
    auto enterWorld = [&]
    {
        Views::WorldSelectorItemView* card = nullptr;
        ASSERT_TRUE(FramesUntil(
            [&]
            {
                if (world() != nullptr)
                    return true;
                for (Views::WorldSelectorItemView* item :
                     scenes().activeScene().FindComponents<Views::WorldSelectorItemView>())
                    if (item->enterButton && item->enterButton->gameObject().activeInHierarchy())
                        card = item;
                return card != nullptr;
            }))
            << "neither the world nor the selector";
        if (world() == nullptr)
            tap(card->enterButton->gameObject());
    };

    startWindowed();
    enterWorld();
    ASSERT_TRUE(FramesUntil([&] { return world() != nullptr && Active("CameraCanvas/TopBarView/BoostButton"); }))
        << "in " << scenes().activeScene().name();
    auto& saves = world()->Resolve<Kestrix::SaveData::ISaveManager>();
    auto& screen = world()->Resolve<Views::BoostView>();
    Frames(30);
    tap(*Active("CameraCanvas/TopBarView/BoostButton"));
    ASSERT_TRUE(FramesUntil([&] { return screen.gameObject().activeInHierarchy(); }, 120)) << "the boost screen opens";
    Views::BoostStoreItemView* row = nullptr;
    for (int i = 0; i < screen.BoostStoreContent->childCount(); ++i)
        if (auto* item = screen.BoostStoreContent->GetChild(i).gameObject().GetComponent<Views::BoostStoreItemView>();
            item != nullptr && item->Data.Name == "5m2x")
            row = item;
    ASSERT_NE(row, nullptr);
    tap(row->BuyButton->gameObject());
    Kestrix::Views::QuestionPopupView* question = nullptr;
    ASSERT_TRUE(FramesUntil(
        [&]
        {
            question = scenes().activeScene().FindComponent<Kestrix::Views::QuestionPopupView>();
            return question != nullptr && question->GemButton && question->GemButton->gameObject().activeInHierarchy();
        },
        120))
        << "the priced boost asks first";
    // The popup's yes, for its price in gems.
    tap(question->GemButton->gameObject());
    EXPECT_EQ(saves.Settings().GemBalance, 15);

    Views::BoostInventoryItemView* owned = nullptr;
    ASSERT_TRUE(FramesUntil(
        [&]
        {
            owned = nullptr;
            for (int i = 0; i < screen.BoostInventoryContent->childCount(); ++i)
                if (auto* item =
                        screen.BoostInventoryContent->GetChild(i).gameObject().GetComponent<Views::BoostInventoryItemView>())
                    owned = item;
            return owned != nullptr && owned->UseButton->gameObject().activeInHierarchy();
        },
        900))
        << "the bought boost waits in the inventory once its celebration has gone";
    tap(owned->UseButton->gameObject());
    ASSERT_TRUE(FramesUntil([&] { return !saves.Settings().BoostInventory.contains("5m2x"); }, 60));
    auto* bar = Active("CameraCanvas/TopBarView")->GetComponent<Views::TopBarView>();
    ASSERT_TRUE(FramesUntil([&] { return bar->DoubleImage->gameObject().activeInHierarchy(); }, 120))
        << "the badge";
    EXPECT_EQ(bar->MultiplierText->text(), "x2");
    EXPECT_EQ(saves.Settings().ActiveBoosts.size(), 1u);

    // Quit, and come back an hour later.
    game->runtime().application().Quit();
    game->Run();
    game.reset();
    clock->Advance(Engine::TimeSpan::FromHours(1));
    startWindowed();
    enterWorld();
    ASSERT_TRUE(FramesUntil([&] { return world() != nullptr; }));
    Views::WelcomeBackView* welcome = nullptr;
    ASSERT_TRUE(FramesUntil(
        [&]
        {
            welcome = scenes().activeScene().FindComponent<Views::WelcomeBackView>(true);
            return welcome != nullptr && welcome->gameObject().activeInHierarchy();
        },
        600))
        << "the welcome back";
    auto& later = world()->Resolve<Kestrix::SaveData::ISaveManager>();
    const float away = world()->Resolve<Game::OfflineCurrency>().LastOfflineCurrencyAmount();
    EXPECT_GT(away, 0.0f);
    auto& mediator =
        game->projectContext().container()->Resolve<Kestrix::Util::Ads::Mediation::IAdMediator>();
    ASSERT_TRUE(FramesUntil([&] { return mediator.AdAvailable(Kestrix::Util::Ads::Mediation::AdType::Rewarded); }));
    const float before = later.PlayerData().CoinBalance;
    tap(welcome->watchAdButton->gameObject());
    ASSERT_TRUE(FramesUntil([&] { return !welcome->gameObject().activeSelf(); }))
        << "the advert plays on the local ad network and the dialog closes with the reward";
    EXPECT_GE(later.PlayerData().CoinBalance - before, away) << "the time away's hearts once more";
}

// The game in a window on a saved world past its first-run tutorial: a first run, headless, makes
// the files; the test rewrites the records; the window opens on them.
class OnScreenSavedWorldTest : public OnScreenPlayTest
{
protected:
    using PlayerData = Kestrix::SaveData::PlayerData;
    using PlayerSettings = Kestrix::SaveData::PlayerSettings;

    void SetUp() override
    {
        if (!Engine::WindowFrontEnd::DisplayAvailable())
            GTEST_SKIP() << "no display";
        clock.emplace(Engine::WallClock::UtcNow());
    }

    template <class Record>
    Record Read(const std::string& name) const
    {
        std::ifstream in(data.path() / "files" / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        auto read = Json::Read<Record>(text.str());
        if (!read.value)
            throw std::runtime_error(name + ": " + read.error);
        return std::move(*read.value);
    }
    template <class Record>
    void Write(const std::string& name, const Record& record) const
    {
        std::ofstream(data.path() / "files" / name, std::ios::binary | std::ios::trunc) << Json::Write(record);
    }

    // The day world's record past its tutorial, just left, with no hearts and no animals.
    static void PastTheTutorial(PlayerData& world)
    {
        world.TutorialProgress = 6;
        world.TutorialActive = false;
        world.LastExitTime = Engine::DateTime::Now();
        world.CoinBalance = 0.0f;
        world.Slots.clear();
    }

    void StartSaved(const std::function<void(PlayerData&, PlayerSettings&)>& change)
    {
        {
            LaunchOptions first;
            first.dataDir = data.path();
            first.agreePrivacy = true;
            GameHost host(first, KX_ASSETS_DIR);
            bool inWorld = false;
            for (int frame = 0; frame < 2000 && !inWorld; ++frame)
            {
                host.runtime().Step(FrameStep);
                Engine::Scene& scene = host.runtime().scenes().activeScene();
                auto* context = scene.FindComponent<Di::SceneContext>(true);
                inWorld = scene.name() == "Main" && context != nullptr && context->container() != nullptr;
            }
            ASSERT_TRUE(inWorld) << "the first run reaches the world";
            for (int frame = 0; frame < 30; ++frame)
                host.runtime().Step(FrameStep);
            host.runtime().application().Quit();
            host.Run();
        }
        auto world = Read<PlayerData>("data.json");
        auto settings = Read<PlayerSettings>("settings.json");
        PastTheTutorial(world);
        change(world, settings);
        settings.MaxUnlockLevel[Game::WorldId::World1] = world.MaxUnlockLevel;
        settings.ExperienceLevel[Game::WorldId::World1] = world.ExperienceLevel;
        settings.CoinBalance[Game::WorldId::World1] = world.CoinBalance;
        Write("data.json", world);
        Write("settings.json", settings);

        LaunchOptions options;
        options.headless = false;
        options.dataDir = data.path();
        options.agreePrivacy = true;
        game = std::make_unique<GameHost>(options, KX_ASSETS_DIR);
        ASSERT_NE(game->window(), nullptr);
        EnterWorld(Game::WorldId::World1);
    }

    Views::WorldSelectorView* Selector() const
    {
        Engine::GameObject* object = Active("CameraCanvas/WorldSelectorView");
        return object != nullptr ? object->GetComponent<Views::WorldSelectorView>() : nullptr;
    }
    Views::WorldSelectorItemView* Card(Game::WorldId world) const
    {
        if (Views::WorldSelectorView* selector = Selector())
            for (const auto& card : selector->cards())
                if (card && card->world().WorldId == world)
                    return card.Get();
        return nullptr;
    }

    // Through the world chooser, whose selector waits for the player's pick, into the world.
    void EnterWorld(Game::WorldId world)
    {
        ASSERT_TRUE(FramesUntil(
            [&]
            {
                if (scenes().activeScene().name() == "Main")
                    return true;
                Views::WorldSelectorItemView* card = Card(world);
                if (card != nullptr && card->enterButton->gameObject().activeInHierarchy())
                    Click(ScreenPointOf(card->enterButton->gameObject()));
                return false;
            }));
        ASSERT_TRUE(FramesUntil([this] { return !Tiles().empty(); }));
        Frames(60);
        if (Engine::GameObject* close = Active("CameraCanvas/WelcomeBackView/Panel/CloseButton"))
            Click(ScreenPointOf(*close));
    }

    Game::AnimalTile* TileIn(int slot) const
    {
        for (Game::AnimalTile* tile : Tiles())
            if (tile->CurrentSlotIndex == slot && !tile->gameObject().IsMarkedForDestroy())
                return tile;
        return nullptr;
    }

    Game::FancyUnlockView* Celebration() const
    {
        Engine::GameObject* canvas = Active("CameraCanvas");
        if (canvas == nullptr)
            return nullptr;
        for (Game::FancyUnlockView* view : canvas->GetComponentsInChildren<Game::FancyUnlockView>(false))
            return view;
        return nullptr;
    }

    Engine::Color32 PixelAt(Engine::Vector2 screen) const
    {
        const auto shot = window().CaptureWindow();
        EXPECT_TRUE(shot);
        if (!shot)
            return {};
        const Engine::Vector2 at = window().letterbox().ToOutput(screen);
        return shot->GetPixel32(static_cast<int>(at.x), shot->height() - 1 - static_cast<int>(at.y));
    }
    static bool Near(Engine::Color32 a, Engine::Color32 b)
    {
        return std::abs(a.r - b.r) <= 6 && std::abs(a.g - b.g) <= 6 && std::abs(a.b - b.b) <= 6;
    }
};

// Two first-level animals merge into a wrapped new one; clicked, it unlocks and its celebration
// covers the board until two clicks close it (one before 1.89 s jumps there, one after 2.5 s
// closes); the animal then stands hatched on the board again.
TEST_F(OnScreenSavedWorldTest, ANewAnimalsCelebrationCoversTheBoardUntilClickedAway)
{
    StartSaved(
        [](PlayerData& world, PlayerSettings&)
        {
            world.ExperienceLevel = 2;
            world.MaxUnlockLevel = 0;
            world.Slots[0] = {0, Game::ContainerType::None};
            world.Slots[1] = {0, Game::ContainerType::None};
        });
    Game::AnimalTile* dragged = TileIn(0);
    Game::AnimalTile* target = TileIn(1);
    ASSERT_TRUE(dragged != nullptr && target != nullptr);
    ASSERT_TRUE(Settled(*dragged));
    ASSERT_TRUE(Settled(*target));
    Drag(ScreenPointOf(dragged->gameObject()), ScreenPointOf(target->gameObject()));
    ASSERT_TRUE(FramesUntil([&] { return TileIn(1) != nullptr && TileIn(1)->IsNew(); }, 120)) << "it comes wrapped";
    Game::AnimalTile& wrapped = *TileIn(1);
    ASSERT_TRUE(Settled(wrapped));
    Frames(30);
    const Engine::Vector2 animal = ScreenPointOf(wrapped.gameObject());
    const Engine::Color32 board = PixelAt(animal);

    Click(animal);
    ASSERT_TRUE(FramesUntil(
        [&]
        {
            Game::FancyUnlockView* view = Celebration();
            return view != nullptr && view->critterTimeline->gameObject().activeSelf() &&
                   view->critterTimeline->time() > 0.5;
        },
        300))
        << "the new animal's celebration shows";
    Game::FancyUnlockView& view = *Celebration();
    const Engine::Color32 covered = PixelAt(animal);
    EXPECT_FALSE(Near(covered, board)) << "the celebration covers the board";
    EXPECT_NE(Active("CameraCanvas/pnlFancyUnlockView(Clone)/Title"), nullptr);

    Click(ScreenPointOf(*Active("CameraCanvas/pnlFancyUnlockView(Clone)/Title")));
    EXPECT_NEAR(view.critterTimeline->time(), 1.89, 0.05) << "the first click jumps to 1.89 s";
    ASSERT_TRUE(FramesUntil([&] { return view.critterTimeline->time() > 2.55; }, 120));
    Click(ScreenPointOf(*Active("CameraCanvas/pnlFancyUnlockView(Clone)/Title")));
    ASSERT_TRUE(FramesUntil([&] { return Celebration() == nullptr; }, 120)) << "the second closes it";
    ASSERT_TRUE(FramesUntil([&] { return TileIn(1) != nullptr && TileIn(1)->IsHatched(); }, 120));
    ASSERT_TRUE(Settled(*TileIn(1)));
    Frames(30);
    EXPECT_FALSE(Near(PixelAt(animal), covered)) << "the board shows again, the animal on it";
}

// The selector, opened from the world button on the sea card, is dragged towards the night card;
// released, it snaps the night card into the middle. Entered, the night world opens after its
// splash, and its store sells an animal for hearts at a click.
TEST_F(OnScreenSavedWorldTest, DragsTheCarouselToTheNightCardEntersItAndBuysAnAnimalInItsStore)
{
    StartSaved(
        [this](PlayerData& world, PlayerSettings& settings)
        {
            world.ExperienceLevel = 3;
            world.MaxUnlockLevel = 3;
            world.Slots[0] = {0, Game::ContainerType::None};
            settings.UnlockedWorlds = {Game::WorldId::World1, Game::WorldId::World2};
            settings.MergePointSnapShots.clear();
            settings.MaxUnlockLevel[Game::WorldId::World2] = 6;
            settings.ExperienceLevel[Game::WorldId::World2] = 3;
            // The night world's record: past its opening, its sixth animal discovered, hearts to
            // spend and a few animals on the board.
            PlayerData night = world;
            night.MaxUnlockLevel = 6;
            night.CoinBalance = 200000.0f;
            night.Slots = {{0, {0, Game::ContainerType::None}}, {1, {1, Game::ContainerType::None}}};
            Write("data1.json", night);
        });

    // The world button opens the selector on the first card of a world still to unlock, the sea's.
    ASSERT_TRUE(FramesUntil([this] { return Active("CameraCanvas/SwitchBiomeButton/Button") != nullptr; }, 300));
    Click(ScreenPointOf(*Active("CameraCanvas/SwitchBiomeButton/Button")));
    ASSERT_TRUE(FramesUntil([this] { return Selector() != nullptr && Card(Game::WorldId::World2) != nullptr; }, 300));
    Frames(30);
    Views::WorldSelectorView& selector = *Selector();
    ASSERT_EQ(selector.scrollRect->CurrentIndex(), 2);
    Views::WorldSelectorItemView& night = *Card(Game::WorldId::World2);
    auto& content = Engine::UI::RectTransform::Of(selector.scrollRect->contentTransform->gameObject());
    const float nightX = Engine::UI::RectTransform::Of(night.gameObject()).anchoredPosition().x;

    // Dragged by 60 % of a card towards the night card, then let go.
    const Engine::Vector2 from = ScreenPointOf(Card(Game::WorldId::World3)->gameObject());
    const Engine::Vector2 shift = ScreenPointOf(night.gameObject()) - from;
    Drag(from + Engine::Vector2{0.0f, 200.0f}, from + Engine::Vector2{0.0f, 200.0f} - shift * 0.6f);
    ASSERT_TRUE(FramesUntil(
        [&] { return std::abs(content.anchoredPosition().x + nightX) < 1.0f && selector.scrollRect->CurrentIndex() == 1; },
        300))
        << "snapped to the night card: content at " << content.anchoredPosition().x << ", card at " << nightX;
    Frames(30);
    EXPECT_NEAR(content.anchoredPosition().x, -nightX, 1.0f) << "it rests there";
    EXPECT_NEAR(night.transform().localScale().x, 1.2f, 0.01f) << "the centred card is enlarged";

    ASSERT_TRUE(night.enterButton->gameObject().activeInHierarchy());
    Click(ScreenPointOf(night.enterButton->gameObject()));
    ASSERT_TRUE(FramesUntil(
        [&]
        {
            auto* context = scenes().activeScene().FindComponent<Di::SceneContext>(true);
            return scenes().activeScene().name() == "Main" && context != nullptr && context->container() != nullptr &&
                   context->container()->Resolve<Kestrix::SaveData::ISaveManager>().Settings().CurrentWorld() ==
                       Game::WorldId::World2 &&
                   !Tiles().empty();
        }))
        << "the night world opens";
    Frames(60);
    if (Engine::GameObject* close = Active("CameraCanvas/WelcomeBackView/Panel/CloseButton"))
        Click(ScreenPointOf(*close));
    auto& saves = scenes().activeScene().FindComponent<Di::SceneContext>(true)->container()->Resolve<Kestrix::SaveData::ISaveManager>();

    // Its store: the second animal sells for hearts.
    ASSERT_NE(Active("CameraCanvas/pnlBottomButtons/bg/btnShop"), nullptr);
    Click(ScreenPointOf(*Active("CameraCanvas/pnlBottomButtons/bg/btnShop")));
    ASSERT_TRUE(FramesUntil([this] { return Active("CameraCanvas/pnlStore") != nullptr; }, 120));
    Frames(30);
    Kestrix::Views::StoreItemView* row = nullptr;
    for (auto* candidate : scenes().activeScene().FindComponents<Kestrix::Views::StoreItemView>())
        if (candidate->level == 2 && candidate->gameObject().activeInHierarchy())
            row = candidate;
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->buyButton->gameObject().activeInHierarchy());
    const float hearts = saves.PlayerData().CoinBalance;
    const std::size_t tiles = Tiles().size();
    const int bought = saves.PlayerData().GetPurchaseCount(1);
    Click(ScreenPointOf(row->buyButton->gameObject()));

    EXPECT_LT(saves.PlayerData().CoinBalance, hearts) << "paid in hearts";
    EXPECT_EQ(saves.PlayerData().GetPurchaseCount(1), bought + 1);
    EXPECT_TRUE(FramesUntil([&] { return Tiles().size() == tiles + 1; }, 120)) << "an egg lands on the board";
}

} // namespace
} // namespace Zoravel::App
