#pragma once

#include "core/views/celebration/PlayableDirectorController.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace Zoravel::Game
{

// The reward timeline (bought items, claimed achievements): a tap after MinTime closes it; at its
// end it holds and, with AutoDismiss, closes by itself, else shows its dismiss button.
class DefaultFancyAnimController final : public Kestrix::Views::PlayableDirectorController
{
public:
    struct Parameters
    {
        static constexpr const char* AutoDismiss = "AutoDismiss";
    };
    static constexpr double MinTime = 0.25;

    // Editor reference; shown once a tap may close the celebration that does not close itself.
    Engine::Ref<Engine::GameObject> dismissButton;

    void PrepareToPlay(Engine::PlayableDirector& director, Kestrix::Views::IFancyUnlockView& view) override;

protected:
    void Update() override;

private:
    Engine::PlayableDirector* director_ = nullptr;
    Kestrix::Views::IFancyUnlockView* view_ = nullptr;
    Engine::ScopedConnection tap_;
};

} // namespace Zoravel::Game
