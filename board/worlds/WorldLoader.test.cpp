/*
 * Drives the world loader through start-up, updates of the remote settings and disposal, and
 * observes it through a shared journal of short strings. The fakes append an entry when a step
 * calls them, so one comparison checks both that the steps ran and their order. The fixture loads
 * the main scene and completes a first settings fetch before a test body begins. A test then
 * adjusts the saved data or the settings, calls StartWorld, and sends later values with
 * UpdateRemoteSettings.
 */
#include "board/worlds/WorldLoader.h"

#include "board/economy/IExperienceTracker.h"
#include "board/economy/StubExperienceTracker.test.h"
#include "board/grid/AnimalTile.h"
#include "board/grid/ISnapGrid.h"
#include "board/grid/SnapResult.h"
#include "board/grid/StubSnapGrid.test.h"
#include "board/grid/ZoomCameraToFitCommand.h"
#include "board/spawning/ITileSpawner.h"
#include "board/spawning/OfflineBundles.h"
#include "board/economy/IOfflineCurrency.h"
#include "board/tutorial/ITutorialManager.h"
#include "board/worlds/IMaxUnlockLevelValidator.h"
#include "board/worlds/IPlayerStats.h"
#include "core/cloudsave/FakeCloudSave.h"
#include "core/data/worlds/AnimalData.h"
#include "core/data/worlds/AnimalSet.h"
#include "core/settings/FirebaseServerSettings.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "core/testing/FakeApplicationLifecycle.h"
#include "core/testing/FakePlayerSessionData.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/util/ads/AdSignals.h"
#include "core/util/lifecycle/AnimationManager.h"
#include "core/util/lifecycle/AsyncProcessor.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "core/views/AudioClips.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Guid.h"
#include "platform/testing/FakeRemoteConfig.h"
#include "platform/testing/Harness.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Zoravel::Game
{
namespace
{

using ::testing::ElementsAre;
using ::testing::Pair;
using Journal = std::vector<std::string>;

// A board that notes what the loader asks of it; it has six seats and no tiles.
class JournalBoard final : public Tests::StubSnapGrid
{
public:
    explicit JournalBoard(Journal& journal) : journal_(journal) {}

    const std::string& ThemeMusic() const override
    {
        journal_.push_back("ThemeMusic");
        return music_;
    }
    const std::vector<Engine::Ref<Engine::GameObject>>& SnapPositions() const override
    {
        // The entry is named after the step that asks, not after this getter: the real camera fit
        // reads the positions, and that read is its trace in the journal.
        journal_.push_back("CameraFit");
        return positions_;
    }
    int PositionsAvailable() const override
    {
        // Likewise the trace of the real offline bundles, which ask how many places are free. The
        // answer stays at six however many tiles have been spawned.
        journal_.push_back("OfflineBundles");
        return 6;
    }
    int MaxPlatforms() const override { return 6; }
    void LoadFromData(Kestrix::SaveData::IPlayerData&) override { journal_.push_back("LoadFromData"); }

private:
    // Being a reference, it can be written to from the const getters above.
    Journal& journal_;
    // The start-up test expects this name on the clip that is playing.
    std::string music_ = "music_day";
    std::vector<Engine::Ref<Engine::GameObject>> positions_;
};

// Never refuses a tile and places none; each request to spawn one becomes an entry, so the journal
// shows how many came and when.
class JournalSpawner final : public ITileSpawner
{
public:
    explicit JournalSpawner(Journal& journal) : journal_(journal) {}
    bool CanSpawn() override { return true; }
    void SpawnSpecialDelivery(const SnapResult&) override {}
    void SpawnTile(Engine::Vector3, int, bool, ContainerType) override { journal_.push_back("SpawnTile"); }

private:
    Journal& journal_;
};

// Plays two neighbours of the loader at once, so the same object is passed twice to its
// constructor. The validation entry carries the world's name, which lets a test see which world
// was checked.
class JournalStats final : public IPlayerStats, public IMaxUnlockLevelValidator
{
public:
    explicit JournalStats(Journal& journal) : journal_(journal) {}
    void SendPlayerStats() override { journal_.push_back("PlayerStats"); }
    void Validate(WorldId world) override { journal_.push_back("Validate " + Engine::EnumToString(world)); }

private:
    Journal& journal_;
};

// Records that the welcome-back step was reached, and shows nothing.
class JournalWelcomeBack final : public IOfflineCurrency
{
public:
    explicit JournalWelcomeBack(Journal& journal) : journal_(journal) {}
    void ShowWelcomeBackIfNecessary() override { journal_.push_back("WelcomeBack"); }

private:
    Journal& journal_;
};

// The first-run tutorial of a world past it, noting its world check.
class JournalTutorial final : public Tutorial::ITutorialManager
{
public:
    explicit JournalTutorial(Journal& journal) : journal_(journal) {}
    void CheckWorld() override { journal_.push_back("TutorialCheck"); }
    bool IsFinished() const override { return true; }

private:
    Journal& journal_;
};

// The animal set of the open world, noting each pass of the earn-rate modifiers.
class JournalAnimals final : public Data::IAnimalSet
{
public:
    JournalAnimals(Journal& journal, int levels) : journal_(journal)
    {
        // Creates as many default animals as there are levels; the tests read their modifiers back
        // by index, which starts at zero.
        animals_.Animals.resize(static_cast<std::size_t>(levels));
    }
    int Size() const override { return animals_.Size(); }
    std::vector<Data::AnimalData*> All() override
    {
        // The loader asks for the whole set once per pass, so one entry means one pass. GetAnimal
        // stays silent, so assertions can read animals without adding to the journal.
        journal_.push_back("EarnRates");
        return animals_.All();
    }
    Data::AnimalData& GetAnimal(int index) override { return animals_.GetAnimal(index); }

private:
    Journal& journal_;
    Data::AnimalSet animals_;
};

using NoExperience = Tests::StubExperienceTracker;

// A clock that stands still, so the time since the last exit is exactly what the fixture sets and
// does not depend on how long a test runs.
class FixedTime final : public Kestrix::Util::ITimeProvider
{
public:
    Engine::DateTime now{2024, 6, 1, 12, 0, 0, Engine::DateTimeKind::Local};
    Engine::DateTime Now() const override { return now; }
    float GameTime() const override { return 0.0f; }
    int ModifierHours() const override { return 0; }
    void SetModifierHours(int) override {}
};

// The world scene's loader with its neighbours: journaling fakes where the loader's steps show,
// the real camera fit and offline bundles, and the real remote settings over a scripted remote
// configuration, ready before the world opens.
class WorldLoaderTest : public ::testing::Test
{
protected:
    WorldLoaderTest()
    {
        // These two fakes offer hooks instead of taking the journal, so their entries are added
        // through callbacks.
        cloudSave.onInitService = [this] { journal.push_back("CloudSave"); };
        session.gameStarted = [this] { journal.push_back("GameStarted"); };
        signals.Declare<Kestrix::Util::Ads::Mediation::AdSignals::HideBanner>().OptionalSubscriber();
        // The subscription has to outlast this statement, as the signal comes only at the end of a
        // return to the chooser.
        signals.Subscribe<Kestrix::Util::Ads::Mediation::AdSignals::HideBanner>([this]
                                                                     { journal.push_back("HideBanner"); }).Release();
        // Puts the last exit 25 seconds before the fixed clock, so the offline bundles have time
        // to make up for.
        saveManager.playerData.LastExitTime = time.now - Engine::TimeSpan::FromSeconds(25);
        // Past the tutorial: no step holds the offline bundles back.
        saveManager.playerData.TutorialProgress = 6;
        saveManager.playerData.TutorialActive = false;
        // The entry is written when the chooser scene is built, so counting these entries counts
        // its loads.
        harness.RegisterScene("Scenes/WorldChooser", 0,
                              [this](Engine::Scene&) { journal.push_back("WorldChooser"); });
        harness.RegisterScene("Scenes/Main", 1, [this](Engine::Scene& scene) { Build(scene); });
        // The host sits in the scene that survives scene changes. The routine that loads the
        // chooser runs on it and must go on after the main scene has been replaced.
        Engine::GameObject& host =
            harness.runtime().scenes().dontDestroyOnLoadScene().CreateGameObject("Async");
        processor = &host.AddComponent<Kestrix::Util::AsyncProcessor>();
        // The remote settings of the run outlive the world scene, as the project's do.
        settings = &host.AddComponent<Kestrix::Util::FirebaseServerSettings>();
        settings->Construct(analytics, lifecycle, remoteConfig, nullptr);
        harness.LoadScene("Scenes/Main");
        // The first fetch is awaited only once analytics is ready; it then has to be completed by
        // hand, because the remote configuration is scripted.
        analytics.ready = true;
        harness.StepUntil([&] { return remoteConfig.pendingFetches() > 0; }, 10);
        remoteConfig.CompleteFetch();
        harness.StepUntil([&] { return settings->IsReady(); }, 10);
    }
    ~WorldLoaderTest() override
    {
        // Disconnects the loader while the settings component still exists, since the shutdown
        // comes next. The pointer is null if StartWorld was not called.
        if (loader)
            loader->Dispose();
        harness.runtime().Shutdown();
    }

    // Called when the main scene loads. It sets clips, which StartWorld dereferences, so the scene
    // has to be loaded before a world is started.
    void Build(Engine::Scene& scene)
    {
        auto& camera = scene.CreateGameObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<Engine::Camera>();
        auto& audio = scene.CreateGameObject("AudioClips");
        clips = &audio.AddComponent<Kestrix::Views::AudioClips>();
        clips->Music = audio.CreateChild("Music").AddComponent<Engine::AudioSource>();
    }

    // The loader as the world scene's container makes it, started.
    WorldLoader& StartWorld()
    {
        // The camera command and the bundles are made first, because the loader takes them by
        // reference.
        zoom = std::make_unique<ZoomCameraToFitCommand>(animations, tweens, saveManager, experience, board,
                                                        harness.runtime());
        bundles = std::make_unique<OfflineBundles>(spawner, saveManager, time, lifecycle, board);
        loader = std::make_unique<WorldLoader>(*clips, analytics, tutorial, offlineCurrency, board, *zoom,
                                               *bundles, saveManager, session, animations, stats, *settings,
                                               cloudSave, animals, signals, *processor, stats,
                                               harness.runtime().scenes());
        // Start-up happens inside this helper, so whatever should influence it has to be set
        // before the call.
        loader->Initialize();
        return *loader;
    }

    // The remote settings take new values with their next fetch, as on a resume.
    void UpdateRemoteSettings(const std::string& key, const std::string& value)
    {
        remoteConfig.SetServerValue(key, value);
        // A pause followed by a resume makes the settings fetch again, which picks up the value
        // set above.
        lifecycle.paused.Invoke(true);
        lifecycle.paused.Invoke(false);
        // A failed assertion here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(harness.StepUntil([&] { return remoteConfig.pendingFetches() > 0; }, 10));
        remoteConfig.CompleteFetch();
        // Gives the completed fetch frames in which to reach the loader.
        harness.Step(2);
    }

    // Declared ahead of the fakes that keep a reference to it, so it is built before them and
    // destroyed after them.
    Journal journal;
    Kestrix::Testing::RecordingSaveManager saveManager;
    Kestrix::Analytics::FakeAnalyticsProvider analytics;
    Kestrix::Testing::FakeApplicationLifecycle lifecycle;
    Engine::Testing::FakeRemoteConfig remoteConfig;
    FixedTime time;
    JournalBoard board{journal};
    JournalSpawner spawner{journal};
    Kestrix::CloudSave::FakeCloudSave cloudSave;
    JournalStats stats{journal};
    JournalAnimals animals{journal, 10};
    Kestrix::Testing::FakePlayerSessionData session;
    NoExperience experience;
    JournalWelcomeBack offlineCurrency{journal};
    Di::SignalBus signals;
    // The tween system needs the harness's runtime and the animation manager needs the tween
    // system, which fixes the order of these three.
    Engine::Testing::Harness harness;
    Tweens::TweenSystem tweens{harness.runtime()};
    Kestrix::Util::AnimationManager animations{tweens};
    Kestrix::Views::AudioClips* clips = nullptr;
    JournalTutorial tutorial{journal};
    // This pointer and the one below refer to components owned by their game object, so the
    // fixture does not delete them.
    Kestrix::Util::FirebaseServerSettings* settings = nullptr;
    Kestrix::Util::AsyncProcessor* processor = nullptr;
    std::unique_ptr<ZoomCameraToFitCommand> zoom;
    std::unique_ptr<OfflineBundles> bundles;
    // Declared last, so it is destroyed before the camera command and the bundles it refers to.
    std::unique_ptr<WorldLoader> loader;
};

TEST_F(WorldLoaderTest, StartsTheWorldInItsFixedOrder)
{
    // Only the address matters: it identifies the one owner of a running animation, which is the 1
    // in the expected warning.
    int owner = 0;
    animations.AddAnimation(&owner,
                            tweens.Fade(clips->Music->gameObject().AddComponent<Engine::UI::Image>(), 0, 1));
    // Drops whatever the set-up wrote, so the comparison starts with the loader's first entry.
    journal.clear();
    StartWorld();

    // Two bundles for 25 seconds away, after the tutorial check let them come.
    EXPECT_EQ(journal, (Journal{"CloudSave", "LoadFromData", "ThemeMusic", "WelcomeBack", "TutorialCheck", "OfflineBundles",
                                "SpawnTile", "SpawnTile", "SpawnTile", "CameraFit", "PlayerStats",
                                "EarnRates", "Validate World1", "GameStarted"}));
    EXPECT_EQ(animations.NumActiveObject(), 0) << "leftover tweens are cleared";
    EXPECT_THAT(harness.Messages(Engine::LogType::Warning),
                ::testing::Contains("Animation Count >0 after switch: 1"));
    EXPECT_EQ(saveManager.settings.StartingWorld, WorldId::World1)
        << "the current world becomes the starting world";
    EXPECT_TRUE(clips->Music->isPlaying());
    EXPECT_EQ(clips->Music->clip()->name(), "music_day");
    EXPECT_THAT(analytics.globalParameters, ElementsAre(Pair("World", "World1"), Pair("XPLevel", "1")));
    EXPECT_FALSE(loader->isChooserSceneLoading());
}

TEST_F(WorldLoaderTest, KeepsARecordedStartingWorldAndLeavesTheMusicOffWhenTheSettingsSaySo)
{
    // Differs from the current world, World1, so an overwrite would show.
    saveManager.settings.StartingWorld = WorldId::World2;
    saveManager.settings.MusicOn = false;
    StartWorld();
    EXPECT_EQ(saveManager.settings.StartingWorld, WorldId::World2);
    EXPECT_FALSE(clips->Music->isPlaying());
}

TEST_F(WorldLoaderTest, AppliesTheEarnRateModifiersByLevelAndReportsBadEntriesOncePerPass)
{
    // Arrives before the loader exists, so the values are used by the pass within start-up and not
    // by an update.
    UpdateRemoteSettings("AnimalEarnRateModifiers", "2,1.5");
    StartWorld();
    EXPECT_FLOAT_EQ(animals.GetAnimal(0).CurrencyModifier, 2.0f);
    EXPECT_FLOAT_EQ(animals.GetAnimal(1).CurrencyModifier, 1.5f);
    // The list has two entries for ten animals; indices 2 to 9 have none and fall back to 1.
    for (int level = 2; level < 10; ++level)
        EXPECT_FLOAT_EQ(animals.GetAnimal(level).CurrencyModifier, 1.0f) << level;
    auto errors = [&]
    {
        return std::count_if(analytics.events.begin(), analytics.events.end(),
                             [](const auto& e) { return e.name == "AnimalEarnRateModifiersParseError"; });
    };
    // Eight animals without an entry still make a single event.
    EXPECT_EQ(errors(), 1);

    // Every update of the remote settings applies them again.
    UpdateRemoteSettings("AnimalEarnRateModifiers", "3,x,,4,1,1,1,1,1,1");
    EXPECT_FLOAT_EQ(animals.GetAnimal(0).CurrencyModifier, 3.0f);
    EXPECT_FLOAT_EQ(animals.GetAnimal(1).CurrencyModifier, 1.0f) << "not a number";
    EXPECT_FLOAT_EQ(animals.GetAnimal(2).CurrencyModifier, 1.0f) << "empty";
    EXPECT_FLOAT_EQ(animals.GetAnimal(3).CurrencyModifier, 4.0f);
    // This list has ten entries, so only "x" and the empty one fail. Both fall into one pass,
    // which adds one event to the earlier one.
    EXPECT_EQ(errors(), 2);
}

TEST_F(WorldLoaderTest, ReturnsToTheWorldChooserOnceWhenTheRemoteSettingsDropTheCurrentWorld)
{
    StartWorld();
    journal.clear();
    // World1 is missing from the new list, which begins the return and drops the settings
    // connection. Should the load finish during the next update and lower the flag, the dropped
    // connection still prevents another load.
    UpdateRemoteSettings("AvailableWorlds", "World2,World3");
    // Once the return has begun, later updates start no second load.
    UpdateRemoteSettings("AvailableWorlds", "World3");
    // The flag falls after the banner signal has been fired, so waiting for it guarantees that the
    // last entry is already in the journal.
    ASSERT_TRUE(harness.StepUntil([&] { return !loader->isChooserSceneLoading(); }, 20));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "WorldChooser"), 1);
    EXPECT_EQ(harness.activeScene().name(), "WorldChooser");
    EXPECT_EQ(journal.back(), "HideBanner") << "the banner goes once the world chooser is loaded";
    EXPECT_THAT(harness.Messages(Engine::LogType::Log), ::testing::Contains("Loading world chooser scene"));
}

TEST_F(WorldLoaderTest, AWorldNoLongerOfferedWhenItOpensGoesBackAtOnceButStillStarts)
{
    // Changed before the loader is made, so the check at the head of Initialize is the one that
    // finds World1 missing.
    UpdateRemoteSettings("AvailableWorlds", "World2");
    StartWorld();
    // The load needs later frames to finish, and none has run since StartWorld, so the flag is
    // still up.
    EXPECT_TRUE(loader->isChooserSceneLoading());
    EXPECT_EQ(journal.back(), "GameStarted") << "every start-up step still runs";
    ASSERT_TRUE(harness.StepUntil([&] { return harness.activeScene().name() == "WorldChooser"; }, 20));
}

TEST_F(WorldLoaderTest, ADisposedLoaderHearsNoMoreSettingsUpdates)
{
    StartWorld();
    loader->Dispose();
    journal.clear();
    // A connected loader would answer this list with a return to the chooser.
    UpdateRemoteSettings("AvailableWorlds", "World2");
    EXPECT_FALSE(loader->isChooserSceneLoading());
    // The empty journal also rules out a modifier pass, which would have left "EarnRates".
    EXPECT_TRUE(journal.empty());
}

} // namespace
} // namespace Zoravel::Game
