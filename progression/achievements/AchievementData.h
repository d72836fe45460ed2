/*
 * Defines a polymorphic family of records, the functions that describe their JSON form, and the
 * set that owns them. Each concrete record adds its own target fields to a common base, and its
 * KxJsonRecord overload pairs a type name with the base fields plus those extra ones.
 * KxJsonSubtypes gathers the concrete classes under the base, so a list of base pointers can hold
 * a mix of kinds. AchievementSet keeps that list and hands out plain, non-owning pointers. A new
 * kind therefore needs a class, a KxJsonRecord overload and an entry in KxJsonSubtypes.
 */
#pragma once

#include "board/achievements/AchievementSignals.h"
#include "core/data/CurrencyType.h"
#include "core/data/DailyBonusData.h"
#include "core/data/WorldId.h"
#include "platform/json/Describe.h"
#include "platform/runtime/Enum.h"
#include "platform/runtime/TimeSpan.h"
#include "progression/achievements/AchievementEnums.h"
#include "progression/achievements/AchievementId.h"
#include "progression/achievements/AchievementTypeNames.h"

#include <memory>
#include <string>
#include <vector>

// The records of the achievement set: what every achievement and quest is (its kind, target,
// reward, period, category, world and prerequisites). They are small and only ever read
// together, so they share this header.
namespace Kestrix::Achievement
{

class AchievementDataBase
{
public:
    // The set deletes records through base pointers, so the destructor must be virtual. It also
    // makes the class polymorphic, which the dynamic_cast in GetDescription depends on.
    virtual ~AchievementDataBase() = default;

    // The type is written with its namespace because the member has the same name and hides it
    // inside the class; Prerequisites needs the same spelling.
    Achievement::AchievementId AchievementId{};
    Zoravel::Game::WorldId WorldId = Zoravel::Game::WorldId::None; // None: every world
    AchievementCategory Category = AchievementCategory::Engagement;
    // Stored apart from the C++ class, so nothing here forces the two to agree. A record left at
    // this default gets no description, since CollectionAchievement has no case there.
    AchievementType Type = AchievementType::CollectionAchievement; // names the record's own kind
    AchievementRefresh Refresh = AchievementRefresh::Never;
    AchievementRewardCurrency RewardCurrency = AchievementRewardCurrency::Premium;
    // The unit follows RewardCurrency: 60 means 60 gems with Premium, but 60 seconds of heart
    // income with MultiplierGrind.
    int RewardAmount = 0;
    std::string RewardIcon; // a sprite id
    // Held as ids rather than pointers, so a record can name one that comes later in the list.
    std::vector<Achievement::AchievementId> Prerequisites;
};

class SpendAchievementData final : public AchievementDataBase
{
public:
    // Also picks the second name in the description: Gems gives the gems text, another value the
    // hearts text.
    Data::CurrencyType Currency = Data::CurrencyType::Gems;
    int SpendAmount = 0;
};

class WatchAdAchievementData final : public AchievementDataBase
{
public:
    using WatchAdType = Achievement::WatchAdType;
    WatchAdType AdType = WatchAdType::UpgradeGiftBasket;
    int Amount = 0;
};

class MergeAchievementData final : public AchievementDataBase
{
public:
    int NumberOfMerges = 0;
    // Counted down from the player's highest unlocked level: with a highest level of 9 and a
    // distance of 2, the merge text names the animal of level 7.
    int DistanceFromMaxUnlockedAnimal = 0;
};

class BoostAchievementData final : public AchievementDataBase
{
public:
    // Below 2 the description uses the single-boost wording, which shows the boost's name and no
    // number.
    int NumberOfBoosts = 0;
    std::string BoostName; // a boost's name, or a multiplier key such as "2x"
};

class TotalMergeAchievementData final : public AchievementDataBase
{
public:
    // Counts merges of no particular animal; the base's WorldId decides whether the text speaks of
    // day, night or merges in general.
    int NumberOfMerges = 0;
};

class ButterflyAchievementData final : public AchievementDataBase
{
public:
    int NumberOfButterfliesToCatch = 0;
};

class BoostDurationAchievementData final : public AchievementDataBase
{
public:
    // The four parts make up one span, and unused parts stay 0: DurationHours = 2 alone means two
    // hours.
    int DurationDays = 0;
    int DurationHours = 0;
    int DurationMinutes = 0;
    int DurationSeconds = 0;

