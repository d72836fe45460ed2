#pragma once

#include "core/save/IPlayerFix.h"
#include "platform/di/Deps.h"

namespace Zoravel::SaveData::PlayerSettingsFix
{

// Players who had merge points keep the merge-point unlock rule.
class V0007WorldUnlockStrategyFix final : public Kestrix::SaveData::IPlayerSettingsFix
{
public:
    using Interfaces = Di::Implements<Kestrix::SaveData::IPlayerSettingsFix>;
    using Inject = Di::Deps<>;

    int Version() const override { return 7; }
    void Apply(Kestrix::SaveData::IPlayerSettings& data) override;
};

} // namespace Zoravel::SaveData::PlayerSettingsFix
