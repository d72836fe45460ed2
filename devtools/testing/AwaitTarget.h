#pragma once

#include "devtools/testing/AwaitContext.h"
#include "devtools/testing/IConditional.h"
#include "devtools/testing/IResolver.h"
#include "platform/async/Routine.h"
#include "platform/async/RoutineHandle.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine
{
class GameObject;
}

namespace Kestrix::Util
{
class AsyncProcessor;
}

namespace Kestrix::Testing
{

// One scripted wait: find the object, hold out for each condition in order, then act on it.
// Starting it (IsActive, IsActiveWithPredicate, Press) hands it to the shared routine host and
// returns the running wait for the script to co_await. Each step gives up after WaitTimeout
// seconds of summed frame time by throwing, which ends the script that waits on it; a wait whose
// script has ended stops quietly.
class AwaitTarget
{
public:
    static constexpr double WaitTimeout = 120.0;
    using Action = std::function<void(Engine::GameObject&)>;

    AwaitTarget(AwaitContext context, std::unique_ptr<IResolver> resolver);
    AwaitTarget(AwaitTarget&&) noexcept = default;
    AwaitTarget& operator=(AwaitTarget&&) = delete;
    ~AwaitTarget();

    [[nodiscard]] Async::RoutineHandle IsActive() &&;
    [[nodiscard]] Async::RoutineHandle IsActiveWithPredicate(
        std::function<bool(const Engine::GameObject&)> predicate) &&;
    [[nodiscard]] Async::RoutineHandle Press() &&;

    // The hidden host of every wait of the run ("AsyncProcessor", kept across loads); the first
    // target makes it.
    static Util::AsyncProcessor& Host(Engine::Runtime& runtime);

private:
    struct WaitOwner
    {
        std::weak_ptr<const void> token;
        std::weak_ptr<const void> LifeToken() const { return token; }
    };

    Async::RoutineHandle Start();
    static Async::Routine AwaitAllConditions(WaitOwner owner, AwaitTarget wait);

    AwaitContext context_;
    Engine::Ref<Util::AsyncProcessor> host_;
    std::unique_ptr<IResolver> resolver_;
    std::vector<std::unique_ptr<IConditional>> conditions_;
    std::vector<Action> actions_;
};

} // namespace Kestrix::Testing
