/*
 * Repairs a player record or a settings record in place, so that later code can rely on the ranges
 * listed here. A single value that does not fit is replaced by a fallback, while a map or list
 * entry that does not fit is removed, and both leave a warning in the log. The two KeepInRange
 * overloads are lists of such checks, built on the small Ranges helper and on IsWorld. A member
 * that is not listed is left as it is.
 */
#include "core/save/RecordRanges.h"

#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Enum.h"
#include "platform/runtime/Format.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <string_view>

namespace Kestrix::SaveData
{

namespace
{
using Zoravel::Game::WorldId;

template <class T>
bool Fits(T value, T least)
{
    // The comparison alone already refuses NaN, but positive infinity is >= 0 and would pass, so
    // finiteness is tested as well.
    if constexpr (std::floating_point<T>)
        return std::isfinite(value) && value >= least;
    else
        return value >= least;
}

// The checks of one record, each naming the record and the member in its warning.
class Ranges
{
public:
    explicit Ranges(std::string_view record) : record_(record) {}

    // T is deduced from the value, the limit and the fallback together, so all three must have the
    // same type: a 64-bit member needs std::int64_t{0}, as a plain 0 does not compile.
    template <class T>
    void AtLeast(std::string_view member, T& value, T least, T fallback) const
    {
        if (Fits(value, least))
            return;
        // Logged before the assignment, while the value still holds what was read.
        Engine::Debug::LogWarning(Engine::Format("{0}.{1} of {2} is out of range and reads as {3}", record_,
                                                 member, value, fallback));
        value = fallback;
    }

