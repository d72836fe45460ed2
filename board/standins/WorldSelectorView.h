#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Behaviour.h"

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
    using InjectConstruct =
        Di::Deps<Kestrix::SaveData::ISaveManager&, Game::WorldAssets&, UI::SplashTimelineControl&>;
    void Construct(Kestrix::SaveData::ISaveManager& saveManager, Game::WorldAssets& worldAssets,
                   UI::SplashTimelineControl& splash);

    void QueueForDisplay();

private:
    // Construct with what InjectConstruct names; defined where the dependencies are complete.
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;

    Kestrix::SaveData::ISaveManager* saveManager_ = nullptr;
    Game::WorldAssets* worldAssets_ = nullptr;
    UI::SplashTimelineControl* splash_ = nullptr;
};

} // namespace Zoravel::Views
