/*
 * Carries purchases from world 0's save into the settings by testing the known ids one by one; it
 * adds marks and clears none.
 */
#include "core/save/fixes/settings/V0001PurchaseStatusDataFix.h"

#include "core/save/IPlayerSettings.h"
#include "core/save/fixes/settings/Utils.h"
#include "platform/runtime/Enum.h"

namespace Zoravel::SaveData::PlayerSettingsFix
{

V0001PurchaseStatusDataFix::V0001PurchaseStatusDataFix(Kestrix::Util::IFileIO& fileIO) : fileIO_(fileIO) {}

void V0001PurchaseStatusDataFix::Apply(Kestrix::SaveData::IPlayerSettings& data)
{
    const auto world = Utils::ReadPlayerData(fileIO_, 0);
    // Without a first-world record the settings stay untouched.
    if (!world)
        return;
    for (const auto id : Engine::EnumValues<Kestrix::Data::PurchaseData::Id>())
        if (world->HasPurchasedItem(id))
            data.MarkAsPurchased(id);
}

} // namespace Zoravel::SaveData::PlayerSettingsFix
