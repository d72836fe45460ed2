#pragma once

#include "board/celebrations/INewAnimalCelebration.h"
#include "board/economy/ExperienceTracker.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/economy/IExperienceTracker.h"
#include "board/grid/AnimalTile.h"
#include "board/grid/AnimalXpAwards.h"
#include "board/grid/BareFreePlatformButtons.test.h"
#include "board/grid/BoardDataLoaders.h"
#include "board/grid/BoardSignals.h"
#include "board/grid/GridDescription.h"
#include "board/grid/GridTemplate.h"
#include "board/grid/IExperienceLevelDisplay.h"
#include "board/grid/IFreePlatformButtonFactory.h"
#include "board/grid/ITileClickHandler.h"
#include "board/grid/SnapGrid.h"
#include "board/grid/SnapPoint.h"
#include "board/grid/StarParticles.h"
#include "board/grid/ITileClickHandler.h"
#include "core/data/GameData.h"
#include "core/data/worlds/AnimalSet.h"
#include "core/data/worlds/SpriteManager.h"
#include "core/data/worlds/WorldDataLoaders.h"
#include "core/save/ISaveManager.h"
#include "core/save/PlayerData.h"
#include "core/save/PlayerSettings.h"
#include "core/settings/FirebaseServerSettings.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "core/testing/FakeApplicationLifecycle.h"
#include "core/testing/FakeSharedOverlayView.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/util/debug/DebugSettings.h"
#include "core/util/haptics/VibrationManager.h"
#include "core/util/lifecycle/AnimationManager.h"
#include "core/util/lifecycle/IApplicationLifecycle.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "core/views/AudioClips.h"
#include "core/views/ISharedOverlayView.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/di/Container.h"
#include "platform/di/ITickable.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/AssetBundles.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/testing/FakeRemoteConfig.h"
#include "platform/runtime/IRandomSource.h"
#include "platform/testing/Harness.h"
#include "platform/testing/PointerDriver.h"
#include "platform/timer/TimerManager.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Zoravel::SaveData
{
inline void PrintTo(const TileData& tile, std::ostream* out)
{
    *out << "(" << tile.Type << ", " << Engine::EnumName(tile.ContainerType).value_or("?") << ")";
}
} // namespace Zoravel::SaveData

namespace Zoravel::Game::Tests
{

using SavedSlots = std::map<int, SaveData::TileData>;

// A fixed clock, or the engine's (fixed-step time and the wall clock) once told to follow it.
class FakeTime final : public Kestrix::Util::ITimeProvider
{
public:
    Engine::DateTime now{2024, 3, 1, 12, 0, 0, Engine::DateTimeKind::Local};
    float gameTime = 0.0f;
    const Engine::Time* engine = nullptr;
    Engine::DateTime Now() const override { return engine != nullptr ? Engine::DateTime::Now() : now; }
    float GameTime() const override { return engine != nullptr ? engine->fixedTime() : gameTime; }
    int ModifierHours() const override { return 0; }
    void SetModifierHours(int) override {}
};

class RecordingVibration final : public Kestrix::Util::VibrationManager
{
public:
    std::vector<Kestrix::Util::VibrationType> played;
    void Vibrate(Kestrix::Util::VibrationType type) override { played.push_back(type); }
};

class RecordingWallet final : public ICurrencyTracker
{
public:
    std::int64_t mergePoints = 0;
    std::vector<float> coins;
    // The next heart changes that fail, as a broken wallet would.
    int failingCoins = 0;
    Engine::Sink<> OnBalanceUpdated() override { return updated; }
    void RewardGems(std::int64_t, GemRewardReason) override {}
    void AddCoins(float amount) override
    {
        if (failingCoins > 0)
        {
            --failingCoins;
            throw std::runtime_error("the wallet failed");
        }
        coins.push_back(amount);
    }
    float CoinTotal() const
    {
        float total = 0.0f;
        for (float amount : coins)
            total += amount;
        return total;
    }
    void AddMergePoints(std::int64_t amount) override { mergePoints += amount; }
    std::int64_t GemBalance() override { return 0; }
    Engine::Event<> updated;
};

// Notes the awards; its level (what opens the platforms) is set by the test.
class RecordingExperience final : public IExperienceTracker
{
public:
    std::vector<int> awards;
    int level = 1;
    int CurrentLevel() const override { return level; }
    int ExperiencePoints() const override { return 0; }
    int ExtendedLevel() const override { return 0; }
    bool ExtendedLevelsAvailable() const override { return false; }
    int GetXpForNextLevel(int) const override { return 37; }
    void AddExperiencePoints(int points) override { awards.push_back(points); }
    void AddFreePlatform() override {}
    Engine::Sink<int> OnLevelUp() override { return levelUp; }
    Engine::Sink<int, int> OnExperiencePointsAdded() override { return pointsAdded; }
    Engine::Sink<int, int> OnFreePlatformAdded() override { return freePlatform; }
    Engine::Sink<> OnUpdatePlatforms() override { return updatePlatforms; }
    Engine::Event<int> levelUp;
    Engine::Event<int, int> pointsAdded;
    Engine::Event<int, int> freePlatform;
    Engine::Event<> updatePlatforms;
};

// The level display at a fixed point above the board.
class FixedLevelDisplay final : public IExperienceLevelDisplay
{
public:
    Engine::Vector3 ExperienceLevelPosition() const override { return {0.0f, 1200.0f, 0.0f}; }
};

class RecordingCelebration final : public INewAnimalCelebration
{
public:
    std::vector<std::string> shown;
    void Show(const Data::AnimalData& animal) override { shown.push_back(animal.AnimalName); }
};

// Notes each tap it is told of, under its own name, into a shared journal.
class JournalClickHandler final : public ITileClickHandler
{
public:
    JournalClickHandler(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name))
    {
    }
    void HandleClick(AnimalTile&) override { journal_.push_back(name_); }

private:
    std::vector<std::string>& journal_;
    std::string name_;
};

