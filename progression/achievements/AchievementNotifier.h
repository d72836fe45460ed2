#pragma once

#include "core/save/record/ISaveManager.h"
#include "platform/di/Deps.h"

namespace Kestrix::SaveData
{
class AchievementState;
class ISaveManager;
} // namespace Kestrix::SaveData

namespace Kestrix::Data
{
class NotificationsData;
}

namespace Kestrix::Achievement
{

class AchievementSet;

// The red dot: how many achievements of this world (or of every world) wait to be claimed.
class AchievementNotifier
{
public:
    using Inject = Di::Deps<SaveData::Record::ISaveManager<SaveData::AchievementState>&,
                            const AchievementSet&, SaveData::ISaveManager&, Data::NotificationsData&>;

    AchievementNotifier(SaveData::Record::ISaveManager<SaveData::AchievementState>& saveData,
                        const AchievementSet& set, SaveData::ISaveManager& playerData,
                        Data::NotificationsData& notifications);

    void Refresh();

private:
    SaveData::Record::ISaveManager<SaveData::AchievementState>& saveData_;
    const AchievementSet& set_;
    SaveData::ISaveManager& playerData_;
    Data::NotificationsData& notifications_;
};

} // namespace Kestrix::Achievement
