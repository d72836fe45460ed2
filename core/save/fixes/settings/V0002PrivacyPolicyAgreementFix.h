#pragma once

#include "core/save/IPlayerFix.h"
#include "platform/di/Deps.h"

namespace Kestrix::Util
{
class IFileIO;
}

namespace Zoravel::SaveData::PlayerSettingsFix
{

// A player who had begun the first world's tutorial has agreed to the privacy policy.
class V0002PrivacyPolicyAgreementFix final : public Kestrix::SaveData::IPlayerSettingsFix
{
public:
    using Interfaces = Di::Implements<Kestrix::SaveData::IPlayerSettingsFix>;
    using Inject = Di::Deps<Kestrix::Util::IFileIO&>;

    explicit V0002PrivacyPolicyAgreementFix(Kestrix::Util::IFileIO& fileIO);

    int Version() const override { return 2; }
    void Apply(Kestrix::SaveData::IPlayerSettings& data) override;

private:
    Kestrix::Util::IFileIO& fileIO_;
};

} // namespace Zoravel::SaveData::PlayerSettingsFix
