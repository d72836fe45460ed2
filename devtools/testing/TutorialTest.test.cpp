/*
 * Checks the choice of a merge on plain lists of levels, then runs the whole script against an
 * empty scene to see how a failed wait ends it. The first test needs no engine because FindMerge
 * is static, while the second steps the harness through two minutes of frames.
 */
#include "devtools/testing/TutorialTest.h"

#include "core/testing/TestRemoteSettings.h"
#include "platform/async/RoutineHost.h"
#include "platform/engine/Application.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/testlab/LocalTestLab.h"
#include "platform/testing/Harness.h"
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace Kestrix::Testing
{
namespace
{

TEST(TutorialTestMerges, TheFirstTileWithAPartnerOfItsLevelGoesOntoThatPartner)
{
    using Pair = std::optional<std::pair<std::size_t, std::size_t>>;
    struct Case
    {
        const char* name;
        std::vector<int> levels;
        Pair merge;
    };
    // In {3, 1, 2, 1, 3} both pairs match, and (0, 4) wins over the closer (1, 3) because the
    // order of the first tile decides, not the distance.
    const Case cases[] = {
        {"no tiles", {}, std::nullopt},
        {"no pair", {0, 1, 2}, std::nullopt},
        {"a pair", {0, 1, 0}, std::pair<std::size_t, std::size_t>(0, 2)},
        {"the first tile with a partner", {3, 1, 2, 1, 3}, std::pair<std::size_t, std::size_t>(0, 4)},
        {"a later pair", {4, 1, 2, 1}, std::pair<std::size_t, std::size_t>(1, 3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TutorialTest::FindMerge(c.levels), c.merge) << c.name;
}

TEST(TutorialTestRun, AWaitThatTimesOutEndsTheRunWithoutACompletionNotice)
{
    Engine::Testing::Harness::Options options;
    // Quarter-second frames keep the long wait cheap: 121 seconds take 484 steps.
    options.frameDelta = 0.25;
    Engine::Testing::Harness harness(options);
    harness.RegisterScene("WorldChooser", 0, [](Engine::Scene&) {});
    harness.LoadScene(0);
    TestRemoteSettings remote(harness);
    Engine::EventSystem events(harness.runtime());
    const auto folder = harness.dataRoot() / "lab";
    ::Services::LocalTestLab lab(harness.runtime().application(), folder, 1);
    Async::RoutineHost host(harness.runtime().routines());
    TutorialTest test(harness.runtime(), events, remote.settings());
    host.StartCoroutine(test.Run(lab));

    // No privacy screen ever shows.
    harness.StepSeconds(121.0);
    // The timeout leaves Run as the single unhandled exception. The absent completion file and
    // quit request then show that NotifyTestComplete was not reached.
    ASSERT_EQ(harness.unhandledExceptions().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder / ::Services::LocalTestLab::CompletionFile));
    EXPECT_FALSE(harness.runtime().application().isQuitRequested());
}

} // namespace
} // namespace Kestrix::Testing
