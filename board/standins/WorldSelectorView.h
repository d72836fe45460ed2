#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Behaviour.h"

#include <optional>

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Zoravel::Game
{
class WorldAssets;
}

namespace Zoravel::UI
{
class SplashTimelineControl;
}

namespace Zoravel::Views
{

// Stands in for the world selector until it lands: there are no cards to choose from, so being
// queued for display takes the player into the current world through its splash, as choosing
// that world's card would.
class WorldSelectorView final : public Engine::Behaviour, public Di::IInjectable
{
public:
    struct Services
    {
        Kestrix::SaveData::ISaveManager& saveManager;
        Game::WorldAssets& worldAssets;
        UI::SplashTimelineControl& splash;
    };
    using InjectConstruct =
        Di::Deps<Kestrix::SaveData::ISaveManager&, Game::WorldAssets&, UI::SplashTimelineControl&>;
    void Construct(Services services);

    void QueueForDisplay();

private:
    // Construct with what InjectConstruct names; defined where the dependencies are complete.
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;

    // What Construct received; asking before Construct is a wiring fault and throws.
    const Services& services() const { return services_.value(); }
    std::optional<Services> services_;
};

} // namespace Zoravel::Views
