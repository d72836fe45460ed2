#pragma once

#include "core/save/IPlayerFix.h"
#include "platform/di/Deps.h"

namespace Zoravel::SaveData::PlayerSettingsFix
{

// Takes the fourth world back out of the unlocked and counting worlds.
class V0006LockWorld4Fix final : public Kestrix::SaveData::IPlayerSettingsFix
{
public:
    using Interfaces = Di::Implements<Kestrix::SaveData::IPlayerSettingsFix>;
    using Inject = Di::Deps<>;

    int Version() const override { return 6; }
    void Apply(Kestrix::SaveData::IPlayerSettings& data) override;
};

} // namespace Zoravel::SaveData::PlayerSettingsFix
