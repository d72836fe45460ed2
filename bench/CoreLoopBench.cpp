/*
 * Measures the time and the heap allocations of single game frames. RunFrames is the shared
 * driver: it takes a scene with a Frame method, steps it once per iteration and reports the
 * counters through FrameAllocations. Two benchmarks use LoopScene, a hand-assembled board with the
 * services around it and fakes at its edges, once still and once animated; the third uses
 * SteadyWorld. LoopScene does its whole set-up in its constructor, in a strict order: load the
 * scene, make the save manager, bind, start the container, then fill the board and let a minute
 * pass.
 */
#include "app/SteadyWorld.test.h"
#include "board/butterflies/ButterflyBonusData.h"
#include "board/celebrations/INewAnimalCelebration.h"
#include "board/economy/ActiveBoosts.h"
#include "board/economy/CurrencyGranter.h"
#include "board/economy/CurrencyTracker.h"
#include "board/economy/ExperienceTracker.h"
#include "board/economy/HeartParticles.h"
#include "board/grid/AnimalTile.h"
#include "board/grid/AnimalXpAwards.h"
#include "board/grid/BoardSignals.h"
#include "board/grid/GridDescription.h"
#include "board/grid/GridTemplate.h"
#include "board/grid/IExperienceLevelDisplay.h"
#include "board/grid/BareFreePlatformButtons.test.h"
#include "board/grid/SnapGrid.h"
#include "board/grid/StarParticles.h"
#include "board/spawning/TileSpawnProgress.h"
#include "board/spawning/TileSpawner.h"
#include "board/grid/ITileClickHandler.h"
#include "core/data/GameData.h"
#include "core/data/worlds/AnimalSet.h"
#include "core/data/worlds/SpriteManager.h"
#include "core/save/FileIO.h"
#include "core/save/SaveManager.h"
#include "core/save/SavePath.h"
#include "core/save/SaveTestSupport.test.h"
#include "core/settings/FirebaseServerSettings.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "core/testing/FakeApplicationLifecycle.h"
#include "core/testing/FakeSharedOverlayView.h"
#include "core/util/debug/DebugSettings.h"
#include "core/util/errors/ErrorEvents.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/haptics/VibrationManager.h"
#include "core/util/lifecycle/AnimationManager.h"
#include "core/util/lifecycle/IApplicationLifecycle.h"
#include "core/util/lifecycle/TimeProvider.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/util/localization/StringTable.h"
#include "core/views/AudioClips.h"
#include "core/views/ISharedOverlayView.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/input/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/runtime/IRandomSource.h"
#include "platform/testing/AllocationCounter.h"
#include "platform/testing/FakeRemoteConfig.h"
#include "platform/testing/Harness.h"
#include "platform/timer/TimerManager.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/EventSystem.h"
#include "progression/gifts/DefaultGiftStrategy.h"
#include "progression/gifts/EarlierGiftStrategy.h"
#include "progression/gifts/GiftStrategySelector.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

