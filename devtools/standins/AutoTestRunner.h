#pragma once

#include "platform/di/Deps.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <optional>

namespace Engine::UI
{
class Button;
}

namespace Zoravel::Views
{
class WorldSelectorView;
}

namespace Zoravel::Testing
{

// Whether nobody can press the start screen's buttons in this run (a headless run), so the
// runner must.
struct AutoplayOption
{
    bool chooseStartingWorld = false;
};

// Stands in for the automated test runner until it lands. Its one task so far: in a run where
// nobody can press buttons, it presses the starting-world screen's day button and then its
// ready button once, as the automated first-run test does, so a first run reaches a world; on a
// later run, where the world chooser opens the world selector, it presses the enter button of the
// card the selector starts on, the current world's. It looks for the buttons once in each scene
// that loads, so that a world frame pays nothing for it.
class AutoTestRunner final : public Engine::Behaviour, public Di::Injectable<AutoTestRunner>
{
public:
    static constexpr const char* DayButtonPath = "CameraCanvas/StartingWorldView/DayPanel/DayButton";
    static constexpr const char* ReadyButtonPath = "CameraCanvas/StartingWorldView/BottomPanel/ReadyButton";
    static constexpr const char* SelectorPath = "CameraCanvas/WorldSelectorView";

    struct Services
    {
        AutoplayOption& option;
    };
    using InjectConstruct = Di::Deps<AutoplayOption&>;
    void Construct(Services services) { services_.emplace(std::move(services)); }

protected:
    void Awake() override;
    void Update() override;

private:
    void FindButtons();
    void EnterStartCard();

    std::optional<Services> services_;
    bool pressedReady_ = false;
    // The loaded scenes' buttons, looked up after each load.
    bool searched_ = false;
    Engine::Ref<Engine::UI::Button> day_;
    Engine::Ref<Engine::UI::Button> ready_;
    Engine::Ref<Views::WorldSelectorView> selector_;
    bool pressedEnter_ = false;
    Engine::ScopedConnection sceneLoaded_;
};

} // namespace Zoravel::Testing