// A small world: slots in rows of three, 300 units apart, from the top of the screen down (the
// camera frames it at one world unit per screen pixel).
inline GridDescription RowOfSlots(int count)
{
    GridDescription grid;
    for (int i = 0; i < count; ++i)
    {
        GridSlotDescription slot;
        slot.Name = "Slot" + std::to_string(i);
        slot.Position = {static_cast<float>(i % 3 - 1) * 300.0f, 600.0f - static_cast<float>(i / 3) * 300.0f};
        slot.Anchor = Engine::Vector2{0.0f, 40.0f};
        slot.Sprite = "platform";
        grid.Slots.push_back(slot);
    }
    grid.ThemeMusic = "music_test";
    return grid;
}

// Levels named "L0", "L1", ...
inline std::shared_ptr<Data::AnimalSet> NumberedAnimals(int levels)
{
    auto set = std::make_shared<Data::AnimalSet>();
    for (int i = 0; i < levels; ++i)
    {
        Data::AnimalData animal;
        animal.AnimalName = "L" + std::to_string(i);
        animal.Sprite = "animal_" + std::to_string(i);
        set->Animals.push_back(animal);
    }
    return set;
}

class BoardWorld;

struct BoardSetup
{
    GridDescription grid = RowOfSlots(4);
    std::shared_ptr<Data::AnimalSet> animals = NumberedAnimals(8);
    // The recording experience's level, which opens the platforms up to it.
    int openPlatformsUpTo = 1;
    // Binds the wallet and the experience in place of the recording ones, with whatever else
    // the test plays with; run just before the container starts.
    std::function<void(BoardWorld&, Di::Container&)> bindLoop;
    // The clock follows the engine: fixed-step game time and the wall clock.
    bool engineClock = false;
    // The wall clock from the start, before anything runs.
    std::optional<Engine::DateTime> wallClock;
    // More of the scene, built after the board.
    std::function<void(Engine::Scene&)> scene;
    int mergeSounds = 3;
    std::map<std::string, std::string> remoteValues;
    Engine::Testing::Harness::Options harness;
    // The tile-click handlers, in binding order.
    std::vector<std::function<std::unique_ptr<ITileClickHandler>(ISnapGrid&)>> clickHandlers;
    // A save manager of its own in place of the records in memory (made once the engine runs);
    // ticked every frame when it has a tick.
    std::function<std::unique_ptr<Kestrix::SaveData::ISaveManager>(Engine::Runtime&)> makeSaveManager;
    // Set on the records before the board is built.
    std::function<void(Kestrix::SaveData::PlayerData&, Kestrix::SaveData::PlayerSettings&)> records;
};