namespace
{

// The loop is measured without the overlay a new animal would bring up.
class NoCelebration final : public Zoravel::Game::INewAnimalCelebration
{
public:
    void Show(const Zoravel::Data::AnimalData&) override {}
};

using namespace Zoravel;

// Sets both the number of slots in the grid and the number of slots filled in the save data, so
// the board comes out full.
constexpr int Animals = 40;
constexpr double FrameBudgetSeconds = 1.0 / 60.0;

// The stars fly to a fixed point above the board.
class FixedLevelDisplay final : public Zoravel::Game::IExperienceLevelDisplay
{
public:
    Engine::Vector3 ExperienceLevelPosition() const override { return {0.0f, 1200.0f, 0.0f}; }
};

// Stands in for the translations: a key comes back between dollar signs, so "coins" gives
// "$coins$", and the string table stays empty. The number formatter can then be built without
// loading any language.
class NoTexts final : public Kestrix::Localization::ILocalizedTextProvider
{
public:
    const Kestrix::Localization::StringTable::Map& LocalStrings() const override { return table_; }
    Kestrix::Localization::Language DetectLanguage() const override
    {
        return Kestrix::Localization::Language::en;
    }
    std::string GetLocalString(std::string_view key) const override { return "$" + std::string(key) + "$"; }

private:
    Kestrix::Localization::StringTable::Map table_;
};

Game::GridDescription FortySlots()
{
    Game::GridDescription grid;
    for (int i = 0; i < Animals; ++i)
    {
        Game::GridSlotDescription slot;
        slot.Name = "Slot" + std::to_string(i);
        // Five columns 200 apart from x -400 to 400, and eight rows from y 800 down to -600. Slot
        // 7 has column 7 % 5 = 2 and row 7 / 5 = 1, so it sits at (0, 600). The row has to be
        // divided as an integer before the cast, or the slots of a row would slope downwards.
        slot.Position = {static_cast<float>(i % 5) * 200.0f - 400.0f,
                         800.0f - static_cast<float>(i / 5) * 200.0f};
        slot.Anchor = Engine::Vector2{0.0f, 40.0f};
        slot.Sprite = "platform";
        grid.Slots.push_back(slot);
    }
    return grid;
}

// Levels are indexes into this list, 0 to 11. The constructor's i % 12 and its MaxUnlockLevel of
// 11 depend on there being twelve, so change the three together.
std::shared_ptr<Data::AnimalSet> TwelveLevels()
{
    auto set = std::make_shared<Data::AnimalSet>();
    for (int i = 0; i < 12; ++i)
    {
        Data::AnimalData animal;
        animal.AnimalName = "L" + std::to_string(i);
        animal.Sprite = "animal_" + std::to_string(i);
        set->Animals.push_back(animal);
    }
    return set;
}

// The world scene's core loop on a board of forty hatched animals: the heart income paying every
// second (with its pulses), the spawner button watching the full board, the wallet, the
// experience and the player save manager writing its throttled files.
class LoopScene
{
public:
    // animated: every other slot an unopened egg whose container may wiggle, the rest animals in
    // pairs, with the board's idle bounce switched on.
    explicit LoopScene(bool animated = false)
    {
        // The save path is static state shared by the process, and the benchmark library may run a
        // benchmark function several times, each building a new scene. Resetting here and in the
        // destructor keeps one scene's path from reaching the next.
        Kestrix::SaveData::SavePath::Reset();
        // A fixed date and time, so that runs on different days start from the same clock.
        harness_.SetWallClock(Engine::DateTime(2024, 5, 1, 10, 0, 0, Engine::DateTimeKind::Local));
        Engine::Runtime& runtime = harness_.runtime();
        // The three templates are registered under the same paths that the factory and pool
        // bindings in Bind name, and before anything can ask for them.
        runtime.resources().RegisterTemplate(Game::AnimalTile::TemplatePath,
                                             &Game::AnimalTile::BuildTemplate);
        runtime.resources().RegisterTemplate(Game::StarParticles::TemplatePath,
                                             &Game::StarParticles::BuildTemplate);
        runtime.resources().RegisterTemplate(Game::HeartParticles::TemplatePath,
                                             &Game::HeartParticles::BuildTemplate);
        // Loading the scene runs Build, which sets clips_, sprites_, remote_ and board_. Bind
        // dereferences these pointers, so the load has to come first.
        harness_.RegisterScene("Scenes/Main", 1, [this](Engine::Scene& scene) { Build(scene); });
        harness_.LoadScene("Scenes/Main");
        // Made before Bind, which dereferences saves_. The two empty lists mean that no fixes are
        // applied to player data or settings.
        saves_ = std::make_unique<Kestrix::SaveData::SaveManager>(
            handler_, files_, std::vector<Kestrix::SaveData::IPlayerDataFix*>{}, errors_,
            std::vector<Kestrix::SaveData::IPlayerSettingsFix*>{}, runtime.scenes(), runtime.application());
        Bind(runtime);
        container_.Start();
        // Hooks the container's tick into the runtime's Update phase, so that one harness step
        // also runs the tickable services. Without it the frames would leave them out.
        ticks_ = runtime.AddFrameCallback(Engine::FramePhase::Update, [this] { container_.Tick(); });

        Kestrix::SaveData::IPlayerData& world = saves_->PlayerData();
        // Forty slots over twelve levels give levels 0 to 3 four tiles each and levels 4 to 11
        // three each. In the animated case the even slots become eggs. As 12 is even, a slot and
        // its level are both odd or both even, so the twenty uncovered animals have odd levels:
        // four each of 1 and 3, three each of 5, 7, 9 and 11. Every uncovered animal thus has a
        // match.
        for (int i = 0; i < Animals; ++i)
            world.Slots[i] = {i % 12, animated && i % 2 == 0 ? Game::ContainerType::Egg : Game::ContainerType::None};
        world.MaxUnlockLevel = 11;
        if (animated)
        {
            remoteConfig_.SetServerValue("AnimalBounceEnabled", "true");
            analytics_.ready = true;
            // Steps until a fetch is waiting, for at most 600 frames, because CompleteFetch below
            // is there to answer a pending one. The server value is set beforehand so that this
            // fetch can deliver it.
            for (int frame = 0; frame < 600 && remoteConfig_.pendingFetches() == 0; ++frame)
                harness_.Step();
            remoteConfig_.CompleteFetch(true);
            harness_.Step(2);
            // Stops the benchmark if the setting did not arrive; otherwise a still board would be
            // timed under the animated name.
            if (!remote_->AnimalBounceEnabled())
                throw std::runtime_error("the idle bounce did not switch on");
        }
        // Filled last, when the container has started and the bounce setting is settled.
        board_->LoadFromData(world);
        // A minute in: every animal has pulsed, the save manager has written.
        harness_.StepSeconds(60.0);
    }

