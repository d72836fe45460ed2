/*
 * Declares the step that turns saved world progress into badges, reading world records through the
 * file access and tiers from the badge data.
 */
#pragma once

#include "core/save/IPlayerFix.h"
#include "platform/di/Deps.h"

namespace Kestrix::Util
{
class IFileIO;
}

namespace Zoravel::Badge
{
struct BadgeDataSet;
}

namespace Zoravel::SaveData::PlayerSettingsFix
{

// Awards the badges that the worlds' progress had already earned.
class V0010WorldBadgeFix final : public Kestrix::SaveData::IPlayerSettingsFix
{
public:
    using Interfaces = Di::Implements<Kestrix::SaveData::IPlayerSettingsFix>;
    using Inject = Di::Deps<Kestrix::Util::IFileIO&, Zoravel::Badge::BadgeDataSet&>;

    // Both arguments are kept by reference and must outlive this object.
    V0010WorldBadgeFix(Kestrix::Util::IFileIO& fileIO, const Zoravel::Badge::BadgeDataSet& badges);

    int Version() const override { return 10; }
    // Worlds without a record are skipped. The critter badge is judged by the unlock level plus 1,
    // so a saved 4 counts as 5.
    void Apply(Kestrix::SaveData::IPlayerSettings& data) override;

private:
    Kestrix::Util::IFileIO& fileIO_;
    const Zoravel::Badge::BadgeDataSet& badges_;
};

} // namespace Zoravel::SaveData::PlayerSettingsFix
