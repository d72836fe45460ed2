#pragma once

#include "board/economy/IExperienceTracker.h"
#include "board/grid/IFreePlatformButtonFactory.h"
#include "core/util/ads/AdSignals.h"
#include "core/views/IViewDisplayManager.h"
#include "platform/di/Deps.h"
#include "platform/di/Factory.h"
#include "platform/di/Injectable.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/input/PointerHandlers.h"

#include <optional>

namespace Engine::UI
{
class Button;
}

namespace Kestrix::Util::Ads
{

// The advert button on the platform the board offers next: a watched rewarded advert opens it.
class FreePlatformButton final : public Engine::Behaviour,
                                 public Engine::IPointerDownHandler,
                                 public Di::Injectable<FreePlatformButton>
{
public:
    static constexpr const char* TemplatePath = "Prefabs/FreePlatformButton";

    struct Factory final : Di::Factory<FreePlatformButton>
    {
    };

    struct Services
    {
        Di::SignalBus& signals;
        Zoravel::Game::IExperienceTracker& experience;
        Views::IViewDisplayManager& viewDisplayManager;
    };
    using InjectConstruct =
        Di::Deps<Di::SignalBus&, Zoravel::Game::IExperienceTracker&, Views::IViewDisplayManager&>;
    void Construct(Services services);

    // Set by the template.
    Engine::Ref<Engine::UI::Button> button;

    // A press on the platform itself, while nothing is on screen over the board.
    void OnPointerDown(Engine::PointerEventData& event) override;
    bool Interactable() const { return interactable_; }

private:
    void AskForAdvert();
    void OnAnswer(const Mediation::AdSignals::VideoCompleted& answer);

    std::optional<Services> services_;
    bool interactable_ = true;
    Engine::ScopedConnection click_;
    Engine::ScopedConnection answer_;
};

// The board's maker of the advert buttons, from their template.
class FreePlatformButtonFactory final : public Zoravel::Game::IFreePlatformButtonFactory
{
public:
    using Inject = Di::Deps<FreePlatformButton::Factory&>;
    explicit FreePlatformButtonFactory(FreePlatformButton::Factory& buttons) : buttons_(buttons) {}

    Engine::GameObject& Create() override;

private:
    FreePlatformButton::Factory& buttons_;
};

} // namespace Kestrix::Util::Ads
