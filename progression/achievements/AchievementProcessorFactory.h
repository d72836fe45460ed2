#pragma once

#include "core/save/record/ISaveManager.h"
#include "platform/di/Deps.h"

#include <memory>

namespace Kestrix::SaveData
{
class AchievementState;
class ISaveManager;
} // namespace Kestrix::SaveData

namespace Zoravel::Data
{
class IAnimalSet;
}

namespace Kestrix::Achievement
{

class AchievementDataBase;
class IAchievementProcessor;

// Builds the progress rule of a record's kind; a kind without one (a collection) gets nothing.
class AchievementProcessorFactory
{
public:
    using Inject = Di::Deps<SaveData::Record::ISaveManager<SaveData::AchievementState>&,
                            Zoravel::Data::IAnimalSet&, SaveData::ISaveManager&>;

    AchievementProcessorFactory(SaveData::Record::ISaveManager<SaveData::AchievementState>& saveData,
                                Zoravel::Data::IAnimalSet& animalSet, SaveData::ISaveManager& playerData);

    // The record outlives the processor (both belong to the scene).
    std::unique_ptr<IAchievementProcessor> Create(const AchievementDataBase& record);

private:
    SaveData::Record::ISaveManager<SaveData::AchievementState>& saveData_;
    Zoravel::Data::IAnimalSet& animalSet_;
    SaveData::ISaveManager& playerData_;
};

} // namespace Kestrix::Achievement
