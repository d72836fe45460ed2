/*
 * Runs a LocalTestLab on a harness application, first without a scenario and then with scenario 1,
 * and checks the answers, the exact file text and the quit request.
 */
#include "platform/services/testlab/LocalTestLab.h"

#include "platform/engine/Application.h"
#include "platform/engine/Runtime.h"
#include "platform/testing/Harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace Services
{
namespace
{

TEST(LocalTestLabTest, TellsTheScenarioAndWritesTheNoticeBeforeQuitting)
{
    Engine::Testing::Harness harness;
    Engine::Application& application = harness.runtime().application();
    const auto folder = harness.dataRoot() / "lab";

    const LocalTestLab none(application, folder, std::nullopt);
    EXPECT_FALSE(none.IsTestScenario());
    EXPECT_EQ(none.ScenarioNumber(), 0);

    LocalTestLab lab(application, folder, 1);
    EXPECT_TRUE(lab.IsTestScenario());
    EXPECT_EQ(lab.ScenarioNumber(), 1);
    // Checked before the notice, so that the quit seen later can only come from
    // NotifyTestComplete.
    EXPECT_FALSE(application.isQuitRequested());
    lab.NotifyTestComplete();
    // No frame is stepped in between: the file must be complete as soon as NotifyTestComplete
    // returns.
    std::ifstream file(folder / LocalTestLab::CompletionFile);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "{\"scenario\": 1}\n");
    EXPECT_TRUE(application.isQuitRequested());
    EXPECT_EQ(application.exitCode(), 0);
}

} // namespace
} // namespace Services
