#pragma once

#include "board/tutorial/AbstractTutorialOverlayController.h"
#include "platform/di/Deps.h"

#include <vector>

namespace Engine
{
class GameObject;
}

namespace Kestrix::Views
{
class StoreItemView;
}

namespace Zoravel::Game
{
class ISnapGrid;
class TileSpawnProgress;
} // namespace Zoravel::Game

namespace Zoravel::UI
{
class IShopButton;
}

namespace Zoravel::Tutorial
{

// The holes of the first-run steps: the first and second bundle (each with the mark it lands
// on), both of them for the merge, the spawner, the store button and the level-2 store row.
class TutorialOverlayController final : public AbstractTutorialOverlayController
{
public:
    static constexpr int Steps = 6;
    // The bundles' holes are taller, to take in the drop above their slot.
    static constexpr float BundleHeightFactor = 1.3f;
    static constexpr float ButtonFactor = 1.2f;
    static constexpr int StoreStepAnimalLevel = 2;

    using Inject = Di::Deps<TutorialObjects&, Game::ISnapGrid&>;
    TutorialOverlayController(TutorialObjects& objects, Game::ISnapGrid& board)
        : AbstractTutorialOverlayController(objects), board_(board)
    {
    }

    OverlayPlacement GetOverlayForTutorialStep(int index) override;

private:
    // The mark's renderer and the bundle in the slot nearest to it, into bounds_.
    void AddTileBounds(const Engine::GameObject* mark);
    OverlayPlacement TileOverlay();

    Game::ISnapGrid& board_;
    std::vector<Game::TileSpawnProgress*> spawners_;
    std::vector<UI::IShopButton*> shopButtons_;
    std::vector<Kestrix::Views::StoreItemView*> rows_;
};

} // namespace Zoravel::Tutorial
