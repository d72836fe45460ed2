/*
 * Turns an achievement record into the processor that applies its rule. Create picks the processor
 * class and the expected record class from the record's Type, and Make checks that the record
 * really is of that class before building. Either step can fail, which is logged and answered with
 * a null pointer. The factory keeps no list of what it builds: each call makes a new processor,
 * owned by the caller.
 */
#include "progression/achievements/AchievementProcessorFactory.h"

#include "platform/engine/Debug.h"
#include "progression/achievements/AchievementProcessors.h"

namespace Kestrix::Achievement
{

namespace
{
// Processor and Kind are named by the caller, while Extra is deduced from the further arguments.
// These go on as references, so services such as the animal set are not copied on the way.
template <class Processor, class Kind, class... Extra>
std::unique_ptr<IAchievementProcessor> Make(AchievementSaveManager& saveData,
                                            const AchievementDataBase& record, Extra&... extra)
{
    // The record's Type must name its own kind; a set whose record says otherwise gets no rule.
    const auto* kind = dynamic_cast<const Kind*>(&record);
    // A dynamic_cast on a pointer gives null on a mismatch instead of throwing. A record with Type
    // SpendAchievement that is not a SpendAchievementData therefore ends here with a log entry.
    if (kind == nullptr)
    {
        Engine::Debug::LogError("Achievement " + Engine::EnumToString(record.AchievementId) + " is no " +
                                Engine::EnumToString(record.Type));
        return nullptr;
    }
    return std::make_unique<Processor>(saveData, *kind, extra...);
}
} // namespace

AchievementProcessorFactory::AchievementProcessorFactory(AchievementSaveManager& saveData,
                                                         Zoravel::Data::IAnimalSet& animalSet,
                                                         SaveData::ISaveManager& playerData)
    : saveData_(saveData), animalSet_(animalSet), playerData_(playerData)
{
}

// Callers must test the result for null before using it. A new achievement type needs a case here
// that pairs its processor with its data class.
std::unique_ptr<IAchievementProcessor> AchievementProcessorFactory::Create(const AchievementDataBase& record)
{
    switch (record.Type)
    {
    case AchievementType::SpendAchievement:
        return Make<SpendAchievementProcessor, SpendAchievementData>(saveData_, record);
    case AchievementType::WatchAdAchievement:
        return Make<WatchAdAchievementProcessor, WatchAdAchievementData>(saveData_, record);
    case AchievementType::MergeAchievement:
        // Merge rules also take the animal set and the player's save data, passed through Extra;
        // the other cases need only the achievement save manager and the record.
        return Make<MergeAchievementProcessor, MergeAchievementData>(saveData_, record, animalSet_,
                                                                     playerData_);
    case AchievementType::BoostAchievement:
        return Make<BoostAchievementProcessor, BoostAchievementData>(saveData_, record);
    case AchievementType::TotalMergeAchievement:
        return Make<TotalMergeAchievementProcessor, TotalMergeAchievementData>(saveData_, record);
    case AchievementType::ButterflyAchievement:
        return Make<ButterflyAchievementProcessor, ButterflyAchievementData>(saveData_, record);
    case AchievementType::BoostDurationAchievement:
        return Make<BoostDurationAchievementProcessor, BoostDurationAchievementData>(saveData_, record);
    case AchievementType::DailyBonusAchievement:
        return Make<DailyBonusAchievementProcessor, DailyBonusAchievementData>(saveData_, record);
    case AchievementType::OpenContainerAchievement:
        return Make<OpenContainerAchievementProcessor, OpenContainerAchievementData>(saveData_, record);
    case AchievementType::BuyAchievement:
        return Make<BuyAchievementProcessor, BuyAchievementData>(saveData_, record);
    case AchievementType::TotalActiveAccessoryAchievement:
        return Make<TotalActiveAccessoryAchievementProcessor, TotalActiveAccessoryAchievementData>(saveData_,
                                                                                                   record);
    default:
        break;
    }
    // Reached for any type without a case above, so an unsupported record is reported and yields
    // no processor instead of stopping the program.
    Engine::Debug::LogError("Achievement type " + Engine::EnumToString(record.Type) +
                            " not currently supported");
    return nullptr;
}

} // namespace Kestrix::Achievement
