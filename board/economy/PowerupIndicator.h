#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/TimeSpan.h"

#include <optional>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI

namespace Kestrix::Util
{
class NumberFormatter;
}

namespace Zoravel::UI
{

// A power-up's icon with the time it has left.
class PowerupIndicator final : public Engine::Behaviour, public Di::IInjectable
{
public:
    struct Services
    {
        const Kestrix::Util::NumberFormatter& numberFormatter;
    };
    using InjectConstruct = Di::Deps<const Kestrix::Util::NumberFormatter&>;
    void Construct(Services services) { services_.emplace(services); }

    // Set by the scene.
    Engine::Ref<Engine::UI::Image> Sprite;
    Engine::Ref<Engine::UI::Text> TimeRemaining;

    void SetTimeRemaining(Engine::TimeSpan timeRemaining);

private:
    // Construct with what InjectConstruct names; defined where the dependencies are complete.
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    std::optional<Services> services_;
};

} // namespace Zoravel::UI
