#pragma once

#include "core/save/IPlayerFix.h"
#include "platform/di/Deps.h"

namespace Kestrix::Util
{
class IFileIO;
}

namespace Zoravel::SaveData::PlayerSettingsFix
{

// Fills the per-world copies of the highest unlocked animal level from the world files.
class V0009MaxUnlockLevelFix final : public Kestrix::SaveData::IPlayerSettingsFix
{
public:
    using Interfaces = Di::Implements<Kestrix::SaveData::IPlayerSettingsFix>;
    using Inject = Di::Deps<Kestrix::Util::IFileIO&>;

    explicit V0009MaxUnlockLevelFix(Kestrix::Util::IFileIO& fileIO);

    int Version() const override { return 9; }
    void Apply(Kestrix::SaveData::IPlayerSettings& data) override;

private:
    Kestrix::Util::IFileIO& fileIO_;
};

} // namespace Zoravel::SaveData::PlayerSettingsFix