// The day world as it ships: its grid and animals from its bundle.
inline BoardSetup DayWorld()
{
    Engine::Testing::Harness::Options options;
    options.assetsRoot = KX_ASSETS_DIR;
    BoardSetup setup;
    setup.harness = options;
    Engine::Testing::Harness shelf(options);
    Data::RegisterWorldDataLoaders(shelf.runtime().loaders());
    RegisterBoardDataLoaders(shelf.runtime().loaders());
    auto bundle = shelf.runtime().bundles().LoadFromFile("daytarnwick-main");
    if (!bundle)
        throw std::runtime_error("the day world's bundle is missing");
    setup.grid = *bundle->LoadAsset<GridDescription>("World1Grid");
    setup.animals = bundle->LoadAsset<Data::AnimalSet>("Assets/Data/Animals/AnimalSets/DayAnimalSet.asset");
    return setup;
}

// The world scene as far as the board needs it: camera, sounds, sprite manager, the board built
// from a grid description, and a container with the board's services, fakes for the features
// around it and the real remote settings over a scripted remote configuration.
class BoardWorld
{
public:
    explicit BoardWorld(BoardSetup setup = BoardSetup()) { Build(std::move(setup)); }
    BoardWorld(const BoardWorld&) = delete;
    BoardWorld& operator=(const BoardWorld&) = delete;

