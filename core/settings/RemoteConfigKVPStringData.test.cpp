/*
 * Checks the key-value records through two concrete ones: parsing and merging, typed reads with
 * their fallback and warnings, and the offer window against the clock. Records are built straight
 * from a default text and changed with UpdateValues, so no settings object is needed. Merges add
 * up within a test, so a step starts from what the earlier ones left. The window tests set the
 * wall clock themselves, and the harness collects the logged warnings.
 */
#include "core/settings/AdPassBannerOfferData.h"
#include "core/settings/WorldSelectorOfferData.h"
#include "platform/testing/Harness.h"
#include "platform/testing/ScopedTimeZone.h"
#include "platform/testing/ScopedWallClock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zoravel::Data
{
namespace
{

using ::testing::HasSubstr;

constexpr const char* WorldSelectorDefault = "enabled=true,floor=100,min=50,duration=4,cooldown=72";
constexpr const char* AdPassDefault =
    "enabled=true,rew=10,duration=24,cooldown=48,activeViews=pnlFreeCurrencyView.pnlSurpriseBoxNew2";

// The expected values are all true, non-zero or non-empty, so an accessor asking for a key its
// text lacks fails here rather than matching the zero value.
TEST(RemoteConfigKVPStringData, BuiltInTextsGiveTheBuiltInValues)
{
    const WorldSelectorOfferData worldSelector(WorldSelectorDefault);
    EXPECT_TRUE(worldSelector.Enabled());
    EXPECT_EQ(worldSelector.UnlockCostFloor(), 100);
    EXPECT_EQ(worldSelector.MtxOfferMinGems(), 50);
    EXPECT_EQ(worldSelector.DurationHours(), 4.0f);
    EXPECT_EQ(worldSelector.CooldownHours(), 72.0f);

    const AdPassBannerOfferData adPass(AdPassDefault);
    EXPECT_TRUE(adPass.Enabled());
    EXPECT_EQ(adPass.RewViewsToUnlock(), 10);
    EXPECT_EQ(adPass.DurationHours(), 24.0f);
    EXPECT_EQ(adPass.CooldownHours(), 48.0f);
    EXPECT_EQ(adPass.ActiveViewList(), "pnlFreeCurrencyView.pnlSurpriseBoxNew2");
}

TEST(RemoteConfigKVPStringData, MergesTrimmedLowerCaseKeysAndKeepsWhatATextLeavesOut)
{
    WorldSelectorOfferData record(WorldSelectorDefault);
    // Stored as "enabled" with the value "FALSE": keys are lower-cased, values keep their letter
    // case, and the bool read ignores it.
    record.UpdateValues(" Enabled = FALSE , floor=20");
    EXPECT_FALSE(record.Enabled());
    EXPECT_EQ(record.UnlockCostFloor(), 20);
    EXPECT_EQ(record.MtxOfferMinGems(), 50);
    EXPECT_EQ(record.DurationHours(), 4.0f);

    record.UpdateValues("min=1,min=2");
    EXPECT_EQ(record.MtxOfferMinGems(), 2);
    // Pieces without exactly one "=" and empty texts change nothing.
    record.UpdateValues("floor,min==3,,cooldown=1=2");
    record.UpdateValues("");
    EXPECT_EQ(record.UnlockCostFloor(), 20);
    EXPECT_EQ(record.MtxOfferMinGems(), 2);
    EXPECT_EQ(record.CooldownHours(), 72.0f);
}

TEST(RemoteConfigKVPStringData, TypedReadsConvertInTheInvariantFormAndReadBadTextsAsTheBuiltInValues)
{
    Engine::Testing::Harness harness;
    WorldSelectorOfferData record(WorldSelectorDefault);
    record.UpdateValues("duration=1.5,cooldown=0.25,floor=-3");
    EXPECT_EQ(record.DurationHours(), 1.5f);
    EXPECT_EQ(record.CooldownHours(), 0.25f);
    EXPECT_EQ(record.UnlockCostFloor(), -3);

    // Each text fails in its own way: "yes" is no bool, 2.5 is not whole, 3000000000 is above the
    // 32-bit maximum of 2147483647, "soon" is no number, and 1e30 is a finite float but beyond the
    // MaxHours of 2.5e8.
    record.UpdateValues("enabled=yes,floor=2.5,min=3000000000,duration=soon,cooldown=1e30");
    // The second round repeats the five reads with unchanged texts, so ten refused reads must
    // leave five warnings.
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_TRUE(record.Enabled());
        EXPECT_EQ(record.UnlockCostFloor(), 100);
        EXPECT_EQ(record.MtxOfferMinGems(), 50);
        EXPECT_EQ(record.DurationHours(), 4.0f);
        EXPECT_EQ(record.CooldownHours(), 72.0f) << "hours past the calendar are out of range";
    }
    const std::vector<std::string> warnings = harness.Messages(Engine::LogType::Warning);
    ASSERT_EQ(warnings.size(), 5u) << "one warning per key";
    EXPECT_THAT(warnings[0], HasSubstr("\"yes\" of enabled in WorldSelectorOfferDetails"));
    // The bad text stays until a later merge replaces it.
    record.UpdateValues("enabled=False");
    EXPECT_FALSE(record.Enabled());

    // Keys no text ever held read as zero values.
    EXPECT_EQ(record.GetCachedValue<std::int32_t>("rew"), 0);
    EXPECT_EQ(record.GetCachedValue<float>("other"), 0.0f);
    EXPECT_FALSE(record.GetCachedValue<bool>("other"));
    EXPECT_EQ(record.GetCachedValue<std::string>("other"), "");
}

TEST(RemoteConfigTimespanKVPData, TheWindowIsOpenThenCoolsDownThenMayStartAgain)
{
    // Set before start is converted: a Local time needs the zone for ToUniversalTime, and the
    // record compares with the local Now.
    Engine::Testing::ScopedTimeZone zone(Engine::Testing::ScopedTimeZone::CentralEurope);
    const Engine::DateTime start(2024, 6, 1, 10, 0, 0, Engine::DateTimeKind::Local);
    Engine::Testing::ScopedWallClock clock(start.ToUniversalTime());
    WorldSelectorOfferData record(WorldSelectorDefault); // 4 h open, 72 h cool-down
    struct Case
    {
        double hoursAfterStart;
        bool active;
        bool updateStart;
    };
    // Both edges are covered: at 4 h the cool-down begins (start + 4 <= now) and at 76 h (4 + 72)
    // it is over, but updateStart needs strictly more than 76 h, so it turns true at 76.001.
    const Case cases[] = {
        {-5, true, false},    {0, true, false},   {1, true, false},       {3.999, true, false},
        {4, false, false},    {75, false, false}, {75.999, false, false}, {76, true, false},
        {76.001, true, true}, {77, true, true},
    };
    for (const Case& c : cases)
    {
        clock.Set(start.AddHours(c.hoursAfterStart).ToUniversalTime());
        // Starts as the opposite of the expected result, so a call that left it unwritten would
        // fail.
        bool updateStart = !c.updateStart;
        EXPECT_EQ(record.ShouldThisBeActive(start, updateStart), c.active) << c.hoursAfterStart;
        EXPECT_EQ(updateStart, c.updateStart) << c.hoursAfterStart;
    }

    // With both lengths zero, start <= now and now < start cannot hold together, so there is no
    // cool-down at any time.
    record.UpdateValues("duration=0,cooldown=0");
    for (double hours : {-1.0, 0.0, 1.0})
    {
        clock.Set(start.AddHours(hours).ToUniversalTime());
        bool updateStart = false;
        EXPECT_TRUE(record.ShouldThisBeActive(start, updateStart)) << hours;
    }
}

TEST(RemoteConfigTimespanKVPData, WindowsOfAnyLengthNearTheEndsOfTheCalendarDoNotOverflow)
{
    Engine::Testing::ScopedWallClock clock(Engine::DateTime(2024, 6, 1, 0, 0, 0, Engine::DateTimeKind::Utc));
    WorldSelectorOfferData record(WorldSelectorDefault);
    // 100,000,000 h is within MaxHours and so accepted; it is about 11,400 years, so even a window
    // from the first day of the calendar is still open in 2024.
    record.UpdateValues("duration=100000000,cooldown=100000000");
    bool updateStart = true;
    EXPECT_TRUE(record.ShouldThisBeActive(Engine::DateTime::MaxValue(), updateStart));
    EXPECT_FALSE(updateStart);
    EXPECT_TRUE(record.ShouldThisBeActive(Engine::DateTime::MinValue(), updateStart));
    record.UpdateValues("duration=1e30");
    EXPECT_EQ(record.DurationHours(), 4.0f) << "an hour count past the calendar reads as the built-in one";
    EXPECT_FALSE(record.ShouldThisBeActive(Engine::DateTime::MinValue(), updateStart))
        << "still cooling down, 4 h and 100,000,000 h after the first day of the calendar";
}

} // namespace
} // namespace Zoravel::Data
