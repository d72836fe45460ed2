#include "app/HeadlessGame.test.h"
#include "board/grid/AnimalTile.h"
#include "core/save/ISaveManager.h"
#include "core/save/PlayerData.h"
#include "core/save/PlayerSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "progression/worldunlock/ActiveWorldUnlockStrategy.h"
#include "progression/worldunlock/IWorldUnlockStrategy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace Zoravel::App
{
namespace
{

using Game::WorldId;
using Parameters = std::vector<std::pair<std::string, std::string>>;

// The game's analytics events of one name, with their parameters in the order sent.
std::vector<Parameters> Events(const Testing::HeadlessGame& game, const std::string& name)
{
    std::vector<Parameters> events;
    std::ifstream in(game.folder.path() / "services" / "analytics" / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
    {
        const auto json = nlohmann::json::parse(line, nullptr, false);
        if (!json.is_object() || json.value("event", "") != name)
            continue;
        Parameters parameters;
        for (const auto& pair : json["parameters"])
            parameters.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
        events.push_back(std::move(parameters));
    }
    return events;
}

// The unlock event's own parameters, in their order, without the global ones.
Parameters UnlockParameters(const Parameters& sent)
{
    static const char* const names[] = {"GameTimeSec", "TarnwickTimeSec", "MergePoints",
                                        "WorldId",     "Reason",          "WorldUnlockStrategy"};
    Parameters own;
    for (const auto& parameter : sent)
        if (std::find_if(std::begin(names), std::end(names),
                         [&](const char* n) { return parameter.first == n; }) != std::end(names))
            own.push_back(parameter);
    return own;
}

std::string Value(const Parameters& parameters, const std::string& name)
{
    for (const auto& [key, value] : parameters)
        if (key == name)
            return value;
    return "(none)";
}

// Every line of the game's log, beside the errors the game keeps.
class LogLines
{
public:
    explicit LogLines(Testing::HeadlessGame& game)
        : connection_(game.game->runtime().logger().messageReceived().Add(
              [this](const std::string& condition, const std::string&, Engine::LogType)
              { lines.push_back(condition); }))
    {
    }
    bool Holds(const std::string& text) const
    {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    std::vector<std::string> lines;

private:
    Engine::ScopedConnection connection_;
};

// Two hatched animals of one level standing in their slots, or none.
std::optional<std::pair<Game::AnimalTile*, Game::AnimalTile*>> Pair(Testing::HeadlessGame& game)
{
    std::map<int, Game::AnimalTile*> byLevel;
    for (Game::AnimalTile* tile :
         game.game->runtime().scenes().activeScene().FindComponents<Game::AnimalTile>())
        if (tile->IsHatched() && !tile->IsRevealPending() && tile->CurrentSlotIndex >= 0)
        {
            if (auto found = byLevel.find(tile->Type()); found != byLevel.end())
                return std::make_pair(found->second, tile);
            byLevel[tile->Type()] = tile;
        }
    return std::nullopt;
}

// A finger drags one animal onto the other through the event system, a frame per step.
void DragOnto(Testing::HeadlessGame& game, const Game::AnimalTile& from, const Game::AnimalTile& to)
{
    Engine::EventSystem& events = game.game->events();
    const auto start = events.ScreenPointOf(from.gameObject());
    const auto end = events.ScreenPointOf(to.gameObject());
    ASSERT_TRUE(start && end) << "both animals are on the screen";
    events.PointerDown(0, *start);
    game.Step();
    for (int i = 1; i <= 12; ++i)
    {
        events.PointerMove(0, *start + (*end - *start) * (static_cast<float>(i) / 12.0f));
        game.Step();
    }
    events.PointerUp(0, *end);
    game.Step();
}

// Rewrites the remote values file and resumes the app, which fetches and activates them.
void ServeRemoteValues(Testing::HeadlessGame& game, const std::map<std::string, std::string>& values)
{
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, text] : values)
        json[key] = text;
    std::ofstream(game.folder.path() / "remote.json", std::ios::trunc) << json.dump();
    game.game->runtime().SetPaused(true);
    game.Step();
    game.game->runtime().SetPaused(false);
}

// The rules: the starting world unlocks as such, silently; the night world needs nothing to start
// counting, so it counts from the first run's 0 merge points and unlocks once the remote table
// asks 5 of it and 5 merges are made; an unlock gives the world level 1, animal index 0 and no
// hearts, ends its count and is written at once; the rule chosen on the first run stays.
TEST(WorldUnlockPlay, TheStartingWorldThenFiveMergesUnlockTheNightWorldForGood)
{
    Testing::HeadlessGame game;
    game.keepLog = true;

    // A first run, on the built-in remote values: the day world is the starting world.
    game.Start();
    {
        LogLines log(game);
        ASSERT_TRUE(game.StepUntilScene("Main", 1200));
        game.Step(30);
        auto& settings = game.SceneContainer()->Resolve<Kestrix::SaveData::ISaveManager>().Settings();
        EXPECT_EQ(settings.UnlockedWorlds, std::vector<WorldId>{WorldId::World1});
        EXPECT_EQ(settings.WorldUnlockStrategy, WorldUnlock::WorldUnlockStrategyType::MergePoint);
        EXPECT_EQ(settings.MergePointSnapShots.count(WorldId::World2), 1u)
            << "the night world counts from the start";
        EXPECT_FALSE(log.Holds("new-world celebration")) << "the starting world unlocks silently";
    }
    const std::vector<Parameters> first = Events(game, "WorldUnlocked");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(UnlockParameters(first[0]), (Parameters{{"GameTimeSec", Value(first[0], "GameTimeSec")},
                                                      {"TarnwickTimeSec", Value(first[0], "TarnwickTimeSec")},
                                                      {"MergePoints", "0"},
                                                      {"WorldId", "World1"},
                                                      {"Reason", "StartingWorld"},
                                                      {"WorldUnlockStrategy", "MergePoint"}}));
    game.Stop();

    // The tutorial done and, on the six platforms of the first level, four animals of the first
    // level and two of the second: whatever their order, they make exactly five merges.
    game.SavePastTutorial(
        [](Kestrix::SaveData::PlayerData& data, Kestrix::SaveData::PlayerSettings&)
        {
            data.MaxUnlockLevel = 5;
            data.Slots.clear();
            for (int slot = 0; slot < 6; ++slot)
                data.Slots[slot] = {slot < 4 ? 0 : 1, Game::ContainerType::None};
        });

    // The remote table asks 5 merge points of the night world; five merges unlock it.
    game.remoteValues = {{"WorldMergePointsRequired", "1:5"}};
    game.errors.clear();
    game.Start();
    ASSERT_TRUE(game.StepUntilScene("Main", 1200));
    Di::Container& world = *game.SceneContainer();
    auto& saves = world.Resolve<Kestrix::SaveData::ISaveManager>();
    game.Step(60);
    // The time away earned hearts: the welcome back greets the player, who closes it.
    const Engine::GameObject* close =
        game.game->runtime().scenes().activeScene().Find("CameraCanvas/WelcomeBackView/Panel/CloseButton");
    if (close != nullptr && close->activeInHierarchy())
        game.Tap(*close);
    ASSERT_EQ(saves.Settings().MergePoints, 0);
    for (int merge = 1; merge <= 5; ++merge)
    {
        SCOPED_TRACE(merge);
        const auto pair = Pair(game);
        ASSERT_TRUE(pair);
        DragOnto(game, *pair->second, *pair->first);
        ASSERT_TRUE(game.StepUntil([&] { return saves.Settings().MergePoints == merge; }, 30))
            << "merge points " << saves.Settings().MergePoints << ", levels " << pair->first->Type() << " "
            << pair->second->Type() << ", slots " << pair->first->CurrentSlotIndex << " "
            << pair->second->CurrentSlotIndex << ", errors " << ::testing::PrintToString(game.errors);
        if (merge < 5)
        {
            game.Step(70);
            EXPECT_EQ(saves.Settings().UnlockedWorlds.size(), 1u) << "not before the fifth merge point";
        }
    }
    const auto unlocked = [&]
    {
        const auto& worlds = saves.Settings().UnlockedWorlds;
        return std::find(worlds.begin(), worlds.end(), WorldId::World2) != worlds.end();
    };
    EXPECT_TRUE(game.StepUntil(unlocked, 60)) << "within a second of the fifth merge";
    game.Step(30); // the writer reports

    // After the world chooser's and the world's scene loads, one table hears each update.
    game.errors.clear();
    ServeRemoteValues(game, {{"WorldMergePointsRequired", "oops"}});
    ASSERT_TRUE(game.StepUntil([&] { return !game.errors.empty(); }, 300));
    game.Step(10);
    EXPECT_EQ(std::count(game.errors.begin(), game.errors.end(), "Could not parse world id oops"), 1);
    game.Stop();

    const auto settings = game.ReadSave<Kestrix::SaveData::PlayerSettings>("settings.json");
    EXPECT_EQ(settings.UnlockedWorlds, (std::vector<WorldId>{WorldId::World1, WorldId::World2}));
    EXPECT_EQ(settings.ExperienceLevel.at(WorldId::World2), 1);
    EXPECT_EQ(settings.MaxUnlockLevel.at(WorldId::World2), 0);
    EXPECT_EQ(settings.CoinBalance.at(WorldId::World2), 0.0f);
    EXPECT_EQ(settings.MergePointSnapShots.count(WorldId::World2), 0u);
    const std::vector<Parameters> unlocks = Events(game, "WorldUnlocked");
    ASSERT_EQ(unlocks.size(), 2u);
    EXPECT_EQ(Value(unlocks[1], "WorldId"), "World2");
    EXPECT_EQ(Value(unlocks[1], "Reason"), "MergePoints");
    EXPECT_EQ(Value(unlocks[1], "MergePoints"), "5");
    EXPECT_EQ(Value(unlocks[1], "WorldUnlockStrategy"), "MergePoint");

    // A later run keeps both worlds and the rule, whatever the remote settings say now.
    game.remoteValues = {{"WorldUnlockStrategyType", "ExperienceLevel"}};
    game.Start();
    ASSERT_TRUE(game.StepUntilScene("Main", 1200));
    game.Step(120);
    Di::Container& again = *game.SceneContainer();
    const auto& later = again.Resolve<Kestrix::SaveData::ISaveManager>().Settings();
    EXPECT_EQ(later.UnlockedWorlds, (std::vector<WorldId>{WorldId::World1, WorldId::World2}));
    EXPECT_EQ(later.WorldUnlockStrategy, WorldUnlock::WorldUnlockStrategyType::MergePoint);
    const WorldUnlock::IWorldUnlockStrategy* rule =
        again.Resolve<WorldUnlock::ActiveWorldUnlockStrategy>().Get();
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->UnlockType(), WorldUnlock::WorldUnlockStrategyType::MergePoint);
    EXPECT_EQ(Events(game, "WorldUnlocked").size(), 2u);
}

} // namespace
} // namespace Zoravel::App
