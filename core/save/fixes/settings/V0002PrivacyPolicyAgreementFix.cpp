/*
 * Infers consent from world 0's saved tutorial progress.
 */
#include "core/save/fixes/settings/V0002PrivacyPolicyAgreementFix.h"

#include "core/save/IPlayerSettings.h"
#include "core/save/fixes/settings/Utils.h"

namespace Zoravel::SaveData::PlayerSettingsFix
{

V0002PrivacyPolicyAgreementFix::V0002PrivacyPolicyAgreementFix(Kestrix::Util::IFileIO& fileIO)
    : fileIO_(fileIO)
{
}

void V0002PrivacyPolicyAgreementFix::Apply(Kestrix::SaveData::IPlayerSettings& data)
{
    const auto world = Utils::ReadPlayerData(fileIO_, 0);
    // Only ever sets the flag: with no record, or progress of 0, an agreement already given stays.
    if (world && world->TutorialProgress > 0)
        data.AgreedToPrivacyPolicy = true;
}

} // namespace Zoravel::SaveData::PlayerSettingsFix
