#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"

#include <limits>
#include <optional>

namespace Zoravel::Game
{

class IExperienceTracker;

// Scene art shown only within a range of experience levels: from ActivateAtLevel up to below
// DeactivateAtLevel, checked when injected and at every level-up.
class PropToggle final : public Engine::Behaviour, public Di::IInjectable
{
public:
    struct Services
    {
        IExperienceTracker& experience;
    };
    using InjectConstruct = Di::Deps<IExperienceTracker&>;
    void Construct(Services services);

    int ActivateAtLevel = 1;
    int DeactivateAtLevel = std::numeric_limits<int>::max();

    void SetActiveState();

protected:
    void OnDestroy() override;

private:
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;

    std::optional<Services> services_;
    Engine::ScopedConnection levelUp_;
};

} // namespace Zoravel::Game
