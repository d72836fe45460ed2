#pragma once

#include "core/save/IPlayerFix.h"
#include "platform/di/Deps.h"

namespace Zoravel::SaveData::PlayerDataFix
{

// Raises the highest unlocked animal level to the highest level on the board.
class V0003MaxAnimalUnlockDataFix final : public Kestrix::SaveData::IPlayerDataFix
{
public:
    using Interfaces = Di::Implements<Kestrix::SaveData::IPlayerDataFix>;
    using Inject = Di::Deps<>;

    int Version() const override { return 3; }
    void Apply(Kestrix::SaveData::IPlayerData& data) override;
};

} // namespace Zoravel::SaveData::PlayerDataFix