    ~LoopScene() { Kestrix::SaveData::SavePath::Reset(); }

    // The one method RunFrames needs from a scene.
    void Frame() { harness_.Step(); }
    int Tiles() const { return board_->TileCount(); }

private:
    // Runs inside LoadScene, before any binding exists. It keeps plain pointers to the components
    // that Bind later hands to the container; the scene owns the components.
    void Build(Engine::Scene& scene)
    {
        auto& camera = scene.CreateGameObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.transform().SetPosition({0.0f, 0.0f, -200.0f});
        camera.AddComponent<Engine::Camera>().SetOrthographicSize(960.0f);
        clips_ = &scene.CreateGameObject("AudioClips").AddComponent<Kestrix::Views::AudioClips>();
        sprites_ = &scene.CreateGameObject("SpriteManager").AddComponent<Kestrix::Util::SpriteManager>();
        remote_ = &scene.CreateGameObject("FirebaseServerSettings")
                       .AddComponent<Kestrix::Util::FirebaseServerSettings>();
        board_ = &Game::GridTemplate::Build(scene.CreateGameObject("World1Grid"), FortySlots());
        auto& spawner = scene.CreateGameObject("TileSpawner");
        // 300 below the lowest row of slots, whose y is -600.
        spawner.transform().SetPosition({0.0f, -900.0f, 0.0f});
        spawner.AddComponent<Engine::BoxCollider2D>().SetSize({150.0f, 150.0f});
        spawner.AddComponent<Game::TileSpawnProgress>();
    }

    // Wires the services in two ways. FromInstance lends the container objects that already exist,
    // as members of this class or as scene components, while AsSingle has it make one shared
    // object itself. Nothing here is resolved yet, so a binding may depend on one further down.
    void Bind(Engine::Runtime& runtime)
    {
        Di::Container& c = container_;
        c.InstallSignalBus();
        c.AttachScene(runtime, &harness_.activeScene());
        c.Bind<Engine::Runtime>().FromInstance(runtime);
        c.Bind<Tweens::TweenSystem>().AsSingle();
        c.Bind<Timers::TimerManager>().AsSingle();
        c.Bind<Engine::EventSystem>().AsSingle();
        c.Bind<Kestrix::Util::AnimationManager>().AsSingle();
        // Bound as a tickable as well, so that container_.Tick() reaches the save manager; its
        // throttled writes are part of what is measured.
        c.Bind<Kestrix::SaveData::ISaveManager, Di::ITickable>().FromInstance(*saves_);
        c.Bind<Kestrix::Views::ISharedOverlayView>().FromInstance(overlay_);
        c.Bind<Kestrix::Util::ITimeProvider>().FromInstance(time_);
        c.Bind<Kestrix::Util::VibrationManager>().FromInstance(vibration_);
        c.Bind<Kestrix::Analytics::IAnalyticsProvider>().FromInstance(analytics_);
        // The server settings are the scene's component, and they get their values from the fake
        // remote config bound two lines below. That is how the constructor switches the bounce on.
        c.Bind<Kestrix::Util::IServerSettings>().FromInstance(*remote_);
        c.Bind<Kestrix::Util::IApplicationLifecycle>().FromInstance(lifecycle_);
        c.Bind<Services::IRemoteConfig>().FromInstance(remoteConfig_);
        c.Bind<Data::GameData>().FromInstance(gameData_);
        c.Bind<Debugging::DebugSettings>().FromInstance(debug_);
        c.Bind<Data::IAnimalSet>().FromInstance(*animals_);
        c.Bind<Kestrix::Util::SpriteManager>().FromInstance(*sprites_);
        c.Bind<Kestrix::Views::AudioClips>().FromInstance(*clips_);
        c.Bind<Kestrix::Util::NumberFormatter>().FromInstance(formatter_);
        c.Bind<Game::IButterflyBonusData>().To<Game::ButterflyBonusData>().AsSingle();
        c.Bind<Game::INewAnimalCelebration>().FromInstance(celebration_);
        // The shipped gift rules, asked at every ordinary spawn.
        c.Bind<Engine::IRandomSource>().To<Engine::RandomSource>().AsSingle();
        c.Bind<Gifts::IGiftStrategy>().To<Gifts::EarlierGiftStrategy>().AsSingle();
        c.Bind<Gifts::IGiftStrategy>().To<Gifts::DefaultGiftStrategy>().AsSingle();
        c.Bind<Gifts::IGiftStrategySelector>().To<Gifts::GiftStrategySelector>().AsSingle();
        c.Bind<Game::IExperienceLevelDisplay>().FromInstance(levelDisplay_);
        // The very grid built in the scene, so the services see the tiles that the constructor
        // loads into board_.
        c.Bind<Game::ISnapGrid>().FromInstance(*board_);
        c.Bind<Game::IFreePlatformButtonFactory>().To<Game::BareFreePlatformButtons>().AsSingle();
        c.Bind<Game::AnimalXpAwards>().AsSingle();
        c.BindFactory<Game::AnimalTile::Factory>()
            .FromComponentInNewPrefabResource(Game::AnimalTile::TemplatePath)
            .UnderTransformGroup(Game::AnimalTile::Group);
        c.BindFactory<Game::StarParticles::Factory>()
            .FromComponentInNewPrefabResource(Game::StarParticles::TemplatePath)
            .UnderTransformGroup(Game::StarParticles::Group);
        // Hearts come from a pool of fixed size, unlike the tiles and stars above, which come from
        // factories.
        c.BindPool<Game::HeartParticles::Pool>()
            .WithFixedSize(Game::HeartParticles::PoolSize)
            .FromComponentInNewPrefabResource(Game::HeartParticles::TemplatePath)
            .UnderTransformGroup(Game::HeartParticles::Group);
        // NonLazy has these three made when the container starts, even if nothing asks for them.
        // Left out, the income or experience work could be missing from the frame without any
        // error.
        c.BindInterfacesAndSelfTo<Game::CurrencyGranter>().AsSingle().NonLazy();
        c.BindInterfacesAndSelfTo<Game::CurrencyTracker>().AsSingle().NonLazy();
        c.BindInterfacesAndSelfTo<Game::ExperienceTracker>().AsSingle().NonLazy();
        c.BindInterfacesAndSelfTo<Game::TileSpawner>().AsSingle();
        c.BindInterfacesAndSelfTo<Game::ActiveBoosts>().AsSingle();
        Game::DeclareBoardSignals(c);
        Game::DeclareProjectBoardSignals(c);
    }

