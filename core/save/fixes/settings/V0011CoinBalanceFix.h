/*
 * Declares the step that copies coin balances, using the file access to reach the world records.
 */
#pragma once

#include "core/save/IPlayerFix.h"
#include "platform/di/Deps.h"

namespace Kestrix::Util
{
class IFileIO;
}

namespace Zoravel::SaveData::PlayerSettingsFix
{

// Fills the per-world copies of the hearts from the world files.
class V0011CoinBalanceFix final : public Kestrix::SaveData::IPlayerSettingsFix
{
public:
    using Interfaces = Di::Implements<Kestrix::SaveData::IPlayerSettingsFix>;
    using Inject = Di::Deps<Kestrix::Util::IFileIO&>;

    explicit V0011CoinBalanceFix(Kestrix::Util::IFileIO& fileIO);

    int Version() const override { return 11; }
    // Covers the worlds in the unlocked list and leaves other entries alone.
    void Apply(Kestrix::SaveData::IPlayerSettings& data) override;

private:
    // Held by reference, so it must outlive this object.
    Kestrix::Util::IFileIO& fileIO_;
};

} // namespace Zoravel::SaveData::PlayerSettingsFix
