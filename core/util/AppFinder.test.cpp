/*
 * Runs the finder against a package list the test controls, with a real AsyncProcessor in a
 * harness scene, and steps the frames by hand. The tests show when an answer changes: after a read
 * has finished, not when the packages change or the query runs.
 */
#include "core/util/AppFinder.h"

#include "core/util/lifecycle/AsyncProcessor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/services/packages/IPackageManager.h"
#include "platform/testing/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Kestrix::Util
{
namespace
{

class ListedPackages final : public Services::IPackageManager
{
public:
    std::vector<Services::ApplicationInfo> GetInstalledApplications(int flags) const override
    {
        lastFlags = flags;
        ++queries;
        return installed;
    }

    std::vector<Services::ApplicationInfo> installed;
    // Mutable because the query is const but still notes how it was called.
    mutable int lastFlags = 0;
    mutable int queries = 0;
};

class AppFinderTest : public ::testing::Test
{
protected:
    AppFinderTest()
    {
        harness.RegisterScene("Run", 0, [](Engine::Scene&) {});
        harness.LoadScene("Run");
        processor = &harness.activeScene().CreateGameObject("AsyncProcessor").AddComponent<AsyncProcessor>();
        finder.emplace(*processor, packages);
    }

    // Frames until the query has run and n applications have been read one per frame.
    void StepUntilRead(std::size_t count) { harness.Step(static_cast<int>(count) + 6); }

    ListedPackages packages;
    Engine::Testing::Harness harness;
    AsyncProcessor* processor = nullptr;
    // Refers to the packages and to the processor in the harness's scene; being declared last, it
    // is destroyed before both.
    std::optional<AppFinder> finder;
};

TEST_F(AppFinderTest, NothingIsInstalledUntilTheFirstReadCompletesThenTheListAnswers)
{
    packages.installed = {{"com.kestrix.sea"}, {"com.example.chat"}};
    finder->Initialize();
    EXPECT_FALSE(finder->IsAppInstalled("com.kestrix.sea")) << "right after start";
    // Two applications need seven waits, five before the loop and two in it; this steps eight
    // frames.
    StepUntilRead(2);
    EXPECT_EQ(packages.lastFlags, Services::IPackageManager::GET_META_DATA);
    EXPECT_TRUE(finder->IsAppInstalled("com.kestrix.sea"));
    // Neither a prefix of an installed name nor the same name in capitals counts as a match.
    EXPECT_FALSE(finder->IsAppInstalled("com.kestrix"));
    EXPECT_FALSE(finder->IsAppInstalled("COM.KESTRIX.SEA"));
    EXPECT_EQ(harness.Messages(Engine::LogType::Log).front(), "AppFinder.InitAndroid");

    // Each question starts a fresh read: an app removed since answers from the old list once.
    packages.installed = {};
    EXPECT_TRUE(finder->IsAppInstalled("com.kestrix.sea"));
    // An empty list still takes the five waits before the loop, which these six frames cover. The
    // empty result then replaces the old list.
    StepUntilRead(0);
    EXPECT_FALSE(finder->IsAppInstalled("com.kestrix.sea"));
}

TEST_F(AppFinderTest, ThreeHundredApplicationsTakeAtLeastThreeHundredFrames)
{
    for (int i = 0; i < 300; ++i)
        packages.installed.push_back({"com.example.app" + std::to_string(i)});
    finder->Initialize();
    // The read needs 305 waits, so it is unfinished here. The first application was collected long
    // ago, but nothing is published before the whole list is done.
    harness.Step(300);
    EXPECT_FALSE(finder->IsAppInstalled("com.example.app0")) << "still reading after 300 frames";
    // Brings the total to 310 frames, enough for the first read to finish; the one started by the
    // question above is still under way.
    harness.Step(10);
    EXPECT_TRUE(finder->IsAppInstalled("com.example.app299"));
    const auto logs = harness.Messages(Engine::LogType::Log);
    EXPECT_NE(std::ranges::find(logs, "Number of android packages 300"), logs.end());
}

} // namespace
} // namespace Kestrix::Util
