/*
 * Builds an achievement's text by choosing a localisation token from the record's kind and putting
 * the record's numbers and names into its placeholders. GetDescription switches on Type, casts the
 * record to the matching class and returns from inside the case. Whatever leaves the switch
 * without returning is logged as an error and gives no text. Merge records also take an animal
 * name from the tracker's metadata, so their text can change once the tracker is running.
 */
#include "progression/achievements/AchievementDescriptions.h"

#include "core/util/formatting/NumberFormatter.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "platform/engine/Debug.h"
#include "progression/achievements/AchievementData.h"
#include "progression/achievements/AchievementProcessorMetadata.h"
#include "progression/achievements/IAchievementTracker.h"

#include <string_view>

namespace Kestrix::Achievement
{

namespace
{
// Edits text in place, from left to right. The placeholder must not be empty: find would match at
// the same spot again and the loop would not end. Fill passes "XXX" and "YYY".
void ReplaceAll(std::string& text, std::string_view placeholder, std::string_view value)
{
    // The search goes on behind the inserted value, so a value that contains the placeholder is
    // not expanded again. Without this step, putting "XXXX" in for "XXX" would loop forever.
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

// Takes the text by value, so the edits stay local. The two views are read during the call and not
// kept, which lets callers pass temporary strings.
std::string Fill(std::string text, std::string_view xxx, std::optional<std::string_view> yyy = std::nullopt)
{
    ReplaceAll(text, "XXX", xxx);
    // A missing second value leaves "YYY" in the text, while an empty one removes it: "MERGE_LEVEL
    // 2|YYY" against "MERGE_LEVEL 2|".
    if (yyy)
        ReplaceAll(text, "YYY", *yyy);
    return text;
}

template <class T>
const T& As(const AchievementDataBase& record)
{
    return static_cast<const T&>(record);
}
} // namespace

// Keeps references to the three services and owns none of them, so they must outlive this object.
AchievementDescriptions::AchievementDescriptions(const Localization::ILocalizedTextProvider& text,
                                                 IAchievementTracker& tracker,
                                                 const Util::NumberFormatter& formatter)
    : text_(text), tracker_(tracker), formatter_(formatter)
{
}

std::optional<std::string> AchievementDescriptions::GetDescription(const AchievementDataBase& record) const
{
    const auto token = [&](std::string_view name) { return text_.GetLocalString(name); };
    // The set names each record's kind in its Type; a record of another kind has no text.
    const auto of = [&]<class T>(std::type_identity<T>) { return dynamic_cast<const T*>(&record); };
    // Type and class must agree in each handled case. If the cast gives null, the case breaks out
    // to the error below instead of reading fields the record does not have.
    switch (record.Type)
    {
    case AchievementType::SpendAchievement:
        // A Gems record with SpendAmount 50 puts "50" in for XXX and the localised gems name in
        // for YYY.
        if (const auto* r = of(std::type_identity<SpendAchievementData>()))
            return Fill(token("ACHIEVEMENT_DESCRIPTION_SPEND"), std::to_string(r->SpendAmount),
                        token(r->Currency == Data::CurrencyType::Gems ? "GEMS" : "HEARTS"));
        break;
    case AchievementType::WatchAdAchievement:
        if (const auto* r = of(std::type_identity<WatchAdAchievementData>()))
        {
            // The general text stays in use for an ad type that has no case in the inner switch.
            const char* name = "ACHIEVEMENT_DESCRIPTION_WATCH_AD";
            switch (r->AdType)
            {
            case WatchAdType::UpgradeGiftBasket:
                name = "ACHIEVEMENT_DESCRIPTION_WATCH_AD_UPGRADE_GIFT";
                break;
            case WatchAdType::FreeCritter:
                name = "ACHIEVEMENT_DESCRIPTION_WATCH_AD_FREE_CRITTER";
                break;
            case WatchAdType::HeartsMultiplier:
                name = "ACHIEVEMENT_DESCRIPTION_WATCH_AD_FREE_MULTIPLIER";
                break;
            case WatchAdType::WelcomeBackBonus:
                name = "ACHIEVEMENT_DESCRIPTION_WATCH_AD_WELCOME_BACK";
                break;
            }
            return Fill(token(name), std::to_string(r->Amount));
        }
        break;
    case AchievementType::MergeAchievement:
        if (const auto* r = of(std::type_identity<MergeAchievementData>()))
        {
            // Looked up by id at each call. The cast gives null both for missing metadata and for
            // metadata of another kind, so one check below covers the two.
            const auto* metadata = dynamic_cast<const MergeAchievementProcessorMetadata*>(
                tracker_.GetMetadata(r->AchievementId));
            // Without metadata an empty name is passed rather than no name, so YYY disappears from
            // the text instead of being shown to the player.
            return Fill(token("ACHIEVEMENT_DESCRIPTION_MERGE_LEVEL"), std::to_string(r->NumberOfMerges),
                        metadata != nullptr ? std::string_view(metadata->AnimalName) : std::string_view());
        }
        break;
    case AchievementType::BoostAchievement:
        if (const auto* r = of(std::type_identity<BoostAchievementData>()))
        {
            // In the single form XXX is the boost's name: a count of 1 with "2x" gives
            // "SINGLE_BOOST 2x" in the test. A count of 4 puts the number in XXX and the name in
            // YYY. A count of 0 takes the single form too.
            if (r->NumberOfBoosts < 2)
                return Fill(token("ACHIEVEMENT_DESCRIPTION_SINGLE_BOOST"), r->BoostName);
            return Fill(token("ACHIEVEMENT_DESCRIPTION_BOOST"), std::to_string(r->NumberOfBoosts),
                        r->BoostName);
        }
        break;
    case AchievementType::TotalMergeAchievement:
        if (const auto* r = of(std::type_identity<TotalMergeAchievementData>()))
        {
            // World1 has the day text and World2 the night text; other values, including None, use
            // the general one.
            const char* name =
                r->WorldId == Zoravel::Game::WorldId::World1   ? "ACHIEVEMENT_DESCRIPTION_DAY_MERGE"
                : r->WorldId == Zoravel::Game::WorldId::World2 ? "ACHIEVEMENT_DESCRIPTION_NIGHT_MERGE"
                                                               : "ACHIEVEMENT_DESCRIPTION_MERGE";
            return Fill(token(name), std::to_string(r->NumberOfMerges));
        }
        break;
    case AchievementType::ButterflyAchievement:
        if (const auto* r = of(std::type_identity<ButterflyAchievementData>()))
            return Fill(token("ACHIEVEMENT_DESCRIPTION_BUTTERFLY"),
                        std::to_string(r->NumberOfButterfliesToCatch));
        break;
    case AchievementType::BoostDurationAchievement:
        // The span goes through the shared formatter and not through the record's DurationString:
        // two hours reads "2H 0M" in the test.
        if (const auto* r = of(std::type_identity<BoostDurationAchievementData>()))
            return Fill(token("ACHIEVEMENT_DESCRIPTION_BOOST_DURATION"),
                        formatter_.FormatDuration(r->Duration()));
        break;
    case AchievementType::DailyBonusAchievement:
        if (const auto* r = of(std::type_identity<DailyBonusAchievementData>()))
        {
            // Any needs no type name, so it has a text of its own with just the amount.
            if (r->BonusType == Data::DailyBonusType::Any)
                return Fill(token("ACHIEVEMENT_DESCRIPTION_DAILY_BONUS"), std::to_string(r->Amount));
            // YYY receives the enumerator's name, such as "Gems", and not a localised text.
            return Fill(token("ACHIEVEMENT_DESCRIPTION_DAILY_BONUS_TYPE"), std::to_string(r->Amount),
                        Engine::EnumToString(r->BonusType));
        }
        break;
    case AchievementType::OpenContainerAchievement:
        if (const auto* r = of(std::type_identity<OpenContainerAchievementData>()))
        {
            // Owns the localised name while Fill reads a view of it. It stays empty for a
            // container that is neither of the two, and YYY is then left as it is.
            std::optional<std::string> name;
            if (r->Container == OpenContainerAchievementData::OpenContainerType::Bundle)
                name = token("BUNDLES");
            else if (r->Container == OpenContainerAchievementData::OpenContainerType::Basket)
                name = token("GIFT_BASKETS");
            return Fill(token("ACHIEVEMENT_DESCRIPTION_CONTAINER"), std::to_string(r->OpenCount),
                        name ? std::optional<std::string_view>(*name) : std::nullopt);
        }
        break;
    case AchievementType::BuyAchievement:
        if (const auto* r = of(std::type_identity<BuyAchievementData>()))
        {
            // Works like the container's name above: a purchase type without a text passes no
            // second value.
            std::optional<std::string> name;
            if (r->PurchaseType == BuyAchievementData::BuyType::Critter)
                name = token("CRITTERS_FROM_CRITTER_SHOP");
            return Fill(token("ACHIEVEMENT_DESCRIPTION_BUY"), std::to_string(r->NumberOfPurchases),
                        name ? std::optional<std::string_view>(*name) : std::nullopt);
        }
        break;
    case AchievementType::TotalActiveAccessoryAchievement:
        if (const auto* r = of(std::type_identity<TotalActiveAccessoryAchievementData>()))
            return Fill(token("ACHIEVEMENT_DESCRIPTION_ACCESSORIES"),
                        std::to_string(r->NumberOfActiveAccessories));
        break;
    default:
        break;
    }
    // Reached by a type without a case, such as CollectionAchievement, and by a record whose class
    // does not fit its Type. The message gives the Type in both situations.
    Engine::Debug::LogError("Achievement type " + Engine::EnumToString(record.Type) +
                            " not currently supported");
    return std::nullopt;
}

} // namespace Kestrix::Achievement
