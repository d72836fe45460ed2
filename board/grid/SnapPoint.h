#pragma once

#include "board/economy/IExperienceTracker.h"
#include "board/grid/IFreePlatformButtonFactory.h"
#include "platform/di/Deps.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <optional>
#include <vector>

namespace Engine
{
class SpriteRenderer;
}

namespace Zoravel::Game
{

// One board slot's platform rule. From the experience level (or the platforms opened by
// adverts, whichever is higher) the slot is a seat, the next platform offered for an advert (a
// faint preview with the advert button, taking no tiles) or hidden. It re-evaluates on every
// platforms change.
class SnapPoint final : public Engine::Behaviour, public Di::Injectable<SnapPoint>
{
public:
    static constexpr const char* AdWatchButtonName = "AdwatchButton";
    static constexpr float PreviewAlpha = 0.25f;

    struct Services
    {
        IExperienceTracker& experience;
        IFreePlatformButtonFactory& adButtons;
    };
    using InjectConstruct = Di::Deps<IExperienceTracker&, IFreePlatformButtonFactory&>;
    void Construct(Services services);

    // Set on the grid template.
    int ActivateAtLevel = 1;

    bool ValidSeat() const { return validSeat_; }
    // Whether the slot shows its advert button now.
    bool HasAdButton() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Setup();
    void Evaluate();
    void SetAlpha(float alpha);
    void AddAdButton();
    void RemoveAdButton();

    // What Construct received; asking before Construct is a wiring fault and throws.
    const Services& services() const { return services_.value(); }
    std::optional<Services> services_;
    bool awake_ = false;
    bool validSeat_ = false;
    float appliedAlpha_ = 0.0f;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> renderers_;
    Engine::ScopedConnection platformsChanged_;
};

} // namespace Zoravel::Game
