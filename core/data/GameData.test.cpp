/*
 * Checks how the game data is read from JSON and searched, along with the price text and the build
 * facts. The texts go through the registered loader rather than straight to the serializer, so
 * registration and error handling are covered too. Most checks read one shared fixture, which
 * holds duplicates, near matches and gaps on purpose.
 */
#include "core/data/GameData.h"

#include "core/data/BuildHelper.h"
#include "platform/engine/AssetLoaders.h"
#include "platform/testing/Harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace Zoravel::Data::Tests
{
namespace
{

using Kestrix::Data::CurrencyType;
using ProductId = Kestrix::Data::PurchaseData::Id;

// What the game data's loader makes of a text.
std::shared_ptr<GameData> Load(const std::string& text)
{
    Engine::AssetLoaders loaders;
    RegisterGameDataLoader(loaders);
    const Engine::AssetLoaders::Loader* loader = loaders.Find(typeid(GameData));
    EXPECT_NE(loader, nullptr);
    EXPECT_EQ(loader->extension, "json");
    // The cast does no check at run time. It holds because the loader was looked up under
    // typeid(GameData) and that loader makes a GameData.
    return std::static_pointer_cast<GameData>(loader->parse(text));
}

// The second "5m2x" has no cost, so taking the wrong duplicate shows. "Prod" stands before "prod",
// so a case-blind search would stop too early. Enum values come both as names and as numbers, and
// the unknown member at the end must be ignored.
const char* const Fixture = R"({
  "Boosts": [
    {"Name": "5m2x", "Multiplier": 2, "DurationMinutes": 5, "CostInGems": 3},
    {"Name": "1h2x", "Multiplier": 2, "DurationHours": 1},
    {"Name": "5m2x", "Multiplier": 9}
  ],
  "Accessories": [
    {"Id": "HollyXmasCostume", "AccessoryType": 4, "SkinWorld": "World2", "SkinAnimal": 5,
     "UnlockRequirement": {"RequirementType": "XpLevel", "Level": 4, "WorldId": -1}}
  ],
  "Purchases": [
    {"PurchaseId": "TinyGemPack", "ProductType": 0, "GoogleProductId": "gems.tiny", "RestrictToPlatform": "Android",
     "PackData": {"id": "TinyGemPack", "currencyItems": [{"currency": "Gems", "value": 60}]}},
    {"PurchaseId": "NoAds", "ProductType": 1, "Requirements": ["BetterBundle1"]}
  ],
  "StarterPack": {"id": "StarterPack1", "boostItems": [{"boostId": "1h2x"}], "ShowDynamicItems": false},
  "EnvironmentConfigs": [
    {"EnvironmentName": "Prod"},
    {"EnvironmentName": "prod", "AttributionConfigs": [{"Platform": "Android", "AppKey": "token"}]}
  ],
  "CalendarItems": [{"TileSize": 2, "Award": {"AwardData": {"bonusType": "Gems", "valueType": 2}}}],
  "CurrencyMultiplierDurationInSeconds": 3600,
  "LanguageOverride": "fr",
  "CurrencyIcons": {"Gems": "icon-gems"},
  "Unknown": {"ignored": true}
})";

