/*
 * Builds a small chooser scene with a day and a ready button plus the runner, and records presses
 * in order. The same scene is stepped with the option off and then on, which covers both the idle
 * case and the full sequence.
 */
#include "devtools/standins/AutoTestRunner.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zoravel::Testing
{
namespace
{

// The start screen's two buttons where the runner looks for them; ready is pressable only
// after a world was picked.
class AutoTestRunnerTest : public ::testing::Test
{
protected:
    AutoTestRunnerTest()
    {
        harness.RegisterScene(
            "WorldChooser", 0,
            [this](Engine::Scene& scene)
            {
                auto& view = scene.CreateGameObject("CameraCanvas").CreateChild("StartingWorldView");
                day =
                    &view.CreateChild("DayPanel").CreateChild("DayButton").AddComponent<Engine::UI::Button>();
                ready = &view.CreateChild("BottomPanel")
                             .CreateChild("ReadyButton")
                             .AddComponent<Engine::UI::Button>();
                // Ready starts out not interactable and the day listener enables it, so the runner
                // can't reach ready without pressing day first.
                ready->SetInteractable(false);
                day->onClick().Add(
                    [this]
                    {
                        presses.push_back("Day");
                        ready->SetInteractable(true);
                    }).Release();
                ready->onClick().Add([this] { presses.push_back("Ready"); }).Release();
                scene.CreateGameObject("AutoTestRunner").AddComponent<AutoTestRunner>().Construct({option});
            });
    }

    // The runner keeps a reference to this object, so the test can change it after the scene has
    // loaded. It is declared before the harness and is therefore destroyed after it.
    AutoplayOption option;
    std::vector<std::string> presses;
    Engine::UI::Button* day = nullptr;
    Engine::UI::Button* ready = nullptr;
    Engine::Testing::Harness harness;
};

TEST_F(AutoTestRunnerTest, PicksTheDayWorldAndThenPressesReadyOnlyWhenAskedTo)
{
    harness.LoadScene(0);
    harness.Step(3);
    EXPECT_TRUE(presses.empty()) << "a player can press them";

    option.chooseStartingWorld = true;
    // One step presses day, the next finds ready enabled and presses it, and the third shows that
    // nothing is pressed again.
    harness.Step(3);
    EXPECT_EQ(presses, (std::vector<std::string>{"Day", "Ready"}));
}

} // namespace
} // namespace Zoravel::Testing
