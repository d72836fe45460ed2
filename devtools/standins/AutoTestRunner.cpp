#include "devtools/standins/AutoTestRunner.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"

namespace Zoravel::Testing
{

namespace
{
// The button at the path when it is on screen and can be pressed.
Engine::UI::Button* PressableButton(Engine::SceneManager& scenes, const char* path)
{
    Engine::GameObject* object = scenes.Find(path);
    if (object == nullptr)
        return nullptr;
    auto* button = object->GetComponent<Engine::UI::Button>();
    return button != nullptr && button->IsInteractable() ? button : nullptr;
}
} // namespace

void AutoTestRunner::Update()
{
    if (!services_ || !services_->option.chooseStartingWorld || pressedReady_)
        return;
    Engine::SceneManager& scenes = runtime().scenes();
    // Ready first: it only becomes pressable once a world is chosen.
    if (auto* ready = PressableButton(scenes, ReadyButtonPath))
    {
        pressedReady_ = true;
        ready->Press();
    }
    else if (auto* day = PressableButton(scenes, DayButtonPath))
        day->Press();
}

} // namespace Zoravel::Testing
