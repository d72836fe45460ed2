/*
 * Judges each kind of requirement from the save records and words what is still needed. The
 * judgements read the settings and the player data afresh on each call, while the descriptions
 * pass a text token, the level and a world title through Localised. World unlocks share one rule
 * between the judgement and the list of locked worlds, so the two have to change together.
 */
#include "progression/requirements/RequirementProcessors.h"

#include "core/data/AccessoryId.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"

#include <algorithm>
#include <stdexcept>

namespace Zoravel::Requirements
{

namespace
{
// A translation whose placeholders do not fit shows as it is, with a warning, rather than
// failing the screen that asked.
template <class... Args>
std::string Localised(const Kestrix::Localization::ILocalizedTextProvider& texts, std::string_view token,
                      const Args&... args)
{
    // Declared outside the try block so that the handler can still return the unformatted text.
    std::string text = texts.GetLocalString(token);
    try
    {
        return Engine::Format(text, args...);
    }
    catch (const std::invalid_argument& error)
    {
        Engine::Debug::LogWarning(std::string(token) + ": " + error.what());
        return text;
    }
}
} // namespace

bool AnimalLevelRequirement::IsSatisfied(Data::AccessoryId, const Data::RequirementData& data) const
{
    // MaxUnlockLevel is an index from 0, so index 4 means animal 5: level 5 is met and level 6 is
    // not. The world must match exactly, so None does not stand for any world here.
    return saveData_.Settings().CurrentWorld() == data.WorldId &&
           saveData_.PlayerData().MaxUnlockLevel + 1 >= data.Level;
}

std::string AnimalLevelRequirement::GetDescription(const Data::RequirementData& data) const
{
    return Localised(textProvider_, "REQUIRE_ANIMAL_LEVEL", data.Level, GetWorldName(data.WorldId));
}

bool XpLevelRequirement::IsSatisfied(Data::AccessoryId, const Data::RequirementData& data) const
{
    const bool world =
        data.WorldId == Game::WorldId::None || data.WorldId == saveData_.Settings().CurrentWorld();
    // Compared without the + 1 used for animals: experience level 7 meets 7 and fails 8.
    return saveData_.PlayerData().ExperienceLevel >= data.Level && world;
}

std::string XpLevelRequirement::GetDescription(const Data::RequirementData& data) const
{
    return Localised(textProvider_, "REQUIRE_XP_LEVEL", data.Level, GetWorldName(data.WorldId));
}

std::string PrestigeLevelRequirement::GetDescription(const Data::RequirementData& data) const
{
    // Worded like the other level requirements even though IsSatisfied answers false for every
    // input.
    return Localised(textProvider_, "REQUIRE_PRESTIGE_LEVEL", data.Level, GetWorldName(data.WorldId));
}

bool PurchaseRequirementProcessor::IsSatisfied(Data::AccessoryId id, const Data::RequirementData&) const
{
    // The inventory maps an accessory to a count. An entry with count 0 means not owned, just like
    // a missing entry, so both tests are needed.
    const auto& owned = saveData_.Settings().AccessoryInventory;
    const auto found = owned.find(id);
    return found != owned.end() && found->second > 0;
}

bool WorldUnlockRequirement::IsSatisfied(Data::AccessoryId, const Data::RequirementData& data) const
{
    // Judged about once a second for the accessories, so it builds no list.
    const auto& unlocked = saveData_.Settings().UnlockedWorlds;
    // Stops at the first locked world. For an empty list all_of returns true, which makes such a
    // requirement met.
    return std::all_of(data.WorldsUnlocked.WorldIds.begin(), data.WorldsUnlocked.WorldIds.end(),
                       [&unlocked](Game::WorldId world)
                       { return std::find(unlocked.begin(), unlocked.end(), world) != unlocked.end(); });
}

std::string WorldUnlockRequirement::GetDescription(const Data::RequirementData& data) const
{
    const auto locked = GetLockedWorlds(data);
    // The fallback also guards front(), which is undefined on an empty vector.
    const Game::WorldId first = locked.empty() ? Game::WorldId::World1 : locked.front();
    return Localised(textProvider_, "REQUIRE_WORLD_UNLOCK", GetWorldName(first));
}

std::vector<Game::WorldId> WorldUnlockRequirement::GetLockedWorlds(const Data::RequirementData& data) const
{
    const auto& unlocked = saveData_.Settings().UnlockedWorlds;
    std::vector<Game::WorldId> locked;
    // Keeps the list's order and any duplicates. The result is empty exactly when IsSatisfied is
    // true for the same data.
    for (Game::WorldId world : data.WorldsUnlocked.WorldIds)
        if (std::find(unlocked.begin(), unlocked.end(), world) == unlocked.end())
            locked.push_back(world);
    return locked;
}

} // namespace Zoravel::Requirements
