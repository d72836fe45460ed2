#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <optional>

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Engine
{
class GameObject;
}

namespace Engine::UI
{
class Text;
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
// queued for display takes the player through its splash into the current world, as choosing
// that world's card would, or into the first world the remote list offers when that list no
// longer holds the current one (the world scene would send the player straight back). With no
// world on offer it stays. A refresh draws nothing and tells its listeners. Both scenes hold one.
class WorldSelectorView final : public Engine::Behaviour, public Di::IInjectable
{
public:
    struct Services
    {
        Kestrix::SaveData::ISaveManager& saveManager;
        Game::WorldAssets& worldAssets;
        UI::SplashTimelineControl& splash;
        const Kestrix::Util::IServerSettings& serverSettings;
    };
    using InjectConstruct = Di::Deps<Kestrix::SaveData::ISaveManager&, Game::WorldAssets&, UI::SplashTimelineControl&,
                                     const Kestrix::Util::IServerSettings&>;
    void Construct(Services services);

    void QueueForDisplay();
    // Redraws from the active unlock rule (no card to draw here), then raises OnRefresh.
    void Refresh();
    Engine::Sink<WorldSelectorView&> OnRefresh() { return onRefresh_; }

    // The merge-point panel and its count.
    Engine::Ref<Engine::GameObject> MergePointPanel;
    Engine::Ref<Engine::UI::Text> MergePointCount;

private:
    // Construct with what InjectConstruct names; defined where the dependencies are complete.
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;

    // What Construct received; asking before Construct is a wiring fault and throws.
    const Services& services() const { return services_.value(); }
    std::optional<Services> services_;
    Engine::Event<WorldSelectorView&> onRefresh_;
};

} // namespace Zoravel::Views
