/*
 * Measures two costs of the accessory system against a 60 Hz frame: the unlock check, over the
 * shipped data and over a generated set, and a refresh of the browser list. A fixture builds the
 * real inventory on recording and fake services, with a save record filled in by hand. Each
 * benchmark first makes one untimed call, so one-off unlocks and cell creation stay outside the
 * loop, then reports its time as a share of the frame. The list benchmark also needs a harness
 * scene and a pooled cell template before the view can be constructed.
 */
#include "board/celebrations/RecordingCelebrations.test.h"
#include "board/grid/BoardSignals.h"
#include "core/data/GameData.h"
#include "core/data/worlds/AnimalSet.h"
#include "core/data/worlds/WorldSet.h"
#include "core/save/NotificationsData.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "core/testing/FakePlayerSessionData.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/json/Serializer.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "progression/accessories/AccessoryBrowserItemView.h"
#include "progression/accessories/AccessoryBrowserView.h"
#include "progression/accessories/AccessoryInventory.h"
#include "progression/requirements/RequirementProcessors.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace
{

using namespace Zoravel;
using Data::AccessoryId;

// One second in microseconds over 60 frames, about 16,667; a run of 500 microseconds is then a
// share of 0.03.
constexpr double FrameBudgetUs = 1'000'000.0 / 60.0;
// Ids are made by casting 0 to 728 to the enum, so this has to follow the enum for the generated
// set to hold each id once.
constexpr int AccessoryIdCount = 729;

// Throws when the text does not parse, so that no timing is reported for data that was never
// loaded.
Data::GameData ShippedGameData()
{
    std::ifstream in(std::string(KX_ASSETS_DIR) + "/StreamingAssets/AssetBundles/main/GameData.json");
    std::stringstream text;
    text << in.rdbuf();
    auto read = Json::Read<Data::GameData>(text.str());
    if (!read.value)
        throw std::runtime_error("the shipped game data does not read: " + read.error);
    return std::move(*read.value);
}

// Every accessory id once, cycling through the requirement types that have a processor, none of
// them met yet, so that every check judges every accessory.
Data::GameData EveryAccessory()
{
    Data::GameData data;
    // The five entries match the modulus in the loop: id 7 gives 7 % 5 = 2 and so PrestigeLevel. A
    // type added here is not used until that modulus grows with it.
    const Data::RequirementType types[] = {Data::RequirementType::AnimalLevel, Data::RequirementType::XpLevel,
                                           Data::RequirementType::PrestigeLevel, Data::RequirementType::PurchaseUnlock,
                                           Data::RequirementType::WorldUnlock};
    for (int id = 0; id < AccessoryIdCount; ++id)
    {
        Data::AccessoryData accessory;
        accessory.Id = static_cast<AccessoryId>(id);
        accessory.Sprite = "acc";
        // This shares its modulus with the requirement, so the skins are exactly the accessories
        // with an AnimalLevel requirement: 146 of the 729 ids, the other 583 being hats.
        accessory.AccessoryType = id % 5 == 0 ? Data::AccessoryType::Skin : Data::AccessoryType::Hat;
        accessory.SkinWorld = Game::WorldId::None;
        accessory.UnlockRequirement.RequirementType = types[id % 5];
        // Level and worlds are filled in for all five types alike, which saves a case for each
        // type.
        accessory.UnlockRequirement.Level = 99;
        accessory.UnlockRequirement.WorldsUnlocked.WorldIds = {Game::WorldId::World4};
        // Even ids cost gems and odd ids hearts, from 0 to 39: id 47 costs 7 hearts, and id 80
        // costs 0 gems.
        accessory.UnlockCost = {id % 2 == 0 ? Kestrix::Data::CurrencyType::Gems : Kestrix::Data::CurrencyType::Hearts,
                                static_cast<float>(id % 40)};
        data.Accessories.push_back(accessory);
    }
    return data;
}

// Declares the signals in its constructor, so that a member placed after a Bus can resolve the
// signal bus with the declarations already made.
struct Bus
{
    Bus()
    {
        container.InstallSignalBus();
        Game::DeclareBoardSignals(container);
        Game::DeclareProjectBoardSignals(container);
    }
    Di::Container container;
};

// The world scene's inventory over a record that owns every tenth accessory and wears a few.
struct Inventory
{
    // The members are made before this body runs, so the inventory is constructed with the game
    // data in place but before the world, the owned and the worn accessories are written to the
    // record.
    explicit Inventory(Data::GameData data) : gameData(std::move(data))
    {
        saves.settings.SetCurrentWorld(Game::WorldId::World1);
        // With the generated set this marks ids 0, 10, up to 720 as owned, 73 in all; the shipped
        // data yields whichever of its ids divide by ten.
        for (const Data::AccessoryData& accessory : gameData.Accessories)
            if (static_cast<int>(accessory.Id) % 10 == 0)
                saves.settings.AccessoryInventory[accessory.Id] = 1;
        // The worn ids are 0, 10, up to 70, which the loop above marks as owned when the data
        // lists them. They are stored under World2 while the current world is World1.
        for (int index = 0; index < 8; ++index)
            saves.settings.AccessoriesActive[{Game::WorldId::World2, index}] = static_cast<AccessoryId>(index * 10);
    }
    // The pointers lead to members of this object, so the list is valid for as long as the object
    // lives and stays in place. It is also called while `inventory` is being initialised, which
    // works because the six processors are declared before it.
    std::vector<Requirements::RequirementProcessor*> processors()
    {
        return {&animal, &none, &prestige, &purchase, &world, &xp};
    }

    // Declaration order is construction order here: the processors take `saves` and `texts`, and
    // the inventory takes nearly everything above it. Moving a member below one that uses it would
    // hand over an object that does not exist yet.
    Bus bus;
    Kestrix::Testing::RecordingSaveManager saves;
    Kestrix::Localization::Tests::FakeTextProvider texts;
    Requirements::AnimalLevelRequirement animal{saves, texts};
    Requirements::XpLevelRequirement xp{saves, texts};
    Requirements::PrestigeLevelRequirement prestige{saves, texts};
    Requirements::PurchaseRequirementProcessor purchase{saves, texts};
    Requirements::WorldUnlockRequirement world{saves, texts};
    Requirements::NoRequirementProcessor none{saves, texts};
    Data::GameData gameData;
    Data::WorldSet worlds;
    Kestrix::Analytics::FakeAnalyticsProvider analytics;
    Commands::Tests::RecordingCelebrations celebrations;
    Kestrix::Data::NotificationsData notifications{saves};
    Kestrix::Testing::FakePlayerSessionData session;
    Accessories::AccessoryInventory inventory{saves,         processors(), gameData, analytics,
                                              celebrations,  texts,        notifications,
                                              session,       bus.container.Resolve<Di::SignalBus>(), worlds};
};

// The share of the 16.7 ms frame budget that one run takes, next to the time.
void ReportFrameShare(benchmark::State& state, std::chrono::steady_clock::duration elapsed)
{
    const double microseconds = std::chrono::duration<double, std::micro>(elapsed).count();
    // The counter flag divides by the iteration count: 1,000 runs in 50,000 microseconds are 3
    // frames' worth in total and are reported as 0.003.
    state.counters["frame_share"] = benchmark::Counter(microseconds / FrameBudgetUs, benchmark::Counter::kAvgIterations);
}

// Takes the data by value and moves it into the fixture, so loading or generating it is finished
// before the clock starts.
void RunUnlockCheck(benchmark::State& state, Data::GameData data)
{
    Inventory inventory(std::move(data));
    inventory.inventory.CheckForUnlocks(); // whatever unlocks at all does so once
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        inventory.inventory.CheckForUnlocks();
    ReportFrameShare(state, std::chrono::steady_clock::now() - start);
    state.counters["accessories"] = static_cast<double>(inventory.gameData.Accessories.size());
}

// The check that runs at every processed save of the world record, about once a second.
void BM_AccessoryUnlockCheckShippedData(benchmark::State& state)
{
    RunUnlockCheck(state, ShippedGameData());
}
BENCHMARK(BM_AccessoryUnlockCheckShippedData)->Unit(benchmark::kMicrosecond);

void BM_AccessoryUnlockCheckEveryId(benchmark::State& state)
{
    RunUnlockCheck(state, EveryAccessory());
}
BENCHMARK(BM_AccessoryUnlockCheckEveryId)->Unit(benchmark::kMicrosecond);

// One refresh of the journal's accessory list with every accessory id listed, its cells pooled.
void BM_AccessoryListRefreshEveryId(benchmark::State& state)
{
    Engine::Testing::Harness harness;
    harness.RegisterScene("Run", 0, [](Engine::Scene&) {});
    harness.LoadScene("Run");
    // Builds the cell in code in place of a prefab and wires by hand the parts the view refers to.
    // It is registered before the pool is bound to the same path, so the path can be resolved when
    // cells are made.
    harness.runtime().resources().RegisterTemplate(
        Views::AccessoryBrowserItemView::TemplatePath,
        [](Engine::GameObject& root)
        {
            auto& cell = root.AddComponent<Views::AccessoryBrowserItemView>();
            cell.PreviewButton = root.AddComponent<Engine::UI::Button>();
            cell.Background = root.AddComponent<Engine::UI::Image>();
            cell.HatImage = root.CreateChild("Hat").AddComponent<Engine::UI::Image>();
            cell.ShadowImage = root.CreateChild("Shadow").AddComponent<Engine::UI::Image>();
            cell.CountBG = root.CreateChild("CountBG").AddComponent<Engine::UI::Image>();
            cell.CountLabel = root.CreateChild("Count").AddComponent<Engine::UI::Text>();
            cell.LockImage = root.CreateChild("Lock");
        });
    Di::Container cells;
    cells.AttachScene(harness.runtime(), &harness.activeScene());
    cells.BindPool<Views::AccessoryBrowserItemView::Pool>().FromComponentInNewPrefabResource(
        Views::AccessoryBrowserItemView::TemplatePath);
    cells.Start();

    Inventory inventory(EveryAccessory());
    Data::AnimalSet animals;
    // Gives the view forty animals, levels 1 to 40 without gaps.
    for (int level = 1; level <= 40; ++level)
    {
        Data::AnimalData animal;
        animal.Level = level;
        animals.Animals.push_back(animal);
    }
    Engine::GameObject& object = harness.activeScene().CreateGameObject("AccessoryBrowser");
    auto& list = object.AddComponent<Views::AccessoryBrowserView>();
    list.AccessoryToggle = object.CreateChild("AccessoryToggle").AddComponent<Engine::UI::Toggle>();
    list.CostumeToggle = object.CreateChild("CostumeToggle").AddComponent<Engine::UI::Toggle>();
    // Both toggles are set before the view is constructed, and silently, so that no change
    // notification reaches a view without its dependencies.
    list.AccessoryToggle->SetIsOnWithoutNotify(true);
    list.CostumeToggle->SetIsOnWithoutNotify(true);
    list.ScrollviewContent = object.CreateChild("Content").transform();
    // The pool is resolved from a container that has been started, and the signal bus is the one
    // the inventory itself uses.
    list.Construct({inventory.saves, inventory.gameData, cells.Resolve<Views::AccessoryBrowserItemView::Pool>(),
                    inventory.inventory, inventory.processors(), inventory.bus.container.Resolve<Di::SignalBus>(),
                    animals});
    harness.Step();
    list.Refresh(); // makes the cells once
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        list.Refresh();
    ReportFrameShare(state, std::chrono::steady_clock::now() - start);
    // Shows how many cells the list held at the end, so a list that came out short can be told
    // from a fast one.
    state.counters["cells"] = static_cast<double>(list.items().size());
    // The container is attached to the harness scene, so it is disposed of while the harness still
    // stands.
    cells.Dispose();
}
BENCHMARK(BM_AccessoryListRefreshEveryId)->Unit(benchmark::kMicrosecond);

} // namespace