TEST(GameDataTest, AnAssetReadsItsValuesAndKeepsTheDefaultsOfTheRest)
{
    const auto data = Load(Fixture);
    // The asset's value wins over the default of 7200.
    EXPECT_EQ(data->CurrencyMultiplierDurationInSeconds, 3600);
    EXPECT_EQ(data->LanguageOverride, Kestrix::Localization::Language::fr);
    // From here to the event date the fixture is silent, so these are the defaults of the class. A
    // date left out reads as DateTime's minimum.
    EXPECT_FLOAT_EQ(data->MoreGiftUnlockChance2, 0.4f);
    EXPECT_FLOAT_EQ(data->OfflineCurrencyGenerationFactor, 0.1f);
    EXPECT_EQ(data->StoreUnlockThreshold, 4);
    EXPECT_EQ(data->StarterPackTimeLimitInSeconds, 86400);
    EXPECT_EQ(data->EventEndDate, Engine::DateTime::MinValue());

    ASSERT_EQ(data->Purchases.size(), 2u);
    EXPECT_EQ(data->Purchases[0].RestrictToPlatform, Kestrix::Util::PlatformType::Android);
    ASSERT_NE(data->Purchases[0].PackData, nullptr);
    EXPECT_EQ(data->Purchases[0].PackData->currencyItems.at(0).value, 60);
    // Left out of this pack, the flag reads as true; the starter pack below sets it to false, so
    // both ways are covered.
    EXPECT_TRUE(data->Purchases[0].PackData->ShowDynamicItems());
    // A purchase without a pack in the JSON has a null pointer, which readers must check for.
    EXPECT_EQ(data->Purchases[1].PackData, nullptr);
    EXPECT_FALSE(data->Purchases[1].HideInStore);
    EXPECT_EQ(data->Purchases[1].Requirements, std::vector<ProductId>{ProductId::BetterBundle1});
    ASSERT_TRUE(data->StarterPack.has_value());
    EXPECT_EQ(data->StarterPack->id, ProductId::StarterPack1);
    EXPECT_FALSE(data->StarterPack->ShowDynamicItems());
    EXPECT_EQ(data->CalendarItems.at(0).Award.AwardData.bonusType, Kestrix::Data::DailyBonusType::Gems);
    EXPECT_EQ(data->CurrencyIcons.Get(CurrencyType::Gems), "icon-gems");
    // The fixture gives an icon to Gems alone, so asking for Hearts must throw rather than answer
    // an empty id.
    EXPECT_THROW(data->CurrencyIcons.Get(CurrencyType::Hearts), std::out_of_range);

    const AccessoryData* skin = data->GetAccessoryData(AccessoryId::HollyXmasCostume);
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(skin->IsSkin());
    EXPECT_EQ(skin->SkinWorld, Game::WorldId::World2);
    // The JSON holds the number -1 here, while SkinWorld above is given by name.
    EXPECT_EQ(skin->UnlockRequirement.WorldId, Game::WorldId::None);
    // An unknown accessory is answered with null, unlike an unknown boost or environment, which
    // throws.
    EXPECT_EQ(data->GetAccessoryData(AccessoryId::Crown), nullptr);
}

TEST(GameDataTest, LookUpsTakeTheFirstExactMatch)
{
    const auto data = Load(Fixture);
    // A cost of 3 belongs to the first of the two "5m2x" entries.
    EXPECT_EQ(data->GetBoostData("5m2x").CostInGems, 3);
    EXPECT_EQ(data->GetBoostData("1h2x").Duration(), Engine::TimeSpan::FromHours(1));
    for (const char* missing : {"5M2X", ""})
    {
        // Caught by hand because the message is checked as well as the type. ADD_FAILURE reports a
        // lookup that returns instead of throwing.
        try
        {
            data->GetBoostData(missing);
            ADD_FAILURE() << missing;
        }
        catch (const std::out_of_range& error)
        {
            EXPECT_EQ(std::string(error.what()), std::string("No boost found with id: ") + missing);
        }
    }
    // The two spellings are told apart by their attribution lists: "prod" has one entry and "Prod"
    // has none.
    EXPECT_EQ(data->GetEnvironmentConfig().AttributionConfigs.at(0).AppKey, "token");
    EXPECT_EQ(data->GetEnvironmentConfig("Prod").AttributionConfigs.size(), 0u);
    EXPECT_THROW(data->GetEnvironmentConfig("PROD"), std::out_of_range);

    // Even as the sole environment, "Prod" does not stand in for "prod".
    const auto onlyCapital = Load(R"({"EnvironmentConfigs":[{"EnvironmentName":"Prod"}]})");
    EXPECT_THROW(onlyCapital->GetEnvironmentConfig(), std::out_of_range);
}

TEST(GameDataTest, AnUnreadableAssetIsAnError)
{
    // Three ways to fail: a number where a list belongs, no text at all, and a language name the
    // enum lacks.
    EXPECT_THROW(Load("{\"Boosts\": 3}"), std::runtime_error);
    EXPECT_THROW(Load(""), std::runtime_error);
    EXPECT_THROW(Load("{\"LanguageOverride\": \"xx\"}"), std::runtime_error);
}

TEST(SharedDataTypesTest, CostTextAndBuildFacts)
{
    EXPECT_EQ((CostData{CurrencyType::Gems, 2.0f}).ToString(), "2 Gems");
    EXPECT_EQ((CostData{CurrencyType::Hearts, 12.5f}).ToString(), "12.5 Hearts");

    // This must come before the harness is made: with no runtime current, the query throws. Once
    // the harness exists, the same query answers.
    EXPECT_THROW(Kestrix::Util::BuildHelper::VersionNumber(), std::logic_error);
    Engine::Testing::Harness harness;
    // These are the facts the harness reports when set up with its defaults.
    EXPECT_EQ(Kestrix::Util::BuildHelper::PlatformType(), Kestrix::Util::PlatformType::Android);
    EXPECT_EQ(Kestrix::Util::BuildHelper::VersionNumber(), "0.1.0");
    EXPECT_FALSE(Kestrix::Util::BuildHelper::IsDevelopmentBuild());
}

} // namespace
} // namespace Zoravel::Data::Tests
