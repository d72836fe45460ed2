#pragma once

#include "core/views/celebration/PlayableDirectorController.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace Engine::UI
{
class Text;
}

namespace Zoravel::Game
{

// The level-up timelines: a tap after MinTime skips to the summary while it plays, a tap after
// the summary closes it; the gem panel shows only when the level paid gems.
class LevelUpAnimController final : public Kestrix::Views::PlayableDirectorController
{
public:
    struct Parameters
    {
        static constexpr const char* GemAward = "GemAward";
        static constexpr const char* NewLevel = "NewLevel";
        static constexpr const char* PrevLevel = "PrevLevel";
    };
    static constexpr double MinTime = 0.25;
    static constexpr double SummaryTime = 3.0;
    static constexpr double CloseAfter = 3.8;

    // Editor references.
    Engine::Ref<Engine::GameObject> gemPanel;
    Engine::Ref<Engine::UI::Text> gemText;
    Engine::Ref<Engine::UI::Text> newLevelText;
    Engine::Ref<Engine::UI::Text> prevLevelText;

    void PrepareToPlay(Engine::PlayableDirector& director, Kestrix::Views::IFancyUnlockView& view) override;

private:
    void OnTap();

    Engine::PlayableDirector* director_ = nullptr;
    Kestrix::Views::IFancyUnlockView* view_ = nullptr;
    Engine::ScopedConnection tap_;
};

} // namespace Zoravel::Game
