/*
 * Keeps the statuses and time stamps of the save record, builds the string keys of its counters
 * and reads its snapshot map from JSON. A status and its stamp are written together, and looking a
 * status up adds nothing, whereas asking for a period's last refresh may add an entry. The map
 * reader handles each entry by itself, so a bad one costs no other.
 */
#include "progression/achievements/AchievementState.h"

#include "core/data/AccessoryId.h"
#include "platform/engine/Debug.h"

#include <charconv>

namespace Kestrix::SaveData
{

// Setting the status an id already has still moves its stamp.
void AchievementState::SetAchievementStatus(AchievementId id, AchievementStatus status)
{
    AchievementStatuses[id] = status;
    LastAchievementStatusUpdate[id] = Engine::DateTime::Now();
}

Achievement::AchievementStatus AchievementState::GetAchievementStatus(AchievementId id) const
{
    const auto found = AchievementStatuses.find(id);
    return found != AchievementStatuses.end() ? found->second : AchievementStatus::Locked;
}

std::vector<Achievement::AchievementId>
AchievementState::GetAchievementIdsWithStatus(AchievementStatus status) const
{
    std::vector<AchievementId> ids;
    // Walks stored entries only: asking for Locked does not return the ids that count as Locked
    // for lack of an entry.
    for (const auto& [id, stored] : AchievementStatuses)
        if (stored == status)
            ids.push_back(id);
    return ids;
}

void AchievementState::RefreshSnapshot(AchievementRefresh refresh)
{
    LastAchievementRefresh[refresh] = Engine::DateTime::Now();
}

Engine::DateTime AchievementState::GetLastRefresh(AchievementRefresh refresh)
{
    // try_emplace leaves an existing stamp alone and adds the minimum only for a new period, which
    // is why this method is not const.
    return LastAchievementRefresh.try_emplace(refresh, Engine::DateTime::MinValue()).first->second;
}

std::string AchievementState::AnimalKey(Zoravel::Game::WorldId worldId, int level)
{
    std::string key = Engine::EnumToString(worldId);
    key += ':';
    // The longest int, -2147483648, takes 11 characters, so the conversion always fits. to_chars
    // writes no terminator; the append stops at the returned pointer.
    char digits[12];
    key.append(digits, std::to_chars(digits, digits + sizeof digits, level).ptr);
    return key;
}

std::string AchievementState::AccessoryKey(Zoravel::Game::WorldId worldId, std::string_view accessory)
{
    std::string key = Engine::EnumToString(worldId);
    key += ':';
    key += accessory;
    return key;
}

std::string AchievementState::AccessoryKey(Zoravel::Game::WorldId worldId,
                                           Zoravel::Data::AccessoryId accessory)
{
    return AccessoryKey(worldId, Engine::EnumToString(accessory));
}

} // namespace Kestrix::SaveData

namespace Json
{

void Codec<Kestrix::Achievement::ProcessorMetadataMap>::Read(const Reader& r, std::size_t at, Map& value)
{
    if (r.IsNull(at))
    {
        value.clear();
        return;
    }
    // Outside the try below, so an error thrown here is not reduced to one skipped entry.
    r.ExpectObject(at, TypeName());
    r.CheckType(at, TypeName());
    r.ForEachMember(at,
                    [&](std::string_view name, std::size_t item)
                    {
                        // The map's own type tag sits among the entries and would otherwise be
                        // warned about as an unknown achievement.
                        if (name == "$type")
                            return;
                        Kestrix::Achievement::AchievementId id{};
                        if (!KeyCodec<Kestrix::Achievement::AchievementId>::Parse(name, id))
                        {
                            Engine::Debug::LogWarning("A progress snapshot of an unknown achievement " +
                                                      std::string(name) + " is left out");
                            return;
                        }
                        Value metadata;
                        try
                        {
                            Codec<Value>::Read(r, item, metadata);
                        }
                        catch (const ReadError& error)
                        {
                            Engine::Debug::LogWarning("The progress snapshot of " + std::string(name) +
                                                      " is left out: " + error.what());
                            return;
                        }
                        // Reached only after a full read, so a failed entry never touches the map.
                        // If a name occurs twice, the later one wins.
                        value.insert_or_assign(id, std::move(metadata));
                    });
}

} // namespace Json
