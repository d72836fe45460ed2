/*
 * Sums gems from the saved levels of worlds 0 and 1 and overwrites the balance.
 */
#include "core/save/fixes/settings/V0003GemBalanceFix.h"

#include "core/save/IPlayerSettings.h"
#include "core/save/fixes/settings/Utils.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"

#include <cstdint>

namespace Zoravel::SaveData::PlayerSettingsFix
{

V0003GemBalanceFix::V0003GemBalanceFix(Kestrix::Util::IFileIO& fileIO) : fileIO_(fileIO) {}

void V0003GemBalanceFix::Apply(Kestrix::SaveData::IPlayerSettings& data)
{
    std::int64_t gems = 0;
    // Integer division rounds each world down to a multiple of 3 before adding: levels 8 and 5
    // give 6 + 3 = 9, not 12. A missing world adds nothing.
    for (const int worldIndex : {0, 1})
        if (const auto world = Utils::ReadPlayerData(fileIO_, worldIndex))
            gems += world->ExperienceLevel / 3 * 3;
    Engine::Debug::Log(Engine::Format("Rewarding {0} for loyalty", gems));
    data.GemBalance = gems;
}

} // namespace Zoravel::SaveData::PlayerSettingsFix
