/*
 * Presses start-screen buttons from the frame update, with no pointer input involved. Awake
 * subscribes to scene loads, and each load marks the remembered buttons as stale. The next Update
 * that is allowed to act looks them up again by path, then tries the selector's enter button, then
 * ready, then day. Flags keep enter to one press per loaded scene and ready to one press in the
 * runner's lifetime.
 */
#include "devtools/standins/AutoTestRunner.h"

#include "board/worlds/ScrollRectSnap.h"
#include "board/worlds/WorldSelectorItemView.h"
#include "board/worlds/WorldSelectorView.h"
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
constexpr std::string_view WorldChooserScene = "WorldChooser";

// The object at the path ("root/child/..."), in the active scene or among the survivors, shown or
// not.
Engine::GameObject* ObjectAt(const Engine::SceneManager& scenes, std::string_view path)
{
    // "CameraCanvas/WorldSelectorView" splits into the root "CameraCanvas" and the rest
    // "WorldSelectorView"; a path without a slash is all root and leaves the rest empty.
    const auto slash = path.find('/');
    const std::string_view root = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (const Engine::Scene* scene : {&scenes.activeScene(), &scenes.dontDestroyOnLoadScene()})
        for (Engine::GameObject* object : scene->GetRootGameObjects())
        {
            if (object->name() != root)
                continue;
            // A root with the right name but without the wanted child doesn't end the search,
            // since another root may share that name.
            Engine::Transform* target = rest.empty() ? &object->transform() : object->transform().Find(rest);
            if (target == nullptr)
                continue;
            return &target->gameObject();
        }
    return nullptr;
}

Engine::UI::Button* ButtonAt(const Engine::SceneManager& scenes, std::string_view path)
{
    Engine::GameObject* object = ObjectAt(scenes, path);
    return object != nullptr ? object->GetComponent<Engine::UI::Button>() : nullptr;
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
    // pressedReady_ is left out of this reset, so a later scene's ready button is not pressed
    // again.
    sceneLoaded_ = runtime().scenes().sceneLoaded().Add(
        [this](Engine::Scene&)
        {
            searched_ = false;
            pressedEnter_ = false;
        });
}

void AutoTestRunner::FindButtons()
{
    // Set even when nothing is found, so a failed lookup isn't repeated until another scene loads.
    searched_ = true;
    const Engine::SceneManager& scenes = runtime().scenes();
    day_ = ButtonAt(scenes, DayButtonPath);
    ready_ = ButtonAt(scenes, ReadyButtonPath);
    // Outside the chooser scene this becomes null, which also clears a selector remembered from an
    // earlier scene.
    Engine::GameObject* selector = scenes.activeScene().name() == WorldChooserScene ? ObjectAt(scenes, SelectorPath) : nullptr;
    selector_ = selector != nullptr ? selector->GetComponent<Views::WorldSelectorView>() : nullptr;
}

void AutoTestRunner::EnterStartCard()
{
    Views::WorldSelectorView* selector = selector_.Get();
    if (pressedEnter_ || selector == nullptr || !selector->gameObject().activeInHierarchy() || !selector->scrollRect)
        return;
    const auto& cards = selector->cards();
    const int index = selector->scrollRect->CurrentIndex();
    // With three cards only indexes 0 to 2 pass. Any other index, or an empty card, returns
    // without setting pressedEnter_, so the next Update tries again.
    if (index < 0 || index >= static_cast<int>(cards.size()) || !cards[static_cast<std::size_t>(index)])
        return;
    if (auto* enter = Pressable(cards[static_cast<std::size_t>(index)]->enterButton))
    {
        // Set before the press, so that if the press loads a scene at once, the load handler's
        // reset isn't overwritten afterwards.
        pressedEnter_ = true;
        enter->Press();
    }
}

void AutoTestRunner::Update()
{
    // The option is read on every Update through a reference, so switching it on later takes
    // effect in the next frame.
    if (!services_ || !services_->option.chooseStartingWorld)
        return;
    if (!searched_)
        FindButtons();
    EnterStartCard();
    if (pressedReady_)
        return;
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
