#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"

#include <optional>

namespace Di
{
class SignalBus;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Zoravel::UI
{

// Scene art that appears once the first-run tutorial is finished: while enabled, it raises
// OnTrigger (wired in the scene) the first time it tries with the tutorial done, at its start or
// when the tutorial completes.
class TriggerAtTutorialComplete final : public Engine::Behaviour, public Di::IInjectable
{
public:
    struct Services
    {
        Di::SignalBus& signals;
        Kestrix::SaveData::ISaveManager& saveManager;
    };
    using InjectConstruct = Di::Deps<Di::SignalBus&, Kestrix::SaveData::ISaveManager&>;
    void Construct(Services services);

    bool IsEnabled = true;
    void TryTrigger();
    Engine::Sink<> OnTrigger() { return onTrigger_; }

protected:
    void Start() override;

private:
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;

    std::optional<Services> services_;
    Engine::ScopedConnection tutorialComplete_;
    Engine::Event<> onTrigger_;
};

} // namespace Zoravel::UI
