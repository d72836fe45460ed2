#include "core/save/fixes/settings/V0004FreeBoostFix.h"

#include "core/save/IPlayerSettings.h"
#include "core/save/fixes/settings/Utils.h"
#include "core/settings/IServerSettings.h"

namespace Zoravel::SaveData::PlayerSettingsFix
{

V0004FreeBoostFix::V0004FreeBoostFix(Kestrix::Util::IFileIO& fileIO,
                                     const Kestrix::Util::IServerSettings& serverSettings)
    : fileIO_(fileIO), serverSettings_(serverSettings)
{
}

void V0004FreeBoostFix::Apply(Kestrix::SaveData::IPlayerSettings& data)
{
    const auto world = Utils::ReadPlayerData(fileIO_, 0);
    // These players still get the boost tutorial, which hands out its own boost.
    if (serverSettings_.BoostTutorialEnabled() && data.UnlockedWorlds.size() <= 1 &&
        (!world || world->ExperienceLevel <= 2))
        return;
    Kestrix::Data::BoostInventoryItem item;
    item.Id = "1h2x";
    item.Qty = 2;
    // A boost already in the inventory stays as it is.
    data.BoostInventory.try_emplace("1h2x", item);
}

} // namespace Zoravel::SaveData::PlayerSettingsFix