    // The order of the members matters from here on: they are made from top to bottom and
    // destroyed from bottom to top. The handler, files and errors are passed to the save manager,
    // so they stand above it and outlive it.
    Kestrix::SaveData::Tests::RecordingExceptionHandler handler_;
    Kestrix::Util::FileIO files_;
    Kestrix::Util::ErrorEvents errors_;
    Kestrix::Testing::FakeSharedOverlayView overlay_;
    FixedLevelDisplay levelDisplay_;
    Kestrix::Testing::FakeApplicationLifecycle lifecycle_;
    // Has to stay above formatter_, whose initialiser takes it.
    NoTexts texts_;
    Kestrix::Util::NumberFormatter formatter_{texts_};
    Kestrix::Util::VibrationManager vibration_;
    Kestrix::Analytics::FakeAnalyticsProvider analytics_;
    Engine::Testing::FakeRemoteConfig remoteConfig_;
    Data::GameData gameData_;
    Debugging::DebugSettings debug_;
    NoCelebration celebration_;
    std::shared_ptr<Data::AnimalSet> animals_ = TwelveLevels();
    // A pointer because it can be made only in the constructor body, once the harness has loaded
    // the scene.
    std::unique_ptr<Kestrix::SaveData::SaveManager> saves_;
    // The container outlives the harness: the scene's objects use its services in their last hooks.
    Di::Container container_;
    Engine::Testing::Harness harness_;
    // Has to stay below harness_, since its initialiser reads the harness's runtime.
    Kestrix::Util::TimeProvider time_{harness_.runtime().time()};
    // These four are null until Build runs, and the scene owns what they point to.
    Kestrix::Views::AudioClips* clips_ = nullptr;
    Kestrix::Util::SpriteManager* sprites_ = nullptr;
    Kestrix::Util::FirebaseServerSettings* remote_ = nullptr;
    Game::SnapGrid* board_ = nullptr;
    // Declared last so that it is destroyed first: the callback calls into container_ and is
    // registered with the harness's runtime, and must be gone before either.
    Engine::ScopedConnection ticks_;
};

// The heap allocations of each frame, kept as a histogram so that keeping them allocates nothing.
class FrameAllocations
{
public:
    // Only the bucket index is capped. A frame with 5000 allocations is counted in bucket 4095,
    // yet adds 5000 to the total and can set the maximum to 5000, so the mean and maximum stay
    // exact.
    void Add(std::int64_t count)
    {
        ++counts_[static_cast<std::size_t>(std::min<std::int64_t>(count, Largest))];
        max_ = std::max(max_, count);
        total_ += count;
        ++frames_;
    }

