#pragma once

#include "core/save/record/ISaveManager.h"
#include "platform/di/Deps.h"

namespace Di
{
class SignalBus;
}

namespace Kestrix::SaveData
{
class AchievementState;
}

namespace Kestrix::Achievement
{

class AchievementSet;

// Unlocks every locked achievement whose prerequisites are all claimed.
class AchievementRequirementsProcessor
{
public:
    using Inject = Di::Deps<const AchievementSet&,
                            SaveData::Record::ISaveManager<SaveData::AchievementState>&, Di::SignalBus&>;

    AchievementRequirementsProcessor(const AchievementSet& set,
                                     SaveData::Record::ISaveManager<SaveData::AchievementState>& saveData,
                                     Di::SignalBus& signals);

    // Fires AchievementUnlockedCommand::Signal with the ones it unlocked, if any.
    void RefreshUnlockedAchievements();

private:
    const AchievementSet& set_;
    SaveData::Record::ISaveManager<SaveData::AchievementState>& saveData_;
    Di::SignalBus& signals_;
};

} // namespace Kestrix::Achievement
