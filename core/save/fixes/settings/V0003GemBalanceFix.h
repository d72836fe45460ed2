#pragma once

#include "core/save/IPlayerFix.h"
#include "platform/di/Deps.h"

namespace Kestrix::Util
{
class IFileIO;
}

namespace Zoravel::SaveData::PlayerSettingsFix
{

// Replaces the gem balance with the loyalty gems of the first two worlds' levels.
class V0003GemBalanceFix final : public Kestrix::SaveData::IPlayerSettingsFix
{
public:
    using Interfaces = Di::Implements<Kestrix::SaveData::IPlayerSettingsFix>;
    using Inject = Di::Deps<Kestrix::Util::IFileIO&>;

    explicit V0003GemBalanceFix(Kestrix::Util::IFileIO& fileIO);

    int Version() const override { return 3; }
    void Apply(Kestrix::SaveData::IPlayerSettings& data) override;

private:
    Kestrix::Util::IFileIO& fileIO_;
};

} // namespace Zoravel::SaveData::PlayerSettingsFix
