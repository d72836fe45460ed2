#pragma once

#include "platform/di/Deps.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Application.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <optional>
#include <string>

namespace Engine::UI
{
class Button;
}

namespace Zoravel::Views
{

// The base of the feed's items that open their entry's link when tapped.
class FeedTappableItem : public Engine::Behaviour
{
public:
    struct Services
    {
        Engine::Application& application;
    };
    using InjectConstruct = Di::Deps<Engine::Application&>;
    void Construct(Services services) { services_.emplace(std::move(services)); }

    // Set by the template.
    Engine::Ref<Engine::UI::Button> tapButton;

    // Tappable only for a link; a tap opens it.
    void SetTapUrl(const std::string& url);
    const std::string& tapUrl() const { return tapUrl_; }

private:
    std::optional<Services> services_;
    std::string tapUrl_;
    Engine::ScopedConnection click_;
};

} // namespace Zoravel::Views
