/*
 * Runs one scripted wait as a coroutine on a shared host object. The public calls add their
 * conditions and actions and then go through Start, which moves the whole target into the
 * coroutine, so a target can be started once. The coroutine polls the resolver once a frame, then
 * each condition in turn, and at last runs the actions on the object found.
 */
#include "devtools/testing/AwaitTarget.h"

#include "core/util/lifecycle/AsyncProcessor.h"
#include "devtools/testing/Conditions.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Format.h"
#include "platform/ui/EventSystem.h"

#include <stdexcept>
#include <string>

namespace Kestrix::Testing
{

namespace
{
constexpr const char* HostName = "AsyncProcessor";
} // namespace

AwaitTarget::AwaitTarget(AwaitContext context, std::unique_ptr<IResolver> resolver)
    : context_(std::move(context)), host_(Host(context_.runtime)), resolver_(std::move(resolver))
{
}

AwaitTarget::~AwaitTarget() = default;

Util::AsyncProcessor& AwaitTarget::Host(Engine::Runtime& runtime)
{
    // Found by name and component among the objects kept across loads, so later targets share the
    // host the first one made.
    Engine::Scene& survivors = runtime.scenes().dontDestroyOnLoadScene();
    for (Engine::GameObject* root : survivors.GetRootGameObjects())
        if (root->name() == HostName)
            if (auto* host = root->GetComponent<Util::AsyncProcessor>())
                return *host;
    return survivors.CreateGameObject(HostName).AddComponent<Util::AsyncProcessor>();
}

Async::RoutineHandle AwaitTarget::IsActive() &&
{
    conditions_.push_back(std::make_unique<IsObjectActive>());
    return Start();
}

Async::RoutineHandle AwaitTarget::IsActiveWithPredicate(std::function<bool(const Engine::GameObject&)> predicate) &&
{
    conditions_.push_back(std::make_unique<IsObjectActive>());
    conditions_.push_back(std::make_unique<IsPredicated>(std::move(predicate)));
    return Start();
}

Async::RoutineHandle AwaitTarget::Press() &&
{
    conditions_.push_back(std::make_unique<IsButtonReady>());
    // Captures the event system itself and not this, because the target is moved into the
    // coroutine before the action runs.
    actions_.push_back(
        [&events = context_.events](Engine::GameObject& target)
        {
            Engine::Debug::Log("Pressing " + target.name());
            events.SendPointerClick(target);
        });
    return Start();
}

Async::RoutineHandle AwaitTarget::Start()
{
    // The host may have been destroyed since the constructor looked it up; then it is found or
    // made again.
    Util::AsyncProcessor* host = host_.Get();
    if (host == nullptr)
        host = &Host(context_.runtime);
    WaitOwner owner{context_.owner};
    return host->StartCoroutine(AwaitAllConditions(std::move(owner), std::move(*this)));
}

// The body does not read the first parameter; it carries the script's life token with the routine.
Async::Routine AwaitTarget::AwaitAllConditions(WaitOwner, AwaitTarget wait)
{
    const Engine::Time& time = wait.context_.runtime.time();
    IResolver& resolver = *wait.resolver_;
    double waited = 0.0;
    // Tested before the limit, so an object already there costs no frame, and one that appears on
    // the last frame still counts.
    while (!resolver.IsResolved())
    {
        if (waited >= WaitTimeout)
            throw std::runtime_error(
                Engine::Format("{0} Timeout: {1}", std::string(resolver.TypeName()), resolver.GetMessage()));
        co_await Async::NextFrame();
        waited += time.deltaTime();
    }
    Engine::Debug::Log("Resolved: " + resolver.GetMessage());
    // The object is not looked up again: if it is destroyed during a condition, the conditions see
    // null and the wait runs into its timeout.
    const Engine::Ref<Engine::GameObject> target = resolver.Target();

    for (const auto& condition : wait.conditions_)
    {
        if (!target)
            throw std::runtime_error("Target for condition can not be null! Did the resolver resolve correctly?");
        // Each condition gets the full limit anew: resolving plus two conditions can take up to
        // about 360 seconds. A condition already met is not checked again.
        waited = 0.0;
        while (!condition->IsTrueFor(target.Get()))
        {
            if (waited >= WaitTimeout)
            {
                Engine::Debug::LogError(condition->TypeName());
                Engine::Debug::LogError(target ? target.Get()->name() : std::string());
                throw std::runtime_error("Condition was not met within timeout");
            }
            co_await Async::NextFrame();
            waited += time.deltaTime();
        }
    }

    // No frame passes between the last condition and the actions, so a button found ready is
    // pressed in that same frame.
    if (Engine::GameObject* found = target.Get())
        for (const auto& action : wait.actions_)
            action(*found);
}

} // namespace Kestrix::Testing