    Engine::TimeSpan Duration() const;
    // "3d", "5h", "30m", or "00:00:00" below a minute.
    std::string DurationString() const;
};

class DailyBonusAchievementData final : public AchievementDataBase
{
public:
    int Amount = 0;
    // Any selects a description without a bonus type; another value adds the type's name to the
    // text.
    Data::DailyBonusType BonusType = Data::DailyBonusType::Any;
};

class OpenContainerAchievementData final : public AchievementDataBase
{
public:
    enum class OpenContainerType
    {
        Bundle = 0,
        Basket = 1,
    };
    // The macro gets the enumerators by name, so a new one has to be added to this list as well as
    // to the enum.
    KX_NESTED_ENUM(OpenContainerType, TypeNames::OpenContainerType, Bundle, Basket)

    OpenContainerType Container = OpenContainerType::Bundle;
    int OpenCount = 0;
};

class BuyAchievementData final : public AchievementDataBase
{
public:
    enum class BuyType
    {
        Critter = 0,
    };
    // Holds a list of its own, to be kept in step with BuyType.
    KX_NESTED_ENUM(BuyType, TypeNames::BuyType, Critter)

    BuyType PurchaseType = BuyType::Critter;
    int NumberOfPurchases = 0;
};

class TotalActiveAccessoryAchievementData final : public AchievementDataBase
{
public:
    int NumberOfActiveAccessories = 0;
};

// Expands to nine comma-separated fields, so an overload can simply add its own after them. A new
// member of AchievementDataBase must be added here to appear in the records' JSON description. The
// macro is undefined after its last use and does not reach files that include this header.
#define KX_ACHIEVEMENT_BASE_FIELDS(T)                                                                        \
    ::Json::Field("AchievementId", &T::AchievementId), ::Json::Field("WorldId", &T::WorldId),                \
        ::Json::Field("Category", &T::Category), ::Json::Field("Type", &T::Type),                            \
        ::Json::Field("Refresh", &T::Refresh), ::Json::Field("RewardCurrency", &T::RewardCurrency),          \
        ::Json::Field("RewardAmount", &T::RewardAmount), ::Json::Field("RewardIcon", &T::RewardIcon),        \
        ::Json::Field("Prerequisites", &T::Prerequisites)

// The pointer parameter has no name and is not read: its type alone selects the overload that
// describes SpendAchievementData.
constexpr auto KxJsonRecord(const SpendAchievementData*)
{
    using T = SpendAchievementData;
    // The quoted strings are the field names in the data. Renaming a C++ member is harmless while
    // its string stays, but changing the string breaks the match with existing data.
    return Json::Record<T>(TypeNames::SpendData, KX_ACHIEVEMENT_BASE_FIELDS(T),
                           Json::Field("Currency", &T::Currency),
                           Json::Field("SpendAmount", &T::SpendAmount));
}
constexpr auto KxJsonRecord(const WatchAdAchievementData*)
{
    using T = WatchAdAchievementData;
    return Json::Record<T>(TypeNames::WatchAdData, KX_ACHIEVEMENT_BASE_FIELDS(T),
                           Json::Field("AdType", &T::AdType), Json::Field("Amount", &T::Amount));
}
constexpr auto KxJsonRecord(const MergeAchievementData*)
{
    using T = MergeAchievementData;
    return Json::Record<T>(TypeNames::MergeData, KX_ACHIEVEMENT_BASE_FIELDS(T),
                           Json::Field("NumberOfMerges", &T::NumberOfMerges),
                           Json::Field("DistanceFromMaxUnlockedAnimal", &T::DistanceFromMaxUnlockedAnimal));
}
constexpr auto KxJsonRecord(const BoostAchievementData*)
{
    using T = BoostAchievementData;
    return Json::Record<T>(TypeNames::BoostData, KX_ACHIEVEMENT_BASE_FIELDS(T),
                           Json::Field("NumberOfBoosts", &T::NumberOfBoosts),
                           Json::Field("BoostName", &T::BoostName));
}
constexpr auto KxJsonRecord(const TotalMergeAchievementData*)
{
    using T = TotalMergeAchievementData;
    // MergeAchievementData has a NumberOfMerges field too, so the type name, not the fields, tells
    // the two kinds apart.
    return Json::Record<T>(TypeNames::TotalMergeData, KX_ACHIEVEMENT_BASE_FIELDS(T),
                           Json::Field("NumberOfMerges", &T::NumberOfMerges));
}
constexpr auto KxJsonRecord(const ButterflyAchievementData*)
{
    using T = ButterflyAchievementData;
    return Json::Record<T>(TypeNames::ButterflyData, KX_ACHIEVEMENT_BASE_FIELDS(T),
                           Json::Field("NumberOfButterfliesToCatch", &T::NumberOfButterfliesToCatch));
}
constexpr auto KxJsonRecord(const BoostDurationAchievementData*)
{
    using T = BoostDurationAchievementData;
    // The four parts are described and the combined span is not, because Duration() works it out
    // from them on demand.
    return Json::Record<T>(TypeNames::BoostDurationData, KX_ACHIEVEMENT_BASE_FIELDS(T),
                           Json::Field("DurationDays", &T::DurationDays),
                           Json::Field("DurationHours", &T::DurationHours),
                           Json::Field("DurationMinutes", &T::DurationMinutes),
                           Json::Field("DurationSeconds", &T::DurationSeconds));
}
constexpr auto KxJsonRecord(const DailyBonusAchievementData*)
{
    using T = DailyBonusAchievementData;
    return Json::Record<T>(TypeNames::DailyBonusData, KX_ACHIEVEMENT_BASE_FIELDS(T),
                           Json::Field("Amount", &T::Amount), Json::Field("BonusType", &T::BonusType));
}
constexpr auto KxJsonRecord(const OpenContainerAchievementData*)
{
    using T = OpenContainerAchievementData;
    return Json::Record<T>(TypeNames::OpenContainerData, KX_ACHIEVEMENT_BASE_FIELDS(T),
                           Json::Field("Container", &T::Container), Json::Field("OpenCount", &T::OpenCount));
}
constexpr auto KxJsonRecord(const BuyAchievementData*)
{
    using T = BuyAchievementData;
    return Json::Record<T>(TypeNames::BuyData, KX_ACHIEVEMENT_BASE_FIELDS(T),
                           Json::Field("PurchaseType", &T::PurchaseType),
                           Json::Field("NumberOfPurchases", &T::NumberOfPurchases));
}
constexpr auto KxJsonRecord(const TotalActiveAccessoryAchievementData*)
{
    using T = TotalActiveAccessoryAchievementData;
    return Json::Record<T>(TypeNames::TotalActiveAccessoryData, KX_ACHIEVEMENT_BASE_FIELDS(T),
                           Json::Field("NumberOfActiveAccessories", &T::NumberOfActiveAccessories));
}
#undef KX_ACHIEVEMENT_BASE_FIELDS

// A record of the set names its kind; only these kinds can be made.
constexpr auto KxJsonSubtypes(const AchievementDataBase*)
{
    // The first argument is the base and the other eleven are the concrete kinds. The base is not
    // among the choices, so a plain AchievementDataBase cannot be made from data.
    return Json::OneOf<AchievementDataBase, SpendAchievementData, WatchAdAchievementData,
                       MergeAchievementData, BoostAchievementData, TotalMergeAchievementData,
                       ButterflyAchievementData, BoostDurationAchievementData, DailyBonusAchievementData,
                       OpenContainerAchievementData, BuyAchievementData, TotalActiveAccessoryAchievementData>(
        TypeNames::DataBase);
}

// "Data/Achievements/AchievementSet": every achievement and quest, in the order of every list
// built from it.
class AchievementSet
{
public:
    static constexpr const char* ResourcePath = "Data/Achievements/AchievementSet";

    // Owns the records. Growing the vector moves the pointers and not the records, so a reference
    // to a record stays valid until that record is removed or the set is destroyed.
    std::vector<std::unique_ptr<AchievementDataBase>> Achievements;

    // The first record with the id, or nothing.
    const AchievementDataBase* GetAchievement(AchievementId id) const;
    // Walks the list through GetAchievement, so a call costs as much as the lookup itself; keep
    // the returned pointer if the record is needed too.
    bool Contains(AchievementId id) const { return GetAchievement(id) != nullptr; }
};
KX_JSON_RECORD(AchievementSet, TypeNames::Set, Achievements)

} // namespace Kestrix::Achievement
