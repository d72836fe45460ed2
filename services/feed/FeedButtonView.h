#pragma once

#include "platform/di/Deps.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <optional>

namespace Engine::UI
{
class Button;
}

namespace Zoravel::Views
{

class FeedView;

// The journal's news button: it opens the feed screen. The journal shows it once a feed has been
// fetched.
class FeedButtonView final : public Engine::Behaviour, public Di::Injectable<FeedButtonView>
{
public:
    struct Services
    {
        FeedView& feedView;
    };
    using InjectConstruct = Di::Deps<FeedView&>;
    void Construct(Services services) { services_.emplace(std::move(services)); }

    // Set by the scene; the button on the same object when unset.
    Engine::Ref<Engine::UI::Button> button;

    void OnClick();

protected:
    void Start() override;

private:
    std::optional<Services> services_;
    Engine::ScopedConnection click_;
};

} // namespace Zoravel::Views
