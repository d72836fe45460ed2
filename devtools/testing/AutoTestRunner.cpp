/*
 * Decides at startup and on each scene load whether to run the scripted tutorial test or an
 * autoplay. Start picks the test when the test lab asks for its scenario in a developer build;
 * otherwise StartAutoplay chooses a routine by scene name. The runner owns the autoplay and the
 * test objects whose coroutines it starts, and it drops the autoplay when a scene unloads.
 */
#include "devtools/testing/AutoTestRunner.h"

#include "core/util/debug/ITestSettings.h"
#include "devtools/testing/HeadlessAutoplay.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/testlab/ITestLab.h"

#include <fmt/format.h>

#if KX_DEVELOPER_TOOLS
#include "devtools/testing/TutorialTest.h"
#endif

#include <string_view>

namespace Kestrix::Testing
{

namespace
{
constexpr std::string_view WorldChooserScene = "WorldChooser";
constexpr std::string_view WorldScene = "Main";
} // namespace

AutoTestRunner::AutoTestRunner() = default;
AutoTestRunner::~AutoTestRunner() = default;

// Must run before Start, which reads the services without checking that they are there.
void AutoTestRunner::Construct(Services services)
{
    services_.emplace(services);
}

void AutoTestRunner::Awake()
{
    Engine::SceneManager& scenes = runtime().scenes();
    sceneLoaded_ = scenes.sceneLoaded().Add([this](Engine::Scene& scene) { StartAutoplay(scene); });
    // An autoplay belongs to its world chooser: its waits end with it.
    sceneUnloading_ = scenes.sceneUnloading().Add([this](Engine::Scene&) { autoplay_.reset(); });
}

void AutoTestRunner::Start()
{
    // Scene loads reported before this point are ignored by StartAutoplay, so Start handles the
    // active scene itself at the end.
    started_ = true;
    ::Services::ITestLab& lab = services_->testLab;
    Engine::Debug::Log(fmt::format("Test scenario running: {}", lab.IsTestScenario()));
    if (lab.IsTestScenario())
        Engine::Debug::Log(fmt::format("Test scenario: {}", lab.ScenarioNumber()));
#if KX_DEVELOPER_TOOLS
    tutorialTest_ = std::make_unique<TutorialTest>(runtime(), services_->events, services_->serverSettings);
    if (lab.IsTestScenario() && lab.ScenarioNumber() == TutorialTestId)
    {
        RunTests();
        return;
    }
#endif
    StartAutoplay(runtime().scenes().activeScene());
}

void AutoTestRunner::StartAutoplay(Engine::Scene& scene)
{
    // Any test lab scenario turns autoplay off, not only the tutorial one, and testing_ keeps it
    // off while scenes change during a test.
    if (!started_ || testing_ || !services_->autoplay.chooseStartingWorld || services_->testLab.IsTestScenario())
        return;
    if (scene.name() == WorldChooserScene)
    {
        autoplay_ = std::make_unique<Zoravel::Testing::HeadlessAutoplay>(runtime(), services_->events);
        (void)StartCoroutine(autoplay_->Play());
    }
    else if (scene.name() == WorldScene)
    {
        // The world scene gets a fresh autoplay object, as the chooser's was dropped on unloading,
        // and plays the tutorial instead of the start screen.
        autoplay_ = std::make_unique<Zoravel::Testing::HeadlessAutoplay>(runtime(), services_->events);
        (void)StartCoroutine(autoplay_->PlayTutorial());
    }
}

#if KX_DEVELOPER_TOOLS
void AutoTestRunner::RunTests()
{
    // Set first so that no later scene load starts an autoplay beside the test; an autoplay
    // already there is dropped next.
    testing_ = true;
    autoplay_.reset();
    services_->testSettings.SetIgnorePurchases(true);
    services_->testSettings.SetDisableInterstitials(true);
    if (!tutorialTest_)
        tutorialTest_ = std::make_unique<TutorialTest>(runtime(), services_->events, services_->serverSettings);
    (void)StartCoroutine(tutorialTest_->Run(services_->testLab));
}
#endif

} // namespace Kestrix::Testing