    // Leaves out the entries whose value does not fit.
    template <class Map, class T>
    void EntriesAtLeast(std::string_view member, Map& map, T least) const
    {
        // Has no step of its own: a kept entry advances the iterator, and a removed one takes the
        // iterator that erase returns, because the old one is no longer valid.
        for (auto entry = map.begin(); entry != map.end();)
        {
            // T comes from the limit alone and the entry is cast to it, so the limit should have
            // the map's value type; a plain 0 against 64-bit values would narrow them before the
            // test.
            if (Fits(static_cast<T>(entry->second), least))
            {
                ++entry;
                continue;
            }
            Engine::Debug::LogWarning(Engine::Format("{0}.{1} of {2} is out of range and is left out",
                                                     record_, member, entry->second));
            entry = map.erase(entry);
        }
    }

private:
    std::string_view record_;
};

bool IsWorld(WorldId world)
{
    // A number that matches no enumerator has no name and is refused. None is ruled out
    // separately, as it is an enumerator but not a world.
    return world != WorldId::None && Engine::EnumName(world).has_value();
}
} // namespace

void KeepInRange(IPlayerData& record)
{
    const Ranges ranges("PlayerData");
    ranges.AtLeast("Version", record.Version, 0, 0);
    ranges.AtLeast("SpawnerTaps", record.SpawnerTaps, 0, 0);
    ranges.AtLeast("NewUnlockDismissedCount", record.NewUnlockDismissedCount, 0, 0);
    ranges.AtLeast("MergeCount", record.MergeCount, 0, 0);
    ranges.AtLeast("OpenedBundleCount", record.OpenedBundleCount, 0, 0);
    ranges.AtLeast("TutorialProgress", record.TutorialProgress, 0, 0);
    ranges.AtLeast("CoinBalance", record.CoinBalance, 0.0f, 0.0f);
    // Levels start at 1, so a stored 0 or -3 becomes 1.
    ranges.AtLeast("ExperienceLevel", record.ExperienceLevel, 1, 1);
    ranges.AtLeast("ExperiencePoints", record.ExperiencePoints, 0, 0);
    ranges.AtLeast("MaxLevelMerges", record.MaxLevelMerges, 0, 0);
    ranges.AtLeast("MergeComboCount", record.MergeComboCount, 0, 0);
    ranges.AtLeast("MaxUnlockLevel", record.MaxUnlockLevel, 0, 0);
    ranges.AtLeast("IncrementalGrindCurrency", record.IncrementalGrindCurrency, 0.0f, 0.0f);
    ranges.AtLeast("TotalPlayTimeSeconds", record.TotalPlayTimeSeconds, std::int64_t{0}, std::int64_t{0});
    ranges.EntriesAtLeast("PurchaseCounts", record.PurchaseCounts, 0);
    ranges.AtLeast("FreePurchasesThisLevel", record.FreePurchasesThisLevel, 0, 0);
    ranges.AtLeast("DailyAdWatchForPlatform", record.DailyAdWatchForPlatform, 0, 0);
    ranges.AtLeast("AdWatchExperienceLevel", record.AdWatchExperienceLevel, 0, 0);
    ranges.AtLeast("AdWatchStoreUnlockLevel", record.AdWatchStoreUnlockLevel, 0, 0);
}

void KeepInRange(IPlayerSettings& record)
{
    const Ranges ranges("PlayerSettings");
    ranges.AtLeast("Version", record.Version, 0, 0);
    if (!IsWorld(record.CurrentWorld()))
    {
        // Printed as a number, since the value may have no name to print.
        Engine::Debug::LogWarning(
            Engine::Format("PlayerSettings.CurrentWorld of {0} is no world of the game and reads as {1}",
                           static_cast<int>(record.CurrentWorld()), WorldId::World1));
        record.SetCurrentWorld(WorldId::World1);
    }
    // None is accepted here, unlike for the current world: it means that no starting world is set
    // yet.
    if (record.StartingWorld != WorldId::None && !IsWorld(record.StartingWorld))
    {
        Engine::Debug::LogWarning(
            Engine::Format("PlayerSettings.StartingWorld of {0} is no world of the game and reads as {1}",
                           static_cast<int>(record.StartingWorld), WorldId::None));
        record.StartingWorld = WorldId::None;
    }
    // Moves the known worlds to the front in their old order and returns where they end; the list
    // keeps its length until the erase below cuts off the tail.
    const auto unknown = std::remove_if(record.UnlockedWorlds.begin(), record.UnlockedWorlds.end(),
                                        [](WorldId world) { return !IsWorld(world); });
    if (unknown != record.UnlockedWorlds.end())
    {
        Engine::Debug::LogWarning(
            "PlayerSettings.UnlockedWorlds names worlds the game does not have; they are "
            "left out");
        record.UnlockedWorlds.erase(unknown, record.UnlockedWorlds.end());
    }
    ranges.AtLeast("TotalPlayTimeSeconds", record.TotalPlayTimeSeconds, std::int64_t{0}, std::int64_t{0});
    ranges.AtLeast("RetentionGiftsReceived", record.RetentionGiftsReceived, 0, 0);
    ranges.AtLeast("GemBalance", record.GemBalance, std::int64_t{0}, std::int64_t{0});
    ranges.AtLeast("NumberOfHoldAdsPrompted", record.NumberOfHoldAdsPrompted, 0, 0);
    ranges.AtLeast("MergePoints", record.MergePoints, std::int64_t{0}, std::int64_t{0});
    ranges.EntriesAtLeast("MergePointSnapShots", record.MergePointSnapShots, std::int64_t{0});
    // A world whose level is below 1 loses its entry, where the single level of a PlayerData
    // record is set to 1 instead.
    ranges.EntriesAtLeast("ExperienceLevel", record.ExperienceLevel, 1);
    ranges.EntriesAtLeast("MaxUnlockLevel", record.MaxUnlockLevel, 0);
    ranges.EntriesAtLeast("CoinBalance", record.CoinBalance, 0.0f);
    ranges.EntriesAtLeast("AccessoryInventory", record.AccessoryInventory, 0);
    ranges.EntriesAtLeast("UpgradeTrialUseCounts", record.UpgradeTrialUseCounts, 0);
    ranges.AtLeast("AdRewardedCount", record.AdRewardedCount, 0, 0);
    ranges.AtLeast("MTXCount", record.MTXCount, 0, 0);
    ranges.AtLeast("MTXTotal", record.MTXTotal, 0.0f, 0.0f);
    ranges.AtLeast("CalendarDaysCollected", record.CalendarDaysCollected, 0, 0);
    // The warning uses the spelling of the JSON key, so it can be searched for in the file.
    ranges.EntriesAtLeast("TutorialProgess", record.TutorialProgress, 0);
    ranges.AtLeast("MegaBundleDropAdWatchCount", record.MegaBundleDropAdWatchCount, 0, 0);
    // The same walk as EntriesAtLeast, written out because the number to test is the Qty inside
    // each value. A quantity of 0 is kept; -1 is left out.
    for (auto item = record.BoostInventory.begin(); item != record.BoostInventory.end();)
    {
        if (item->second.Qty >= 0)
        {
            ++item;
            continue;
        }
        Engine::Debug::LogWarning(Engine::Format(
            "PlayerSettings.BoostInventory holds {0} of {1}, which is out of range; it is left out",
            item->second.Qty, item->first));
        item = record.BoostInventory.erase(item);
    }
}

} // namespace Kestrix::SaveData