    void Build(BoardSetup setup)
    {
        harness = std::make_unique<Engine::Testing::Harness>(setup.harness);
        if (setup.wallClock)
            harness->SetWallClock(*setup.wallClock);
        animalSet = setup.animals;
        Engine::Runtime& runtime = harness->runtime();
        runtime.device().SetScreenSize(1080, 1920);
        runtime.resources().RegisterTemplate(AnimalTile::TemplatePath, &AnimalTile::BuildTemplate);
        runtime.resources().RegisterTemplate(StarParticles::TemplatePath, &StarParticles::BuildTemplate);
        sounds = runtime.audio().soundStarted().Add(
            [this](const Engine::AudioSource&, const Engine::AudioClip& clip)
            { played.push_back(clip.name()); });
        harness->RegisterScene(
            "Scenes/Main", 1,
            [this, setup](Engine::Scene& scene)
            {
                auto& camera = scene.CreateGameObject("Main Camera");
                camera.SetTag("MainCamera");
                camera.transform().SetPosition({0.0f, 0.0f, -200.0f});
                camera.AddComponent<Engine::Camera>().SetOrthographicSize(960.0f);

                auto& audio = scene.CreateGameObject("AudioClips");
                clips = &audio.AddComponent<Kestrix::Views::AudioClips>();
                auto source = [&](const std::string& name)
                {
                    auto& s = audio.CreateChild(name).AddComponent<Engine::AudioSource>();
                    s.SetClip(std::make_shared<Engine::AudioClip>(name, 0.2f));
                    return Engine::Ref<Engine::AudioSource>(s);
                };
                clips->bundleOpen = source("bundleOpen");
                clips->bundleDrop = source("bundleDrop");
                clips->tap = source("tap");
                for (int i = 0; i < setup.mergeSounds; ++i)
                    clips->mergeSounds.push_back(source("merge" + std::to_string(i)));

                spriteManager =
                    &scene.CreateGameObject("SpriteManager").AddComponent<Kestrix::Util::SpriteManager>();
                spriteManager->CurrentSpriteSet = spriteSet;

                remoteSettings = &scene.CreateGameObject("FirebaseServerSettings")
                                      .AddComponent<Kestrix::Util::FirebaseServerSettings>();
                board = &GridTemplate::Build(scene.CreateGameObject("World1Grid"), setup.grid);
                if (setup.scene)
                    setup.scene(scene);
            });
        if (setup.records)
            setup.records(saveManager.playerData, saveManager.settings);
        harness->LoadScene("Scenes/Main");
        for (const auto& [key, value] : setup.remoteValues)
            remoteConfig.SetServerValue(key, value);
        if (setup.makeSaveManager)
        {
            ownSaveManager = setup.makeSaveManager(runtime);
            saves = ownSaveManager.get();
            if (auto* tickable = dynamic_cast<Di::ITickable*>(saves))
                saveTicks =
                    runtime.AddFrameCallback(Engine::FramePhase::Update, [tickable] { tickable->Tick(); });
        }

        Di::Container& c = container;
        c.InstallSignalBus();
        c.AttachScene(runtime, &harness->activeScene());
        c.Bind<Engine::Runtime>().FromInstance(runtime);
        c.Bind<Tweens::TweenSystem>().AsSingle();
        c.Bind<Timers::TimerManager>().AsSingle();
        c.Bind<Engine::EventSystem>().AsSingle();
        c.Bind<Engine::IRandomSource>().FromInstance(random);
        c.Bind<Kestrix::Util::AnimationManager>().AsSingle();
        c.Bind<Kestrix::SaveData::ISaveManager>().FromInstance(*saves);
        c.Bind<Kestrix::Views::ISharedOverlayView>().FromInstance(overlay);
        c.Bind<Kestrix::Util::ITimeProvider>().FromInstance(time);
        c.Bind<Kestrix::Util::VibrationManager>().FromInstance(vibration);
        c.Bind<Kestrix::Analytics::IAnalyticsProvider>().FromInstance(analytics);
        c.Bind<Kestrix::Util::IServerSettings>().FromInstance(*remoteSettings);
        c.Bind<Kestrix::Util::IApplicationLifecycle>().FromInstance(lifecycle);
        c.Bind<Services::IRemoteConfig>().FromInstance(remoteConfig);
        c.Bind<Data::GameData>().FromInstance(gameData);
        c.Bind<Debugging::DebugSettings>().FromInstance(debug);
        c.Bind<Data::IAnimalSet>().FromInstance(*animalSet);
        c.Bind<Kestrix::Util::SpriteManager>().FromInstance(*spriteManager);
        c.Bind<Kestrix::Views::AudioClips>().FromInstance(*clips);
        c.Bind<INewAnimalCelebration>().FromInstance(celebration);
        c.Bind<IExperienceLevelDisplay>().FromInstance(levelDisplay);
        c.Bind<IFreePlatformButtonFactory>().To<BareFreePlatformButtons>().AsSingle();
        for (const auto& make : setup.clickHandlers)
            clickHandlers.push_back(make(*board));
        for (auto& handler : clickHandlers)
            c.Bind<ITileClickHandler>().FromInstance(*handler);
        c.Bind<ISnapGrid>().FromInstance(*board);
        c.Bind<AnimalXpAwards>().AsSingle();
        c.BindFactory<AnimalTile::Factory>()
            .FromComponentInNewPrefabResource(AnimalTile::TemplatePath)
            .UnderTransformGroup(AnimalTile::Group);
        c.BindFactory<StarParticles::Factory>()
            .FromComponentInNewPrefabResource(StarParticles::TemplatePath)
            .UnderTransformGroup(StarParticles::Group);
        DeclareBoardSignals(c);
        DeclareProjectBoardSignals(c);
        if (setup.engineClock)
            time.engine = &runtime.time();
        if (setup.bindLoop)
        {
            setup.bindLoop(*this, c);
        }
        else
        {
            experience.level = setup.openPlatformsUpTo;
            c.Bind<ICurrencyTracker>().FromInstance(wallet);
            c.Bind<IExperienceTracker>().FromInstance(experience);
        }
        c.Start();
        // The scene's container ticks once a frame, as the scene context does.
        containerTicks = runtime.AddFrameCallback(Engine::FramePhase::Update, [&c] { c.Tick(); });
        harness->Step();
        if (!setup.remoteValues.empty())
            ActivateRemoteValues();
        finger = std::make_unique<Engine::Testing::PointerDriver>(*harness, c.Resolve<Engine::EventSystem>());
        harness->Step();
    }

