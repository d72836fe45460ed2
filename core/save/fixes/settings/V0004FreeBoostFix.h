#pragma once

#include "core/save/IPlayerFix.h"
#include "platform/di/Deps.h"

namespace Kestrix::Util
{
class IFileIO;
class IServerSettings;
} // namespace Kestrix::Util

namespace Zoravel::SaveData::PlayerSettingsFix
{

// Gives two "1h2x" boosts to players who will not get the boost tutorial's boost.
class V0004FreeBoostFix final : public Kestrix::SaveData::IPlayerSettingsFix
{
public:
    using Interfaces = Di::Implements<Kestrix::SaveData::IPlayerSettingsFix>;
    using Inject = Di::Deps<Kestrix::Util::IFileIO&, Kestrix::Util::IServerSettings&>;

    V0004FreeBoostFix(Kestrix::Util::IFileIO& fileIO, const Kestrix::Util::IServerSettings& serverSettings);

    int Version() const override { return 4; }
    void Apply(Kestrix::SaveData::IPlayerSettings& data) override;

private:
    Kestrix::Util::IFileIO& fileIO_;
    const Kestrix::Util::IServerSettings& serverSettings_;
};

} // namespace Zoravel::SaveData::PlayerSettingsFix