    void Report(benchmark::State& state) const
    {
        std::int64_t seen = 0;
        std::int64_t median = 0;
        for (std::size_t count = 0; count < counts_.size(); ++count)
        {
            seen += counts_[count];
            // The median is the smallest count that at least half of the frames do not exceed. For
            // frames with 0, 3 and 10 allocations, bucket 0 gives 2 * 1 < 3 and bucket 3 gives 2 *
            // 2 >= 3, so the median is 3. With an even number of frames it is the lower of the
            // middle two. With no frames the first bucket already passes and gives 0.
            if (2 * seen >= frames_)
            {
                median = static_cast<std::int64_t>(count);
                break;
            }
        }
        state.counters["allocs_mean"] = frames_ > 0 ? static_cast<double>(total_) / static_cast<double>(frames_) : 0.0;
        state.counters["allocs_median"] = static_cast<double>(median);
        state.counters["allocs_max"] = static_cast<double>(max_);
    }

private:
    // A median above this would be reported as 4095. The array takes 4096 * 8 bytes, 32 KB, inside
    // the object itself, so a local FrameAllocations needs no heap.
    static constexpr std::int64_t Largest = 4095;
    std::array<std::int64_t, Largest + 1> counts_{};
    std::int64_t max_ = 0;
    std::int64_t total_ = 0;
    std::int64_t frames_ = 0;
};

// Steps frames, counting each one's heap allocations on the main thread.
template <class Scene>
void RunFrames(benchmark::State& state, Scene& scene)
{
    FrameAllocations allocations;
    Engine::Testing::AllocationCounter counter;
    // A clock of its own, since the budget counter needs the elapsed time inside this function. It
    // also covers the small cost of restarting and recording the counts.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        // Restarted right before the frame and read right after it, so the count holds that frame
        // alone.
        counter.Restart();
        scene.Frame();
        allocations.Add(counter.count());
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // A thousand frames in 2 seconds take 2 ms each: 100 * 2 / 1000 / (1 / 60) = 12 percent of the
    // budget.
    state.counters["budget_pct"] =
        100.0 * elapsed.count() / static_cast<double>(state.iterations()) / FrameBudgetSeconds;
    allocations.Report(state);
}

} // namespace

// One headless frame of the open world with forty animals. Averaged over many frames it carries
// its share of the once-a-second payment and pulses and of the save writes every 15 seconds.
// "budget_pct" is the wall time per frame as a percentage of the 16.7 ms a frame has at 60 frames
// a second; "allocs_median", "allocs_max" and "allocs_mean" count the heap allocations of a frame
// on the main thread.
static void BM_CoreLoopFrame(benchmark::State& state)
{
    // The set-up with its simulated minute happens here, ahead of the timing loop, and is not
    // measured.
    LoopScene scene;
    RunFrames(state, scene);
    state.counters["animals"] = scene.Tiles();
}
// The long minimum time evens out the rare costs: at 100 microseconds a frame, five seconds hold
// about 50,000 frames.
BENCHMARK(BM_CoreLoopFrame)->Unit(benchmark::kMicrosecond)->MinTime(5.0);

// The same board, full with forty tiles, as it moves on its own: the idle bounce of matching
// animals every 2 seconds and the random wiggle of each of the twenty unopened eggs.
static void BM_AnimatedBoardFrame(benchmark::State& state)
{
    LoopScene scene(true);
    RunFrames(state, scene);
    // Counted as tiles, not animals, because half of them are eggs.
    state.counters["tiles"] = scene.Tiles();
}
BENCHMARK(BM_AnimatedBoardFrame)->Unit(benchmark::kMicrosecond)->MinTime(5.0);

// One frame of the whole game in its world scene, a minute after it opened on a board of hatched
// animals: every scene object, service and view of the world, as a player's idle frame runs them.
static void BM_WorldSceneFrame(benchmark::State& state)
{
    Zoravel::App::Testing::SteadyWorld world;
    RunFrames(state, world);
    state.counters["animals"] = world.HatchedAnimals();
}
BENCHMARK(BM_WorldSceneFrame)->Unit(benchmark::kMicrosecond)->MinTime(5.0);
