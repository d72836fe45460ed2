/*
 * Checks what the runner does on entering the world chooser for several mixes of test lab scenario
 * and headless option. The fixture builds a harness with an empty Boot scene and a chooser of two
 * buttons, whose clicks are written down in presses; StartRunner then makes the runner, hands it
 * its services and loads the chooser. A test sets the lab and the option before StartRunner and
 * afterwards reads the presses, the log and the two test switches.
 */
#include "devtools/testing/AutoTestRunner.h"

#include "core/settings/FirebaseServerSettings.h"
#include "core/testing/TestRemoteSettings.h"
#include "core/util/debug/TestSettings.h"
#include "platform/engine/DeferAwake.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/testlab/ITestLab.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Kestrix::Testing
{
namespace
{

using ::testing::Contains;
using ::testing::Not;

// An empty scenario means the lab did not launch the game, and the number then reads 0.
// Completions are counted so that an unexpected report shows up.
class FakeTestLab final : public ::Services::ITestLab
{
public:
    bool IsTestScenario() const override { return scenario.has_value(); }
    int ScenarioNumber() const override { return scenario.value_or(0); }
    void NotifyTestComplete() override { ++completions; }

    std::optional<int> scenario;
    int completions = 0;
};

// The runner kept across loads, as the project container keeps it, and a world chooser with the
// starting-world screen's two buttons; ready is pressable only after a world was picked.
class AutoTestRunnerTest : public ::testing::Test
{
protected:
    AutoTestRunnerTest() : events(harness.runtime())
    {
        harness.RegisterScene("Boot", 0, [](Engine::Scene&) {});
        harness.RegisterScene(
            "WorldChooser", 1,
            [this](Engine::Scene& scene)
            {
                auto& view = scene.CreateGameObject("CameraCanvas").CreateChild("StartingWorldView");
                auto& day = view.CreateChild("DayPanel").CreateChild("DayButton").AddComponent<Engine::UI::Button>();
                auto& ready =
                    view.CreateChild("BottomPanel").CreateChild("ReadyButton").AddComponent<Engine::UI::Button>();
                // Ready starts blocked and only Day's handler frees it, so the expected order Day,
                // Ready also proves that the autoplay waited for the pick.
                ready.SetInteractable(false);
                day.onClick().Add(
                    [this, &ready]
                    {
                        presses.push_back("Day");
                        ready.SetInteractable(true);
                    }).Release();
                ready.onClick().Add([this] { presses.push_back("Ready"); }).Release();
            });
        harness.LoadScene("Boot");
        remote.emplace(harness);
        auto& settings = static_cast<Util::FirebaseServerSettings&>(remote->settings());
        // The runner holds a reference to these settings, so they have to outlast the load of
        // WorldChooser. The cast above is there to reach their game object.
        harness.runtime().scenes().DontDestroyOnLoad(settings.gameObject());
    }

    void StartRunner()
    {
        {
            // Awake must not run before Construct has supplied the services, so it is held back
            // until this scope ends, which is before the chooser loads.
            Engine::DeferAwake defer(harness.runtime());
            auto& runner = harness.runtime()
                               .scenes()
                               .dontDestroyOnLoadScene()
                               .CreateGameObject("AutoTestRunner")
                               .AddComponent<AutoTestRunner>();
            runner.Construct({testSettings, remote->settings(), lab, autoplay, events});
        }
        harness.LoadScene("WorldChooser");
        harness.Step(5);
    }

    // Declaration order matters: presses, the switches, the lab and the option outlive the harness
    // whose objects refer to them, while events and remote are built from the harness and so come
    // after it.
    std::vector<std::string> presses;
    TestSettings testSettings;
    FakeTestLab lab;
    AutoplayOption autoplay;
    Engine::Testing::Harness harness;
    Engine::EventSystem events;
    std::optional<TestRemoteSettings> remote;
};

TEST_F(AutoTestRunnerTest, WithoutScenarioOneItOnlyLogsAndTheAutoplayEntersTheDayWorldWhenNobodyCanPress)
{
    struct Case
    {
        const char* name;
        std::optional<int> scenario;
        bool headless;
        std::vector<std::string> logs;
        std::vector<std::string> presses;
    };
    // The third row is headless too, yet expects no presses: a lab scenario other than 1 also
    // keeps the autoplay off.
    const Case cases[] = {
        {"a player's run", std::nullopt, false, {"Test scenario running: false"}, {}},
        {"a headless run", std::nullopt, true, {"Test scenario running: false"}, {"Day", "Ready"}},
        {"another scenario", 2, true, {"Test scenario running: true", "Test scenario: 2"}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        lab.scenario = c.scenario;
        autoplay.chooseStartingWorld = c.headless;
        presses.clear();
        // The first two rows expect the same log line, so one left over from the first would
        // satisfy the second.
        harness.ClearLogs();
        // The previous row's runner survives scene loads. It is destroyed, with a step for that to
        // take effect, so that it does not act on the next load beside the new one.
        for (Engine::GameObject* root : harness.runtime().scenes().dontDestroyOnLoadScene().GetRootGameObjects())
            if (root->name() == "AutoTestRunner")
                Engine::Destroy(*root);
        harness.Step();
        StartRunner();
        const auto logs = harness.Messages(Engine::LogType::Log);
        for (const std::string& log : c.logs)
            EXPECT_THAT(logs, Contains(log));
        EXPECT_THAT(logs, Not(Contains("Running Test1")));
        EXPECT_EQ(presses, c.presses);
        EXPECT_FALSE(testSettings.IgnorePurchases());
        EXPECT_FALSE(testSettings.DisableInterstitials());
        EXPECT_EQ(lab.completions, 0);
    }
}

#if KX_DEVELOPER_TOOLS
// The headless option is on as well, so the empty presses show that scenario 1 goes before the
// autoplay.
TEST_F(AutoTestRunnerTest, ScenarioOneTurnsBothSwitchesOnAndPlaysTheTestInsteadOfTheAutoplay)
{
    lab.scenario = AutoTestRunner::TutorialTestId;
    autoplay.chooseStartingWorld = true;
    StartRunner();
    EXPECT_TRUE(testSettings.IgnorePurchases());
    EXPECT_TRUE(testSettings.DisableInterstitials());
    EXPECT_THAT(harness.Messages(Engine::LogType::Log), Contains("Running Test1"));
    EXPECT_TRUE(presses.empty()) << "the test waits for the privacy screen first";
}
#endif

} // namespace
} // namespace Kestrix::Testing
