#pragma once

#include "core/settings/IServerSettings.h"
#include "core/util/debug/ITestSettings.h"
#include "devtools/testing/AutoplayOption.h"
#include "platform/di/Deps.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/services/testlab/ITestLab.h"
#include "platform/ui/EventSystem.h"

#include <memory>
#include <optional>

namespace Engine
{
class Scene;
}

namespace Zoravel::Testing
{
class HeadlessAutoplay;
}

namespace Kestrix::Testing
{

class TutorialTest;

// The automated runs of the game, kept for the whole run on its own object. When the test lab
// launched the game for scenario 1 (builds with developer tools only), it plays the first-run
// path with the test switches on and reports completion to the lab. Otherwise, in a run where
// nobody can press buttons, each world chooser gets a headless autoplay that enters a world, and
// each world scene one that plays the first-run tutorial's opening steps.
class AutoTestRunner final : public Engine::Behaviour, public Di::Injectable<AutoTestRunner>
{
public:
    static constexpr int TutorialTestId = 1;

    struct Services
    {
        ITestSettings& testSettings;
        Util::IServerSettings& serverSettings;
        ::Services::ITestLab& testLab;
        AutoplayOption& autoplay;
        Engine::EventSystem& events;
    };
    using InjectConstruct =
        Di::Deps<ITestSettings&, Util::IServerSettings&, ::Services::ITestLab&, AutoplayOption&, Engine::EventSystem&>;
    void Construct(Services services);

    AutoTestRunner();
    ~AutoTestRunner() override;

#if KX_DEVELOPER_TOOLS
    // Turns both test switches on for the rest of the run and plays the first-run test.
    void RunTests();
#endif

protected:
    void Awake() override;
    void Start() override;

private:
    void StartAutoplay(Engine::Scene& scene);

    std::optional<Services> services_;
    bool started_ = false;
    bool testing_ = false;
    std::unique_ptr<Zoravel::Testing::HeadlessAutoplay> autoplay_;
#if KX_DEVELOPER_TOOLS
    std::unique_ptr<TutorialTest> tutorialTest_;
#endif
    Engine::ScopedConnection sceneLoaded_;
    Engine::ScopedConnection sceneUnloading_;
};

} // namespace Kestrix::Testing
