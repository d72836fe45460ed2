/*
 * Turns the live player data and settings into the text pairs that travel with this device's
 * bundle, reading them afresh at each call so that the summary matches the state at that moment.
 */
#include "services/cloudsave/MetadataBuilder.h"

#include "core/data/BuildHelper.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/util/formatting/NumberFormatter.h"
#include "platform/runtime/Enum.h"
#include "platform/runtime/Invariant.h"

namespace Kestrix::CloudSave
{

MetadataBuilder::MetadataBuilder(SaveData::ISaveManager& saveData, Util::NumberFormatter& numberFormatter)
    : saveData_(saveData), numberFormatter_(numberFormatter)
{
}

CloudSaveBundle::Entries MetadataBuilder::GetMetadata() const
{
    const SaveData::IPlayerData& world = saveData_.PlayerData();
    // The keys are a contract with SaveItemView, which looks them up by the same text: a renamed
    // key leaves its label blank. The world goes out as its enum name because the row parses it
    // back.
    return {
        {"xpLevel", Engine::Invariant::ToString(world.ExperienceLevel)},
        {"animalLevel", Engine::Invariant::ToString(world.MaxUnlockLevel)},
        {"hearts", numberFormatter_.ToKmb(world.CoinBalance, true, true)},
        {"world", Engine::EnumToString(saveData_.Settings().CurrentWorld())},
        {CloudSaveBundle::VersionKey, Util::BuildHelper::VersionNumber()},
    };
}

} // namespace Kestrix::CloudSave
