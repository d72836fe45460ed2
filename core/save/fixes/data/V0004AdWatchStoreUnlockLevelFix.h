#pragma once

#include "core/save/IPlayerFix.h"
#include "platform/di/Deps.h"

namespace Zoravel::SaveData::PlayerDataFix
{

// Starts the early store unlocks by advert at the highest unlocked animal level.
class V0004AdWatchStoreUnlockLevelFix final : public Kestrix::SaveData::IPlayerDataFix
{
public:
    using Interfaces = Di::Implements<Kestrix::SaveData::IPlayerDataFix>;
    using Inject = Di::Deps<>;

    int Version() const override { return 4; }
    void Apply(Kestrix::SaveData::IPlayerData& data) override;
};

} // namespace Zoravel::SaveData::PlayerDataFix
