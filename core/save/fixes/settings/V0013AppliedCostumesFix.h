#pragma once

#include "core/save/IPlayerFix.h"
#include "platform/di/Deps.h"

namespace Zoravel::Data
{
class GameData;
}

namespace Zoravel::SaveData::PlayerSettingsFix
{

// Takes off skins worn by an animal they were not made for, keeping one copy of each.
class V0013AppliedCostumesFix final : public Kestrix::SaveData::IPlayerSettingsFix
{
public:
    using Interfaces = Di::Implements<Kestrix::SaveData::IPlayerSettingsFix>;
    using Inject = Di::Deps<Zoravel::Data::GameData&>;

    explicit V0013AppliedCostumesFix(const Zoravel::Data::GameData& gameData);

    int Version() const override { return 13; }
    void Apply(Kestrix::SaveData::IPlayerSettings& data) override;

private:
    const Zoravel::Data::GameData& gameData_;
};

} // namespace Zoravel::SaveData::PlayerSettingsFix
