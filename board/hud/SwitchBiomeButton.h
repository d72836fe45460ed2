#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IInitializable.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <optional>

namespace Kestrix::Data
{
class NotificationsData;
}

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Zoravel::Views
{
class IWorldSelectorView;
}

namespace Zoravel::UI
{

class TriggerAtTutorialComplete;

// The HUD button that opens the world selector. It shows once the first-run tutorial is done,
// while remote NewBiomeEnabled is on; its trigger on the same object shows it.
class SwitchBiomeButton final : public Engine::Behaviour, public Di::IInitializable, public Di::IInjectable
{
public:
    using Interfaces = Di::Implements<Di::IInitializable>;
    struct Services
    {
        Kestrix::Util::IServerSettings& serverSettings;
        Views::IWorldSelectorView& worldSelectorView;
        Kestrix::Data::NotificationsData& notifications;
    };
    using InjectConstruct =
        Di::Deps<Kestrix::Util::IServerSettings&, Views::IWorldSelectorView&, Kestrix::Data::NotificationsData&>;
    void Construct(Services services);

    void Initialize() override;
    // Wired to the button in the scene.
    void OnClick();

protected:
    void Start() override;

private:
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    void EnableTrigger();

    std::optional<Services> services_;
    Engine::Ref<TriggerAtTutorialComplete> trigger_;
    Engine::ScopedConnection settingsUpdated_;
};

} // namespace Zoravel::UI
