#pragma once

#include "core/data/AccessoryId.h"
#include "core/data/RequirementType.h"
#include "platform/di/Deps.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"
#include "progression/accessories/IAccessoryInventory.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Di
{
class SignalBus;
}

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::Data
{
class NotificationsData;
}

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Zoravel::Commands
{
class IShowFancyUnlockCommand;
}

namespace Zoravel::Data
{
class GameData;
struct WorldSet;
} // namespace Zoravel::Data

namespace Zoravel::Requirements
{
class RequirementProcessor;
}

namespace Zoravel::SessionData
{
class IPlayerSessionData;
}

namespace Zoravel::Accessories
{

// The player's accessories in the global record: which are unlocked, how many copies are owned
// and which one each animal of each world wears. Unlocks accessories whose requirement has come
// true at every processed save of the world record, and takes off everything worn in event
// worlds when the world scene starts. Owned copies only ever grow here.
class AccessoryInventory final : public IAccessoryInventory, public Di::IInitializable
{
public:
    using Interfaces = Di::Implements<IAccessoryInventory, Di::IInitializable>;
    using Inject = Di::Deps<Kestrix::SaveData::ISaveManager&, std::vector<Requirements::RequirementProcessor*>,
                            const Data::GameData&, Kestrix::Analytics::IAnalyticsProvider&,
                            Commands::IShowFancyUnlockCommand&, Kestrix::Localization::ILocalizedTextProvider&,
                            Kestrix::Data::NotificationsData&, SessionData::IPlayerSessionData&,
                            Di::SignalBus&, const Data::WorldSet&>;

    AccessoryInventory(Kestrix::SaveData::ISaveManager& saveManager,
                       std::vector<Requirements::RequirementProcessor*> processors,
                       const Data::GameData& gameData, Kestrix::Analytics::IAnalyticsProvider& analytics,
                       Commands::IShowFancyUnlockCommand& celebrations,
                       Kestrix::Localization::ILocalizedTextProvider& texts,
                       Kestrix::Data::NotificationsData& notifications,
                       SessionData::IPlayerSessionData& session, Di::SignalBus& signals,
                       const Data::WorldSet& worldSet);

    void Initialize() override;

    // Fresh copies of the owned counts, and of the worn counts over every world.
    std::map<Data::AccessoryId, int> InventoryTotal() const;
    std::map<Data::AccessoryId, int> InventoryUsed() const;
    // Owned minus worn anywhere; a missing entry counts 0.
    int AvailableCount(const Data::AccessoryData& data) const;
    bool Contains(Data::AccessoryId id) const;
    bool IsUnlocked(Data::AccessoryId id) const;
    bool MeetsRequirements(Data::AccessoryId id) const { return IsUnlocked(id); }

    void Unlock(Data::AccessoryId id);
    // Neither asks for a save: the callers save.
    int AddToInventory(Data::AccessoryId id, int qty);
    int AddToInventory(const Data::AccessoryData& data, int qty) override;
    // Unlocks, reports and adds copies, optionally with a celebration, and lights the
    // new-accessory dot (which saves the settings).
    void UnlockAndAddToInventory(Data::AccessoryId id, const std::string& sprite, int qty, bool showFancyUnlock);

    // Unlocks every accessory of the game data whose requirement is met, then asks for a
    // settings save.
    void CheckForUnlocks();
    // Takes off every accessory worn in a world that is an event world or no longer known.
    void DeactivateAccessoriesForEvents();

private:
    const Requirements::RequirementProcessor* ProcessorFor(Data::RequirementType type) const;

    Kestrix::SaveData::ISaveManager& saveManager_;
    const Data::GameData& gameData_;
    Kestrix::Analytics::IAnalyticsProvider& analytics_;
    Commands::IShowFancyUnlockCommand& celebrations_;
    Kestrix::Localization::ILocalizedTextProvider& texts_;
    Kestrix::Data::NotificationsData& notifications_;
    SessionData::IPlayerSessionData& session_;
    Di::SignalBus& signals_;
    const Data::WorldSet& worldSet_;
    std::map<Data::RequirementType, Requirements::RequirementProcessor*> processors_;
    // Requirement types without a processor are reported once each.
    std::set<Data::RequirementType> reportedTypes_;
    Engine::ScopedConnection dataChanged_;
};

} // namespace Zoravel::Accessories
