#include "devtools/standins/AutoTestRunner.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"

#include <string_view>

namespace Zoravel::Testing
{

namespace
{
// The button at the path ("root/child/..."), in the active scene or among the survivors, shown or
// not.
Engine::UI::Button* ButtonAt(const Engine::SceneManager& scenes, std::string_view path)
{
    const auto slash = path.find('/');
    const std::string_view root = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (const Engine::Scene* scene : {&scenes.activeScene(), &scenes.dontDestroyOnLoadScene()})
        for (Engine::GameObject* object : scene->GetRootGameObjects())
        {
            if (object->name() != root)
                continue;
            Engine::Transform* target = rest.empty() ? &object->transform() : object->transform().Find(rest);
            if (target == nullptr)
                continue;
            if (auto* button = target->gameObject().GetComponent<Engine::UI::Button>())
                return button;
        }
    return nullptr;
}

// The button when it is on screen and can be pressed.
Engine::UI::Button* Pressable(const Engine::Ref<Engine::UI::Button>& button)
{
    Engine::UI::Button* shown = button.Get();
    return shown != nullptr && shown->gameObject().activeInHierarchy() && shown->IsInteractable() ? shown : nullptr;
}
} // namespace

void AutoTestRunner::Awake()
{
    sceneLoaded_ = runtime().scenes().sceneLoaded().Add([this](Engine::Scene&) { searched_ = false; });
}

void AutoTestRunner::FindButtons()
{
    searched_ = true;
    const Engine::SceneManager& scenes = runtime().scenes();
    day_ = ButtonAt(scenes, DayButtonPath);
    ready_ = ButtonAt(scenes, ReadyButtonPath);
}

void AutoTestRunner::Update()
{
    if (!services_ || !services_->option.chooseStartingWorld || pressedReady_)
        return;
    if (!searched_)
        FindButtons();
    // Ready first: it only becomes pressable once a world is chosen.
    if (auto* ready = Pressable(ready_))
    {
        pressedReady_ = true;
        ready->Press();
    }
    else if (auto* day = Pressable(day_))
        day->Press();
}

} // namespace Zoravel::Testing
