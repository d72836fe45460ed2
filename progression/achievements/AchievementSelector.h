#pragma once

#include "platform/di/Deps.h"
#include "progression/achievements/AchievementEnums.h"

#include <vector>

namespace Engine
{
class IRandomSource;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Achievement
{

class AchievementDataBase;
class AchievementSet;

// Draws the quest of a period and category for the current world, uniformly from the set's
// candidates; status and prerequisites play no part, so last period's quest may come again.
class AchievementSelector
{
public:
    using Inject = Di::Deps<const AchievementSet&, SaveData::ISaveManager&, Engine::IRandomSource&>;

    AchievementSelector(const AchievementSet& set, SaveData::ISaveManager& playerData,
                        Engine::IRandomSource& random);

    // Nothing when no record fits.
    const AchievementDataBase* Select(AchievementRefresh refresh, AchievementCategory category);

private:
    const AchievementSet& set_;
    SaveData::ISaveManager& playerData_;
    Engine::IRandomSource& random_;
    std::vector<const AchievementDataBase*> candidates_;
};

} // namespace Kestrix::Achievement
