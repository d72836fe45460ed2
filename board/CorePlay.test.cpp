#include "board/economy/ActiveBoosts.h"
#include "board/economy/CurrencyGranter.h"
#include "board/economy/CurrencyTracker.h"
#include "board/economy/ExperienceTracker.h"
#include "board/economy/IncrementalCurrencyEvent.h"
#include "board/grid/BoardFixture.test.h"
#include "board/grid/ZoomCameraToFitCommand.h"
#include "board/spawning/SpawningFixture.test.h"
#include "board/butterflies/ButterflyBonusData.h"
#include "board/grid/ITileClickHandler.h"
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

// The rule tables: the hearts per second of one animal of levels 1 to 12, and the experience
// points that leave levels 1 to 10.
constexpr float HeartsPerSecond[] = {1, 3, 9, 27, 81, 243, 608, 1519, 3797, 9492, 23730, 47461};
constexpr int PointsToLeave[] = {0, 37, 50, 74, 108, 153, 209, 276, 354, 442, 541};

// Experience for opening a bundle of the level, and for merging two animals of the level.
int BundlePoints(int level)
{
    return level <= 0 ? 0 : level * (level + 1) / 2;
}
int MergePoints(int level)
{
    return level + 1;
}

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
                std::vector<Kestrix::SaveData::IPlayerSettingsFix*>{}, runtime.scenes(),
                runtime.application());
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
            c.BindInterfacesAndSelfTo<ActiveBoosts>().AsSingle();
            c.Bind<IButterflyBonusData>().To<ButterflyBonusData>().AsSingle();
            c.Bind<Gifts::IGiftStrategySelector>().To<TestGiftRules>().AsSingle();
            c.BindPool<HeartParticles::Pool>()
                .WithFixedSize(HeartParticles::PoolSize)
                .FromComponentInNewPrefabResource(HeartParticles::TemplatePath)
                .UnderTransformGroup(HeartParticles::Group);
            c.BindInterfacesAndSelfTo<CurrencyGranter>().AsSingle().NonLazy();
            c.BindInterfacesAndSelfTo<CurrencyTracker>().AsSingle().NonLazy();
            c.BindInterfacesAndSelfTo<ExperienceTracker>().AsSingle().NonLazy();
            c.Bind<IncrementalCurrencyEvent>().AsSingle().NonLazy();
            c.BindInterfacesAndSelfTo<TileSpawner>().AsSingle();
            c.BindInterfacesAndSelfTo<ZoomCameraToFitCommand>().AsSingle().NonLazy();
        };
        return setup;
    }

    Kestrix::SaveData::IPlayerData& world() { return w.saves->PlayerData(); }
    Kestrix::SaveData::IPlayerSettings& settings() { return w.saves->Settings(); }
    IExperienceTracker& experience() { return w.container.Resolve<IExperienceTracker>(); }
    float Now() const { return w.harness->runtime().time().time(); }

    // The hearts the board earns in a second by the rules: every hatched animal and every wrapped
    // new animal at its level's rate; the top-level animals share one more rate per top-level merge.
    float RuledIncome()
    {
        const int top = w.animalSet->Size() - 1;
        int topLevelAnimals = 0;
        for (const auto& [index, ref] : w.board->Slots())
            topLevelAnimals += ref && ref->Type() == top ? 1 : 0;
        float income = 0.0f;
        for (const auto& [index, ref] : w.board->Slots())
        {
            if (!ref || (ref->GetContainerType() != ContainerType::None &&
                         ref->GetContainerType() != ContainerType::NewAnimal))
                continue;
            float rate = HeartsPerSecond[ref->Type()];
            if (ref->Type() == top && topLevelAnimals > 0)
                rate = rate * static_cast<float>(world().MaxLevelMerges + topLevelAnimals) /
                       static_cast<float>(topLevelAnimals);
            income += rate;
        }
        return income;
    }

    // One turn of a player: a tap on the spawner, a tap on every wrapped tile, and one merge.
    // Answers the experience the rules give for what the board shows the turn did.
    std::vector<int> PlayATurn()
    {
        std::vector<int> earned;
        w.finger->Tap(w.ScreenOf(button->transform().position()));
        struct Wrapped
        {
            int index;
            int level;
            ContainerType container;
        };
        std::vector<Wrapped> wrapped;
        std::map<int, std::vector<int>> byLevel;
        for (const auto& [index, ref] : w.board->Slots())
        {
            if (!ref || ref->IsRevealPending())
                continue;
            if (!ref->IsHatched())
                wrapped.push_back({index, ref->Type(), ref->GetContainerType()});
            else
                byLevel[ref->Type()].push_back(index);
        }
        for (const Wrapped& tile : wrapped)
        {
            w.Tap(tile.index);
            const bool bundle = tile.container == ContainerType::Egg || tile.container == ContainerType::Free;
            if (bundle && w.TileAt(tile.index).IsHatched() && BundlePoints(tile.level) > 0)
                earned.push_back(BundlePoints(tile.level));
        }
        for (const auto& [level, slots] : byLevel)
            if (slots.size() >= 2)
            {
                w.Drag(slots[0], slots[1]);
                if (w.board->Slots().count(slots[1]) != 0 && w.TileAt(slots[1]).Type() == level + 1)
                    earned.push_back(MergePoints(level));
                return earned;
            }
        w.harness->StepSeconds(0.3);
        return earned;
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

    // Every payment against the board's income by the rate table; the hearts so far by the
    // rules, by the exit time each payment stamped.
    std::map<Engine::DateTime, float> ruledByStamp;
    float ruled = 0.0f;
    std::vector<Engine::DateTime> stamps;
    Engine::ScopedConnection payments = p.w.container.Resolve<CurrencyGranter>().OnCoinRateUpdated().Add(
        [&](float amount)
        {
            const float income = p.RuledIncome();
            EXPECT_FLOAT_EQ(amount, income) << "payment " << stamps.size();
            ruled += income;
            stamps.push_back(p.world().LastExitTime);
            ruledByStamp[p.world().LastExitTime] = ruled;
        });
    int levelUps = 0;
    Engine::ScopedConnection levels = p.experience().OnLevelUp().Add([&](int) { ++levelUps; });

    // Every version of the world file the player's turns meet on disk.
    std::map<Engine::DateTime, PlayerData> written;
    std::vector<int> earned;
    const fs::path dataFile = p.folder / "data.json";
    const float start = p.Now();
    while (p.Now() - start < 600.0f)
    {
        for (int points : p.PlayATurn())
            earned.push_back(points);
        if (fs::exists(dataFile))
        {
            PlayerData onDisk = ReadRecord<PlayerData>(dataFile);
            written.emplace(onDisk.LastSaveTime, std::move(onDisk));
        }
    }

    // Hearts: what the rate table gives for the boards the payments met, mirrored under the world.
    EXPECT_GT(ruled, 1000.0f);
    EXPECT_FLOAT_EQ(p.world().CoinBalance, ruled);
    EXPECT_FLOAT_EQ(p.settings().CoinBalance.at(WorldId::World1), ruled);
    EXPECT_GE(stamps.size(), 590u);
    for (std::size_t i = 1; i < stamps.size(); ++i)
    {
        const double gap = (stamps[i] - stamps[i - 1]).TotalSeconds();
        ASSERT_GE(gap, 0.99) << "payment " << i;
        ASSERT_LE(gap, 1.05) << "payment " << i;
    }

    // Experience: what the turns earned by the award rules, through the level table, one level
    // at most per award.
    int level = 1;
    int points = 0;
    int replayedLevelUps = 0;
    for (int award : earned)
    {
        points += award;
        ASSERT_LT(level, static_cast<int>(std::size(PointsToLeave)));
        if (points >= PointsToLeave[level])
        {
            points -= PointsToLeave[level];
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
    // exit time of the payment just before and the hearts earned up to it.
    EXPECT_GE(written.size(), 30u);
    for (const auto& [savedAt, onDisk] : written)
    {
        if (savedAt < stamps.front())
            continue; // before the first payment the record still has the last session's time

        const double sinceStamp = (savedAt - onDisk.LastExitTime).TotalSeconds();
        EXPECT_GE(sinceStamp, 0.0);
        EXPECT_LE(sinceStamp, 1.05);
        const auto ruledThen = ruledByStamp.find(onDisk.LastExitTime);
        ASSERT_NE(ruledThen, ruledByStamp.end());
        EXPECT_FLOAT_EQ(onDisk.CoinBalance, ruledThen->second);
    }

    // Written now, both files hold the game as it stands.
    p.w.saves->ForceSave();
    const PlayerData data = ReadRecord<PlayerData>(dataFile);
    const PlayerSettings settings = ReadRecord<PlayerSettings>(p.folder / "settings.json");
    EXPECT_FLOAT_EQ(data.CoinBalance, ruled);
    EXPECT_EQ(data.ExperienceLevel, level);
    EXPECT_EQ(data.ExperiencePoints, points);
    EXPECT_EQ(data.Slots, p.world().Slots);
    EXPECT_EQ(data.LastExitTime, stamps.back());
    EXPECT_FLOAT_EQ(settings.CoinBalance.at(WorldId::World1), ruled);
    EXPECT_EQ(settings.ExperienceLevel.at(WorldId::World1), level);
    EXPECT_EQ(settings.MergePoints, p.world().MergeCount);
    EXPECT_TRUE(p.w.harness->Messages(Engine::LogType::Exception).empty());
}

// The forced write of a level-up inside a merge already holds the merged board: a quit right
// after it never leaves both animals to be merged again.
TEST(CorePlay, AMergeThatLevelsUpLeavesTheMergedBoardOnDisk)
{
    PlayedWorld p;
    p.world().Slots = {
        {0, {2, ContainerType::None}}, {1, {2, ContainerType::None}}, {2, {0, ContainerType::None}}};
    p.world().MaxUnlockLevel = 3;
    p.world().ExperiencePoints = PointsToLeave[1] - MergePoints(2);
    p.w.board->LoadFromData(p.world());
    p.w.container.Resolve<ZoomCameraToFitCommand>().Invoke(false);
    const int mergesBefore = p.world().MergeCount;

    p.w.Drag(0, 1);
    ASSERT_EQ(p.world().ExperienceLevel, 2);
    const PlayerData onDisk = ReadRecord<PlayerData>(p.folder / "data.json");
    EXPECT_EQ(onDisk.ExperienceLevel, 2);
    EXPECT_EQ(onDisk.ExperiencePoints, 0);
    const std::map<int, SaveData::TileData> merged = {{1, {3, ContainerType::None}},
                                                      {2, {0, ContainerType::None}}};
    EXPECT_EQ(onDisk.Slots, merged);
    EXPECT_EQ(onDisk.MergeCount, mergesBefore); // counted after the award, as the merge steps go
    EXPECT_EQ(p.world().Slots, merged);
}

} // namespace
} // namespace Zoravel::Game::Tests
