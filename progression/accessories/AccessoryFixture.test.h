#pragma once

#include "board/achievements/AchievementSignals.h"
#include "board/celebrations/RecordingCelebrations.test.h"
#include "board/grid/BoardSignals.h"
#include "core/data/AccessoryData.h"
#include "core/data/GameData.h"
#include "core/data/worlds/WorldSet.h"
#include "core/save/NotificationsData.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "core/testing/FakePlayerSessionData.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/testing/SignalProbe.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "progression/accessories/AccessoryInventory.h"
#include "progression/requirements/RequirementProcessors.h"

#include <memory>
#include <vector>

namespace Zoravel::Accessories::Testing
{

using Data::AccessoryId;
using Data::AccessoryType;
using Data::RequirementType;
using Kestrix::Data::CurrencyType;

// An accessory of the test's game data: its requirement, its first and further prices.
inline Data::AccessoryData MakeAccessory(AccessoryId id, AccessoryType type, RequirementType requirement,
                                         int level = 0, Data::CostData unlockCost = {CurrencyType::Gems, 10.0f},
                                         Data::CostData cost = {CurrencyType::Gems, 5.0f})
{
    Data::AccessoryData data;
    data.Id = id;
    data.Name = Engine::EnumToString(id);
    data.Sprite = "hat_" + data.Name;
    data.AccessoryType = type;
    data.UnlockRequirement.RequirementType = requirement;
    data.UnlockRequirement.Level = level;
    data.UnlockRequirement.WorldId = Game::WorldId::None;
    data.UnlockCost = unlockCost;
    data.Cost = cost;
    return data;
}

// The six requirement processors over one save manager, as the scenes bind them.
struct Processors
{
    Processors(Kestrix::SaveData::ISaveManager& saves, Kestrix::Localization::ILocalizedTextProvider& texts)
        : animal(saves, texts), xp(saves, texts), prestige(saves, texts), purchase(saves, texts),
          world(saves, texts), none(saves, texts)
    {
    }
    std::vector<Requirements::RequirementProcessor*> list()
    {
        return {&animal, &none, &prestige, &purchase, &world, &xp};
    }
    Requirements::AnimalLevelRequirement animal;
    Requirements::XpLevelRequirement xp;
    Requirements::PrestigeLevelRequirement prestige;
    Requirements::PurchaseRequirementProcessor purchase;
    Requirements::WorldUnlockRequirement world;
    Requirements::NoRequirementProcessor none;
};

// A container whose bus carries the board's signals, made before anything takes the bus.
struct BoardBus
{
    BoardBus()
    {
        container.InstallSignalBus();
        Game::DeclareBoardSignals(container);
        Game::DeclareProjectBoardSignals(container);
    }
    Di::Container container;
};

// The accessory services of a world scene on a bus of their own: the records, the game data's
// accessories and the world set (the day and night worlds and one event world). Build makes the
// inventory once the test has filled them.
struct AccessoryWorld
{
    AccessoryWorld()
    {
        saves.settings.SetCurrentWorld(Game::WorldId::World1);
        for (Game::WorldId id : {Game::WorldId::World1, Game::WorldId::World2, Game::WorldId::EventSummer})
        {
            Data::WorldData world;
            world.WorldId = id;
            world.IsEvent = id == Game::WorldId::EventSummer;
            worlds.Worlds.push_back(world);
        }
        // Tests keep references to what they add.
        gameData.Accessories.reserve(64);
        texts.Set("NEW_HAT", "New hat!");
        texts.Set("NEW_COSTUME", "New costume!");
    }

    AccessoryInventory& Build()
    {
        inventory = std::make_unique<AccessoryInventory>(saves, processors.list(), gameData, analytics,
                                                         celebrations, texts, notifications, session, bus,
                                                         worlds);
        return *inventory;
    }

    Data::AccessoryData& Add(Data::AccessoryData data)
    {
        gameData.Accessories.push_back(std::move(data));
        return gameData.Accessories.back();
    }
    auto& settings() { return saves.settings; }
    int Owned(AccessoryId id) { return saves.settings.AccessoryInventory[id]; }
    int NewAccessoryDot() { return notifications.GetStatus(Kestrix::Data::NotificationType::NewAccessory).Count; }
    // The active-accessory stat signals, in order.
    void RecordStats()
    {
        probe.Record<Kestrix::Achievement::ActiveAccessorySignal>(
            "ActiveAccessory", [this](const Kestrix::Achievement::ActiveAccessorySignal& s) { stats.push_back(s); });
    }

    BoardBus board;
    Di::SignalBus& bus = board.container.Resolve<Di::SignalBus>();
    Kestrix::Testing::RecordingSaveManager saves;
    Kestrix::Localization::Tests::FakeTextProvider texts;
    Processors processors{saves, texts};
    Data::GameData gameData;
    Data::WorldSet worlds;
    Kestrix::Analytics::FakeAnalyticsProvider analytics;
    Commands::Tests::RecordingCelebrations celebrations;
    Kestrix::Data::NotificationsData notifications{saves};
    Kestrix::Testing::FakePlayerSessionData session;
    Kestrix::Testing::SignalProbe probe{bus};
    std::vector<Kestrix::Achievement::ActiveAccessorySignal> stats;
    std::unique_ptr<AccessoryInventory> inventory;
};

} // namespace Zoravel::Accessories::Testing
