#include "board/economy/CurrencyGranter.h"
#include "board/economy/CurrencyTracker.h"
#include "board/economy/ExperienceTracker.h"
#include "board/economy/IncrementalCurrencyEvent.h"
#include "board/grid/BoardFixture.test.h"
#include "board/grid/ZoomCameraToFitCommand.h"
#include "board/spawning/SpawningFixture.test.h"
#include "board/standins/BoardStandIns.h"
#include "core/save/FileIO.h"
#include "core/save/SaveManager.h"
#include "core/save/SavePath.h"
#include "core/save/SaveTestSupport.test.h"
#include "core/util/errors/ErrorEvents.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "platform/json/Serializer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace Zoravel::Game::Tests
{
namespace
{

namespace fs = std::filesystem;
using Kestrix::SaveData::PlayerData;
using Kestrix::SaveData::PlayerSettings;

// Passes every call on to the real experience and notes each award, so the test can replay them
// through the level rule on its own.
class CountingExperience final : public IExperienceTracker
{
public:
    explicit CountingExperience(ExperienceTracker& real) : real_(real) {}
    std::vector<int> awards;

    int CurrentLevel() const override { return real_.CurrentLevel(); }
    int ExperiencePoints() const override { return real_.ExperiencePoints(); }
    int ExtendedLevel() const override { return real_.ExtendedLevel(); }
    bool ExtendedLevelsAvailable() const override { return real_.ExtendedLevelsAvailable(); }
    int GetXpForNextLevel(int level) const override { return real_.GetXpForNextLevel(level); }
    void AddExperiencePoints(int points) override
    {
        awards.push_back(points);
        real_.AddExperiencePoints(points);
    }
    void AddFreePlatform() override { real_.AddFreePlatform(); }
    Engine::Sink<int> OnLevelUp() override { return real_.OnLevelUp(); }
    Engine::Sink<int, int> OnExperiencePointsAdded() override { return real_.OnExperiencePointsAdded(); }
    Engine::Sink<int, int> OnFreePlatformAdded() override { return real_.OnFreePlatformAdded(); }
    Engine::Sink<> OnUpdatePlatforms() override { return real_.OnUpdatePlatforms(); }

private:
    ExperienceTracker& real_;
};

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

template <class Record>
Record ReadRecord(const fs::path& path)
{
    auto read = Json::Read<Record>(ReadFile(path));
    if (!read.value)
        throw std::runtime_error(path.string() + ": " + read.error);
    return std::move(*read.value);
}

// The day world as it ships, with the whole core loop over the save files: the wallet, the heart
// income, the experience, the spawner and its button, the slots and the camera fit.
struct PlayedWorld
{
    PlayedWorld() : w(Setup()) {}
    ~PlayedWorld() { Kestrix::SaveData::SavePath::Reset(); }

    BoardSetup Setup()
    {
        Kestrix::SaveData::SavePath::Reset();
        BoardSetup setup = DayWorld();
        setup.engineClock = true;
        setup.wallClock = Engine::DateTime(2024, 9, 1, 18, 0, 0, Engine::DateTimeKind::Local);
        setup.makeSaveManager = [this](Engine::Runtime& runtime)
        {
            folder = Kestrix::SaveData::SavePath::Get();
            return std::make_unique<Kestrix::SaveData::SaveManager>(
                handler, files, std::vector<Kestrix::SaveData::IPlayerDataFix*>{}, errors,
                std::vector<Kestrix::SaveData::IPlayerSettingsFix*>{}, runtime.scenes());
        };
        setup.scene = [this](Engine::Scene& scene)
        {
            Engine::GameObject& root = scene.CreateGameObject("TileSpawner");
            root.transform().SetPosition({0.0f, -300.0f, 0.0f});
            root.AddComponent<Engine::BoxCollider2D>().SetSize({120.0f, 120.0f});
            button = &root.AddComponent<TileSpawnProgress>();
        };
        setup.bindLoop = [this](BoardWorld& w, Di::Container& c)
        {
            w.harness->runtime().resources().RegisterTemplate(HeartParticles::TemplatePath,
                                                              &HeartParticles::BuildTemplate);
            c.Bind<Kestrix::Util::NumberFormatter>().FromInstance(formatter);
            c.Bind<IActiveBoosts>().To<StandIns::ActiveBoostsStandIn>().AsSingle();
            c.Bind<IButterflyBonusData>().To<StandIns::ButterflyBonusDataStandIn>().AsSingle();
            c.Bind<Gifts::IGiftStrategySelector>().To<StandIns::GiftStrategySelectorStandIn>().AsSingle();
            c.BindPool<HeartParticles::Pool>()
                .WithFixedSize(HeartParticles::PoolSize)
                .FromComponentInNewPrefabResource(HeartParticles::TemplatePath)
                .UnderTransformGroup(HeartParticles::Group);
            c.BindInterfacesAndSelfTo<CurrencyGranter>().AsSingle().NonLazy();
            c.BindInterfacesAndSelfTo<CurrencyTracker>().AsSingle().NonLazy();
            c.Bind<ExperienceTracker, Di::IInitializable>().To<ExperienceTracker>().AsSingle().NonLazy();
            c.Bind<IExperienceTracker>()
                .FromMethod([&c]
                            { return std::make_unique<CountingExperience>(c.Resolve<ExperienceTracker>()); })
                .AsSingle();
            c.Bind<IncrementalCurrencyEvent>().AsSingle().NonLazy();
            c.BindInterfacesAndSelfTo<TileSpawner>().AsSingle();
            c.BindInterfacesAndSelfTo<ZoomCameraToFitCommand>().AsSingle().NonLazy();
        };
        return setup;
    }

    Kestrix::SaveData::IPlayerData& world() { return w.saves->PlayerData(); }
    Kestrix::SaveData::IPlayerSettings& settings() { return w.saves->Settings(); }
    CountingExperience& experience()
    {
        return static_cast<CountingExperience&>(w.container.Resolve<IExperienceTracker>());
    }
    float Now() const { return w.harness->runtime().time().time(); }

    // One turn of a player: a tap on the spawner, a tap on every wrapped tile, and one merge.
    void PlayATurn()
    {
        w.finger->Tap(w.ScreenOf(button->transform().position()));
        std::vector<int> wrapped;
        std::map<int, std::vector<int>> byLevel;
        for (const auto& [index, ref] : w.board->Slots())
        {
            if (!ref || ref->IsRevealPending())
                continue;
            if (!ref->IsHatched())
                wrapped.push_back(index);
            else
                byLevel[ref->Type()].push_back(index);
        }
        for (int index : wrapped)
            w.Tap(index);
        for (const auto& [level, slots] : byLevel)
            if (slots.size() >= 2)
            {
                w.Drag(slots[0], slots[1]);
                return;
            }
        w.harness->StepSeconds(0.3);
    }

    Kestrix::SaveData::Tests::RecordingExceptionHandler handler;
    Kestrix::Util::FileIO files;
    Kestrix::Util::ErrorEvents errors;
    Kestrix::Localization::Tests::FakeTextProvider texts;
    Kestrix::Util::NumberFormatter formatter{texts};
    fs::path folder;
    TileSpawnProgress* button = nullptr;
    BoardWorld w;
};

TEST(CorePlay, TenMinutesOfTapsMergesAndIncomeLeaveHeartsExperienceAndFilesAsTheRulesSay)
{
    PlayedWorld p;
    p.w.board->LoadFromData(p.world());
    p.w.container.Resolve<ZoomCameraToFitCommand>().Invoke(false);

    // Every payment: the hearts paid so far, by the exit time it stamped.
    std::map<Engine::DateTime, float> paidByStamp;
    float paid = 0.0f;
    std::vector<Engine::DateTime> stamps;
    Engine::ScopedConnection payments = p.w.container.Resolve<CurrencyGranter>().OnCoinRateUpdated().Add(
        [&](float amount)
        {
            paid += amount;
            stamps.push_back(p.world().LastExitTime);
            paidByStamp[p.world().LastExitTime] = paid;
        });
    int levelUps = 0;
    Engine::ScopedConnection levels = p.experience().OnLevelUp().Add([&](int) { ++levelUps; });

    // Every version of the world file the player's turns meet on disk.
    std::map<Engine::DateTime, PlayerData> written;
    const fs::path dataFile = p.folder / "data.json";
    const float start = p.Now();
    while (p.Now() - start < 600.0f)
    {
        p.PlayATurn();
        if (fs::exists(dataFile))
        {
            PlayerData onDisk = ReadRecord<PlayerData>(dataFile);
            written.emplace(onDisk.LastSaveTime, std::move(onDisk));
        }
    }

    // Hearts: exactly what the payments paid, mirrored under the world.
    EXPECT_GT(paid, 1000.0f);
    EXPECT_EQ(p.world().CoinBalance, paid);
    EXPECT_EQ(p.settings().CoinBalance.at(WorldId::World1), paid);
    EXPECT_GE(stamps.size(), 590u);
    for (std::size_t i = 1; i < stamps.size(); ++i)
    {
        const double gap = (stamps[i] - stamps[i - 1]).TotalSeconds();
        ASSERT_GE(gap, 0.99) << "payment " << i;
        ASSERT_LE(gap, 1.05) << "payment " << i;
    }

    // Experience: the awards replayed through the rule, one level at most per award.
    int level = 1;
    int points = 0;
    int replayedLevelUps = 0;
    for (int award : p.experience().awards)
    {
        points += award;
        const int need = ExperienceTracker::XpForNextLevel(level);
        if (points >= need)
        {
            points -= need;
            ++level;
            ++replayedLevelUps;
        }
    }
    EXPECT_GE(level, 3);
    EXPECT_EQ(p.world().ExperienceLevel, level);
    EXPECT_EQ(p.world().ExperiencePoints, points);
    EXPECT_EQ(levelUps, replayedLevelUps);
    EXPECT_EQ(p.settings().ExperienceLevel.at(WorldId::World1), level);
    EXPECT_EQ(p.settings().MergePoints, p.world().MergeCount);
    EXPECT_GT(p.world().MergeCount, 50);
    // The level's platforms are the seats.
    int open = 0;
    for (const auto& slot : p.w.board->SnapPositions())
        open += slot->GetComponent<SnapPoint>()->ActivateAtLevel <= level ? 1 : 0;
    EXPECT_EQ(p.w.board->PositionsAvailable(), open);

    // The world file: written about every 15 seconds and at every level-up, each time with the
    // exit time of the payment just before and the hearts paid up to it.
    EXPECT_GE(written.size(), 30u);
    for (const auto& [savedAt, onDisk] : written)
    {
        if (savedAt < stamps.front())
            continue; // before the first payment the record still has the last session's time

        const double sinceStamp = (savedAt - onDisk.LastExitTime).TotalSeconds();
        EXPECT_GE(sinceStamp, 0.0);
        EXPECT_LE(sinceStamp, 1.05);
        const auto paidThen = paidByStamp.find(onDisk.LastExitTime);
        ASSERT_NE(paidThen, paidByStamp.end());
        EXPECT_EQ(onDisk.CoinBalance, paidThen->second);
    }

    // Written now, both files hold the game as it stands.
    p.w.saves->ForceSave();
    const PlayerData data = ReadRecord<PlayerData>(dataFile);
    const PlayerSettings settings = ReadRecord<PlayerSettings>(p.folder / "settings.json");
    EXPECT_EQ(data.CoinBalance, paid);
    EXPECT_EQ(data.ExperienceLevel, level);
    EXPECT_EQ(data.ExperiencePoints, points);
    EXPECT_EQ(data.Slots, p.world().Slots);
    EXPECT_EQ(data.LastExitTime, stamps.back());
    EXPECT_EQ(settings.CoinBalance.at(WorldId::World1), paid);
    EXPECT_EQ(settings.ExperienceLevel.at(WorldId::World1), level);
    EXPECT_EQ(settings.MergePoints, p.world().MergeCount);
    EXPECT_TRUE(p.w.harness->Messages(Engine::LogType::Exception).empty());
}

} // namespace
} // namespace Zoravel::Game::Tests
