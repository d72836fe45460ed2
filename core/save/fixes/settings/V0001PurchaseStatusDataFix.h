#pragma once

#include "core/save/IPlayerFix.h"
#include "platform/di/Deps.h"

namespace Kestrix::Util
{
class IFileIO;
}

namespace Zoravel::SaveData::PlayerSettingsFix
{

// Copies the purchase flags that early builds kept in the first world's record.
class V0001PurchaseStatusDataFix final : public Kestrix::SaveData::IPlayerSettingsFix
{
public:
    using Interfaces = Di::Implements<Kestrix::SaveData::IPlayerSettingsFix>;
    using Inject = Di::Deps<Kestrix::Util::IFileIO&>;

    explicit V0001PurchaseStatusDataFix(Kestrix::Util::IFileIO& fileIO);

    int Version() const override { return 1; }
    void Apply(Kestrix::SaveData::IPlayerSettings& data) override;

private:
    Kestrix::Util::IFileIO& fileIO_;
};

} // namespace Zoravel::SaveData::PlayerSettingsFix