    Engine::Vector2 ScreenOf(Engine::Vector3 world) const
    {
        const Engine::Vector3 screen = Engine::Camera::main(harness->runtime())->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    // The player's finger from one slot to another, then time for the moves to end.
    void Drag(int from, int to)
    {
        finger->Drag(ScreenOf(Anchor(from)), ScreenOf(Anchor(to)), 8);
        harness->StepSeconds(0.6);
    }

    void Tap(int slot) { finger->Tap(ScreenOf(Anchor(slot))); }

    SavedSlots Saved() const { return saveManager.playerData.Slots; }

    void ActivateRemoteValues()
    {
        analytics.ready = true;
        ASSERT_TRUE(harness->StepUntil([&] { return remoteConfig.pendingFetches() > 0; }, 5));
        remoteConfig.CompleteFetch(true);
        harness->Step(2);
    }

    // Raises the recording experience to the level: the slots open their platforms up to it.
    void OpenPlatforms(int level)
    {
        experience.level = level;
        experience.updatePlatforms.Invoke();
    }

    void Load(SavedSlots slots)
    {
        saveManager.playerData.Slots = std::move(slots);
        board->LoadFromData(saveManager.playerData);
    }

    AnimalTile& TileAt(int index) const
    {
        const auto& slots = board->Slots();
        const auto found = slots.find(index);
        if (found == slots.end() || !found->second)
            throw std::out_of_range("no tile at slot " + std::to_string(index));
        return *found->second;
    }

    Engine::Vector3 Anchor(int index) const
    {
        return board->GetAnchorPosition(*board->SnapPositions().at(index));
    }

    // Drops a tile as the player would: release at a point near the slot.
    void DropOn(AnimalTile& tile, int index)
    {
        const auto nearest = board->TryFindNearest(Anchor(index), true);
        ASSERT_TRUE(nearest.has_value());
        board->ApplyTile(tile, *nearest);
    }

    template <class Signal>
    std::vector<Signal>& Record()
    {
        auto records = std::make_shared<std::vector<Signal>>();
        connections.push_back(container.Resolve<Di::SignalBus>().Subscribe<Signal>(
            [records](const Signal& s) { records->push_back(s); }));
        keep.push_back(records);
        return *records;
    }

    Kestrix::Testing::RecordingSaveManager saveManager;
    std::unique_ptr<Kestrix::SaveData::ISaveManager> ownSaveManager;
    // The save manager the board uses: the fake unless the setup made one.
    Kestrix::SaveData::ISaveManager* saves = &saveManager;
    Kestrix::Testing::FakeSharedOverlayView overlay;
    FakeTime time;
    RecordingVibration vibration;
    RecordingWallet wallet;
    RecordingExperience experience;
    RecordingCelebration celebration;
    FixedLevelDisplay levelDisplay;
    Kestrix::Analytics::FakeAnalyticsProvider analytics;
    Engine::Testing::FakeRemoteConfig remoteConfig;
    Kestrix::Testing::FakeApplicationLifecycle lifecycle;
    Data::GameData gameData;
    Debugging::DebugSettings debug;
    // Seeded, so that the containers' wiggles are the same on every run.
    Engine::RandomSource random{21};
    std::shared_ptr<Kestrix::Data::SpriteSet> spriteSet;
    std::vector<std::unique_ptr<ITileClickHandler>> clickHandlers;
    std::vector<std::string> played;
    std::vector<Engine::ScopedConnection> connections;
    std::vector<std::shared_ptr<void>> keep;

    // The container outlives the harness: the scene's objects use its services in their last
    // hooks.
    Di::Container container;
    std::unique_ptr<Engine::Testing::Harness> harness;
    std::unique_ptr<Engine::Testing::PointerDriver> finger;
    std::shared_ptr<Data::AnimalSet> animalSet;
    Kestrix::Views::AudioClips* clips = nullptr;
    Kestrix::Util::SpriteManager* spriteManager = nullptr;
    Kestrix::Util::FirebaseServerSettings* remoteSettings = nullptr;
    SnapGrid* board = nullptr;
    Engine::ScopedConnection sounds;
    Engine::ScopedConnection saveTicks;
    Engine::ScopedConnection containerTicks;
};

// A setup's bindLoop for the real experience over the fixture's wallet, and the way to it.
inline void BindRealExperience(BoardWorld& w, Di::Container& c)
{
    c.Bind<ICurrencyTracker>().FromInstance(w.wallet);
    c.BindInterfacesAndSelfTo<ExperienceTracker>().AsSingle().NonLazy();
}

inline ExperienceTracker& Xp(BoardWorld& w)
{
    return w.container.Resolve<ExperienceTracker>();
}

} // namespace Zoravel::Game::Tests
