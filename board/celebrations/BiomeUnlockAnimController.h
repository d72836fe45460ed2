#pragma once

#include "core/views/celebration/PlayableDirectorController.h"
#include "platform/engine/Event.h"

namespace Zoravel::Game
{

// The new-world timeline: a first tap skips its opening, a tap after the reveal closes it.
class BiomeUnlockAnimController final : public Kestrix::Views::PlayableDirectorController
{
public:
    struct Parameters
    {
        // Set by the world unlock; the timeline does not read it.
        static constexpr const char* UnlockedWorldID = "UnlockedWorldID";
    };
    static constexpr double SkipTo = 0.5;
    static constexpr double CloseAfter = 1.2;

    void PrepareToPlay(Engine::PlayableDirector& director, Kestrix::Views::IFancyUnlockView& view) override;

private:
    void OnTap();

    Engine::PlayableDirector* director_ = nullptr;
    Kestrix::Views::IFancyUnlockView* view_ = nullptr;
    Engine::ScopedConnection tap_;
};

} // namespace Zoravel::Game
