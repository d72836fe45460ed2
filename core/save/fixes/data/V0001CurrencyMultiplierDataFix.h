#pragma once

#include "core/save/IPlayerFix.h"
#include "platform/di/Deps.h"

namespace Zoravel::Data
{
class GameData;
}

namespace Zoravel::SaveData::PlayerDataFix
{

// Early builds kept the doubler's start; this turns a doubler still running at the last exit into
// its end time.
class V0001CurrencyMultiplierDataFix final : public Kestrix::SaveData::IPlayerDataFix
{
public:
    using Interfaces = Di::Implements<Kestrix::SaveData::IPlayerDataFix>;
    using Inject = Di::Deps<Zoravel::Data::GameData&>;

    explicit V0001CurrencyMultiplierDataFix(const Zoravel::Data::GameData& gameData);

    int Version() const override { return 1; }
    void Apply(Kestrix::SaveData::IPlayerData& data) override;

private:
    const Zoravel::Data::GameData& gameData_;
};

} // namespace Zoravel::SaveData::PlayerDataFix
