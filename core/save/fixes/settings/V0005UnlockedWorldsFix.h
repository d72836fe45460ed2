#pragma once

#include "core/save/IPlayerFix.h"
#include "platform/di/Deps.h"

namespace Zoravel::SaveData::PlayerSettingsFix
{

// Players who had started records the first two worlds as unlocked and the third as counting.
class V0005UnlockedWorldsFix final : public Kestrix::SaveData::IPlayerSettingsFix
{
public:
    using Interfaces = Di::Implements<Kestrix::SaveData::IPlayerSettingsFix>;
    using Inject = Di::Deps<>;

    int Version() const override { return 5; }
    void Apply(Kestrix::SaveData::IPlayerSettings& data) override;
};

} // namespace Zoravel::SaveData::PlayerSettingsFix
