/*
 * Tests the parser of the button layout setting and the button group that obeys it, with one
 * fixture joining both to test remote settings. Remote activates a value, the settings object
 * parses it, and its change event makes the group lay out again. All this happens within the call,
 * so the tests check the results straight after it.
 */
#include "core/testing/TestRemoteSettings.h"
#include "core/util/ads/RewardedButtonGroup.h"
#include "core/util/ads/RewardedButtonLayoutSettings.h"
#include "core/util/errors/IExceptionHandler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/testing/Harness.h"
#include "platform/ui/RectTransform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Kestrix::Util::Ads
{
namespace
{

using Zoravel::UI::RewardedButtonLayout;
using Zoravel::UI::RewardedButtonType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Keeps the condition text of each logged exception, so that a test can compare whole messages; a
// fatal error screen is ignored.
class RecordingExceptions final : public IExceptionHandler
{
public:
    void FatalErrorScreen(const std::string&, const std::string&) override {}
    void LogException(const std::string& condition, const std::exception&) override { logged.push_back(condition); }
    std::vector<std::string> logged;
};

// A harness that already has an active scene once constructed, so that a test can create objects
// in it at once.
struct LoadedHarness : Engine::Testing::Harness
{
    LoadedHarness()
    {
        RegisterScene("Run", 0, [](Engine::Scene&) {});
        LoadScene("Run");
    }
};

class RewardedButtonLayoutsTest : public ::testing::Test
{
protected:
    RewardedButtonLayoutsTest()
    {
        layouts.Initialize();
        // Connected after Initialize, so the parse at start is not counted.
        changes = layouts.OnRewardedButtonLayoutChange().Add([this] { ++changed; });
    }
    ~RewardedButtonLayoutsTest() override { layouts.Dispose(); }

    void Remote(const std::string& value) { remote.SetAndActivate({{"RewardedButtonLayouts", value}}); }
    std::vector<std::string> ErrorEvents() const
    {
        // Collects the first parameter's value from each parse error event, in the order logged.
        std::vector<std::string> values;
        for (const auto& event : remote.analytics.events)
            if (event.name == "RewardedButtonLayoutSettingsError")
                values.push_back(event.parameters.at(0).second);
        return values;
    }

    // The order of these members matters: remote is built from harness, and layouts from remote
    // and exceptions, so each must exist before the next.
    LoadedHarness harness;
    Testing::TestRemoteSettings remote{harness};
    RecordingExceptions exceptions;
    RewardedButtonLayoutSettings layouts{remote.settings(), remote.analytics, exceptions};
    int changed = 0;
    Engine::ScopedConnection changes;
};

TEST_F(RewardedButtonLayoutsTest, TheSettingIsReadEntryByEntryAndAFaultStopsItWithoutAChange)
{
    struct Case
    {
        const char* setting;
        std::map<RewardedButtonType, RewardedButtonLayout> expected; // the rest Default
        bool error;
    };
    // Numbers work as names do: in ",1:3,,5:PrimaryGems,", 1 is UpgradeGift, 3 is NoGems and 5 is
    // DoubleButterflyBonus, while empty entries are skipped. Names are case-sensitive, so
    // "upgradegift" is a fault. In the row ending in "Bad", the entry before the fault still
    // counts.
    const Case cases[] = {
        {"", {}, false},
        {"UpgradeGift:NoVideo,UpgradeGift:Default", {}, false},
        {"UpgradeGift:PrimaryVideo,DoubleOffline:NoGems",
         {{RewardedButtonType::UpgradeGift, RewardedButtonLayout::PrimaryVideo},
          {RewardedButtonType::DoubleOffline, RewardedButtonLayout::NoGems}},
         false},
        {",1:3,,5:PrimaryGems,",
         {{RewardedButtonType::UpgradeGift, RewardedButtonLayout::NoGems},
          {RewardedButtonType::DoubleButterflyBonus, RewardedButtonLayout::PrimaryGems}},
         false},
        {"UpgradeGift", {}, true},
        {"CurrencyMultiplier:NoGems,Bad", {{RewardedButtonType::CurrencyMultiplier, RewardedButtonLayout::NoGems}},
         true},
        {"upgradegift:NoGems", {}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.setting);
        remote.analytics.events.clear();
        exceptions.logged.clear();
        changed = 0;
        // A layout from before, to see that every parse starts afresh.
        Remote("FreeStoreItem:NoVideo");
        // If this layout had not taken hold, the later check that it is gone would prove nothing.
        ASSERT_EQ(layouts.GetLayout(RewardedButtonType::FreeStoreItem), RewardedButtonLayout::NoVideo);
        // The preparing parse raised the event too, so the count starts again here.
        changed = 0;

        Remote(c.setting);
        // Every type is checked, not just those in the row, so a leftover layout shows up as a
        // failure.
        for (RewardedButtonType type : Engine::EnumValues<RewardedButtonType>())
        {
            const auto found = c.expected.find(type);
            EXPECT_EQ(layouts.GetLayout(type),
                      found == c.expected.end() ? RewardedButtonLayout::Default : found->second)
                << Engine::EnumToString(type);
        }
        EXPECT_EQ(changed, c.error ? 0 : 1);
        if (c.error)
        {
            // The event says "settings:True" even for a fault in the first entry, because the map
            // is created before parsing begins.
            EXPECT_THAT(ErrorEvents(),
                        ElementsAre(std::string("settings:True RewardedButtonLayouts:") + c.setting));
            EXPECT_THAT(exceptions.logged,
                        ElementsAre(std::string("Error parsing RewardedButtonLayoutSettings '") + c.setting + "'"));
        }
        else
        {
            EXPECT_THAT(ErrorEvents(), IsEmpty());
            EXPECT_THAT(exceptions.logged, IsEmpty());
        }
    }
}

TEST_F(RewardedButtonLayoutsTest, AGroupShowsAndOrdersItsPairByItsLayoutAndDefaultRestoresTheBuiltInOne)
{
    Engine::GameObject& row = harness.activeScene().CreateGameObject("Buttons");
    auto& video = Engine::UI::RectTransform::Create(row, "Video");
    auto& gems = Engine::UI::RectTransform::Create(row, "Gems");
    // A third child, so that moving a button last (index 2) differs from merely placing it after
    // its partner.
    Engine::UI::RectTransform::Create(row, "Close");
    auto& group = row.AddComponent<RewardedButtonGroup>();
    group.type = RewardedButtonType::CurrencyMultiplier;
    group.VideoButton = video;
    group.GemButton = gems;
    // Buttons and services are set before the step, because Start records the buttons once and
    // subscribes only if it has services.
    group.Construct({layouts, remote.analytics});
    harness.Step();

    struct Case
    {
        const char* setting;
        bool videoShown;
        bool gemsShown;
        int videoIndex;
        int gemIndex;
    };
    // The rows depend on their order, since sibling places carry over. PrimaryGems leaves video 0,
    // Close 1, gems 2, and NoGems and NoVideo keep that. The last two rows name no layout for this
    // type, so it falls to Default and the built-in 0 and 1 return.
    const Case cases[] = {
        {"CurrencyMultiplier:PrimaryVideo", true, true, 2, 0},
        {"CurrencyMultiplier:Default", true, true, 0, 1},
        {"CurrencyMultiplier:PrimaryGems", true, true, 0, 2},
        {"CurrencyMultiplier:NoGems", true, false, 0, 2},
        {"CurrencyMultiplier:NoVideo", false, true, 0, 2},
        {"", true, true, 0, 1},
        {"UpgradeGift:NoVideo", true, true, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.setting);
        Remote(c.setting);
        EXPECT_EQ(video.gameObject().activeSelf(), c.videoShown);
        EXPECT_EQ(gems.gameObject().activeSelf(), c.gemsShown);
        EXPECT_EQ(video.transform().GetSiblingIndex(), c.videoIndex);
        EXPECT_EQ(gems.transform().GetSiblingIndex(), c.gemIndex);
    }
}

} // namespace
} // namespace Kestrix::Util::Ads
