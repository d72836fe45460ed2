/*
 * Checks how names are resolved from JSON text and what the shipped asset contains. Both tests
 * parse through Read and then ask GetEventName and GetList, so they cover the JSON field names as
 * well as the lookup.
 */
#include "monetisation/ads/AdEventNameOverride.h"

#include "platform/json/Serializer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace Kestrix::Util::Ads::Mediation
{
namespace
{

using EventType = AdEventNameOverride::EventType;

// A failed parse is reported but does not stop the test: an object with no lists takes the place
// of the missing value.
AdEventNameOverride Read(const std::string& text)
{
    Json::ReadResult<AdEventNameOverride> read = Json::Read<AdEventNameOverride>(text);
    EXPECT_FALSE(read.Failed()) << read.error;
    return read.value.value_or(AdEventNameOverride{});
}

TEST(AdEventNameOverride, TheFirstEntryOfTheTypeRenamesAndEverythingElseKeepsTheDefault)
{
    const AdEventNameOverride names = Read(R"({
        "Impression": [{"type": "Interstitial", "event_name": "int_shown"},
                       {"type": "Rewarded", "event_name": "rew_shown"},
                       {"type": "Rewarded", "event_name": "second"}],
        "Reward": [{"type": "Rewarded", "event_name": ""}],
        "Click": []
    })");
    const struct
    {
        AdType type;
        EventType event;
        std::string name;
    } cases[] = {
        {AdType::Rewarded, EventType::Impression, "rew_shown"},        // the first of two wins
        {AdType::Interstitial, EventType::Impression, "int_shown"},    //
        {AdType::Banner, EventType::Impression, "Banner_Impression"},  // another type is untouched
        {AdType::Rewarded, EventType::Reward, ""},                     // an empty name stays empty
        {AdType::Interstitial, EventType::Reward, "Interstitial_Reward"},
        {AdType::Rewarded, EventType::Click, "Rewarded_Click"},        // an empty list
        {AdType::Rewarded, EventType::LoadError, "Rewarded_LoadError"}, // a missing list
        {AdType::Banner, EventType::Revenue, "Banner_Revenue"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names.GetEventName(c.type, c.event), c.name) << Engine::EnumToString(c.event);
    // A missing list gives null and an empty one a valid pointer, although GetEventName treats
    // them alike.
    EXPECT_EQ(names.GetList(EventType::LoadError), nullptr);
    ASSERT_NE(names.GetList(EventType::Click), nullptr);
    EXPECT_TRUE(names.GetList(EventType::Click)->empty());
    // One past Revenue, the last kind, which is 8.
    EXPECT_EQ(names.GetList(static_cast<EventType>(9)), nullptr);
}

TEST(AdEventNameOverride, TheShippedAssetHoldsNineEmptyListsAndRenamesNothing)
{
    std::ifstream in(std::string(KX_ASSETS_DIR) + "/Resources/Data/Ads/AdEventNameOverride.json");
    std::stringstream text;
    text << in.rdbuf();
    const AdEventNameOverride names = Read(text.str());
    for (EventType event : Engine::EnumValues<EventType>())
    {
        // The loop takes its kinds from the enumeration, so a kind added there without a list in
        // the asset fails here. The assertion also guards the dereference on the next line.
        ASSERT_NE(names.GetList(event), nullptr) << Engine::EnumToString(event);
        EXPECT_TRUE(names.GetList(event)->empty());
        EXPECT_EQ(names.GetEventName(AdType::Rewarded, event), "Rewarded_" + Engine::EnumToString(event));
    }
}

} // namespace
} // namespace Kestrix::Util::Ads::Mediation
