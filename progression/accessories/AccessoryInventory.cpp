/*
 * Keeps the accessory records in the player's settings and grants accessories as their
 * requirements come true. Initialize subscribes to player data changes, and each change runs
 * CheckForUnlocks, which asks the processor for each requirement type and passes new unlocks to
 * UnlockAndAddToInventory. The class caches no counts: every query reads the settings afresh, and
 * free copies are worked out from owned and worn entries. Unlocked and owned are separate facts,
 * so an accessory can be unlocked with 0 copies.
 */
#include "progression/accessories/AccessoryInventory.h"

#include "board/achievements/AchievementSignals.h"
#include "board/celebrations/IShowFancyUnlockCommand.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/AccessoryData.h"
#include "core/data/GameData.h"
#include "core/data/worlds/WorldSet.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/save/NotificationsData.h"
#include "core/save/session/IPlayerSessionData.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/IconSprite.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Enum.h"
#include "progression/requirements/RequirementProcessor.h"

namespace Zoravel::Accessories
{

namespace
{
constexpr int CelebrationPriority = -1;

// Uses find so that a query adds no entry to the record. The difference shows: the browser
// displays a count for an entry of 0 but none for a missing one.
int CountOf(const std::map<Data::AccessoryId, int>& counts, Data::AccessoryId id)
{
    const auto entry = counts.find(id);
    return entry != counts.end() ? entry->second : 0;
}
} // namespace

AccessoryInventory::AccessoryInventory(Kestrix::SaveData::ISaveManager& saveManager,
                                       std::vector<Requirements::RequirementProcessor*> processors,
                                       const Data::GameData& gameData,
                                       Kestrix::Analytics::IAnalyticsProvider& analytics,
                                       Commands::IShowFancyUnlockCommand& celebrations,
                                       Kestrix::Localization::ILocalizedTextProvider& texts,
                                       Kestrix::Data::NotificationsData& notifications,
                                       SessionData::IPlayerSessionData& session, Di::SignalBus& signals,
                                       const Data::WorldSet& worldSet)
    : saveManager_(saveManager), gameData_(gameData), analytics_(analytics), celebrations_(celebrations),
      texts_(texts), notifications_(notifications), session_(session), signals_(signals), worldSet_(worldSet)
{
    // Indexed by the type each processor handles. If two handle the same type, emplace keeps the
    // first.
    for (Requirements::RequirementProcessor* processor : processors)
        processors_.emplace(processor->HandlesType(), processor);
}

void AccessoryInventory::Initialize()
{
    // Subscribing runs no check by itself, so the first unlocks wait for the first data change.
    // Event worlds are cleared once, right here.
    dataChanged_ = saveManager_.OnPlayerDataChanged().Add([this](Kestrix::SaveData::IPlayerData&) { CheckForUnlocks(); });
    DeactivateAccessoriesForEvents();
}

std::map<Data::AccessoryId, int> AccessoryInventory::InventoryTotal() const
{
    return saveManager_.Settings().AccessoryInventory;
}

std::map<Data::AccessoryId, int> AccessoryInventory::InventoryUsed() const
{
    // Each worn entry adds one, so an accessory on three animals counts 3. Accessories nobody
    // wears are absent from the result.
    std::map<Data::AccessoryId, int> used;
    for (const auto& [key, id] : saveManager_.Settings().AccessoriesActive)
        ++used[id];
    return used;
}

// Owning 3 with 2 worn in different worlds leaves 1. The result is not clamped, so it would turn
// negative if more were worn than owned; the browser view treats anything at or below 0 as all
// worn.
int AccessoryInventory::AvailableCount(const Data::AccessoryData& data) const
{
    const auto& settings = saveManager_.Settings();
    int worn = 0;
    for (const auto& [key, id] : settings.AccessoriesActive)
        worn += id == data.Id ? 1 : 0;
    return CountOf(settings.AccessoryInventory, data.Id) - worn;
}

// An entry of 0, as left by a purchase unlock, does not count as contained.
bool AccessoryInventory::Contains(Data::AccessoryId id) const
{
    return CountOf(saveManager_.Settings().AccessoryInventory, id) > 0;
}

bool AccessoryInventory::IsUnlocked(Data::AccessoryId id) const
{
    const auto& unlocked = saveManager_.Settings().AccessoriesUnlocked;
    const auto entry = unlocked.find(id);
    return entry != unlocked.end() && entry->second;
}

// Sets only the flag: unlike UnlockAndAddToInventory it adds no copies and raises neither a
// celebration nor the notification dot.
void AccessoryInventory::Unlock(Data::AccessoryId id)
{
    saveManager_.Settings().AccessoriesUnlocked[id] = true;
    saveManager_.RequestSaveSettings();
}

int AccessoryInventory::AddToInventory(Data::AccessoryId id, int qty)
{
    // Indexing creates a missing entry at 0, so even a quantity of 0 leaves an entry behind. The
    // session is marked in that case too.
    int& owned = saveManager_.Settings().AccessoryInventory[id];
    owned += qty;
    session_.SetAccessoryAddedOnCurrentVisit(true);
    return owned;
}

int AccessoryInventory::AddToInventory(const Data::AccessoryData& data, int qty)
{
    return AddToInventory(data.Id, qty);
}

void AccessoryInventory::UnlockAndAddToInventory(Data::AccessoryId id, const std::string& sprite, int qty,
                                                 bool showFancyUnlock)
{
    saveManager_.Settings().AccessoriesUnlocked[id] = true;
    analytics_.LogEvent("AccessoryUnlock", {{"Id", Engine::EnumToString(id)}});
    AddToInventory(id, qty);
    if (showFancyUnlock)
    {
        // The lookup only chooses the wording. An id unknown to the game data is still unlocked
        // and is announced as a hat.
        const Data::AccessoryData* data = gameData_.GetAccessoryData(id);
        const bool skin = data != nullptr && data->IsSkin();
        celebrations_.Invoke(texts_.GetLocalString(skin ? "NEW_COSTUME" : "NEW_HAT"), std::string(),
                             Kestrix::Views::IconSprite(sprite), CelebrationPriority, true);
    }
    // Sets the count to 1 instead of raising it, so several unlocks in one pass still leave it at
    // 1.
    notifications_.SetCount(Kestrix::Data::NotificationType::NewAccessory, 1);
}

const Requirements::RequirementProcessor* AccessoryInventory::ProcessorFor(Data::RequirementType type) const
{
    const auto entry = processors_.find(type);
    return entry != processors_.end() ? entry->second : nullptr;
}

// Safe to repeat on every data change because the unlock flag makes each grant happen once.
void AccessoryInventory::CheckForUnlocks()
{
    for (const Data::AccessoryData& accessory : gameData_.Accessories)
    {
        const Data::RequirementType type = accessory.UnlockRequirement.RequirementType;
        const Requirements::RequirementProcessor* processor = ProcessorFor(type);
        if (processor == nullptr)
        {
            // Such an accessory is only ever granted, never unlocked by play.
            if (reportedTypes_.insert(type).second)
                Engine::Debug::LogWarning("No requirement processor for " + Engine::EnumToString(type) +
                                          "; accessories that need it unlock only when granted");
            continue;
        }
        // Without the flag test, a requirement that stays true would add another copy on each
        // pass.
        if (IsUnlocked(accessory.Id) || !processor->IsSatisfied(accessory.Id, accessory.UnlockRequirement))
            continue;
        // A purchase unlock adds 0 copies, since the player has yet to buy one, and stays quiet. A
        // type of None adds 1 copy quietly, and every other type adds 1 copy with a celebration.
        const bool purchase = type == Data::RequirementType::PurchaseUnlock;
        const bool quiet = purchase || type == Data::RequirementType::None;
        UnlockAndAddToInventory(accessory.Id, accessory.Sprite, purchase ? 0 : 1, !quiet);
    }
    // Asked for on every pass, even when nothing was unlocked.
    saveManager_.RequestSaveSettings();
}

void AccessoryInventory::DeactivateAccessoriesForEvents()
{
    auto& worn = saveManager_.Settings().AccessoriesActive;
    bool removed = false;
    for (auto entry = worn.begin(); entry != worn.end();)
    {
        const Data::WorldData* world = worldSet_.GetData(entry->first.WorldId);
        // Only a known world that is no event keeps its entry; a world missing from the set is
        // treated like an event world.
        if (world != nullptr && !world->IsEvent)
        {
            ++entry;
            continue;
        }
        // Filled before the erase, which invalidates entry. The erase then returns the next entry,
        // so the loop must not advance again.
        const Kestrix::Achievement::ActiveAccessorySignal signal{entry->first.WorldId, entry->second, -1};
        entry = worn.erase(entry);
        removed = true;
        signals_.Fire(signal);
    }
    if (removed)
        saveManager_.RequestSaveSettings();
}

} // namespace Zoravel::Accessories
