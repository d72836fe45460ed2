/*
 * Works out where the hole of each first-run step goes and how large it is.
 * GetOverlayForTutorialStep picks the targets by index: steps 0 to 2 collect screen boxes in
 * bounds_, which TileOverlay joins into one placement, while steps 3 to 5 gather tagged objects in
 * targets_ and hand them to Overlay. These lists are members reused between calls, so each is
 * emptied before it is filled again.
 */
#include "board/tutorial/TutorialOverlayController.h"

#include "board/grid/AnimalTile.h"
#include "board/grid/ISnapGrid.h"
#include "board/spawning/TileSpawnProgress.h"
#include "board/store/IShopButton.h"
#include "board/store/StoreItemView.h"
#include "board/tutorial/TutorialObjects.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Format.h"

namespace Zoravel::Tutorial
{

void TutorialOverlayController::AddTileBounds(const Engine::GameObject* mark)
{
    if (mark == nullptr)
        return;
    // The mark counts only as a tagged object, as every target does.
    const Engine::GameObject* tagged = nullptr;
    for (Engine::GameObject* object : objects().Objects())
        if (object == mark)
            tagged = object;
    if (tagged == nullptr)
        return;
    // The mark's box goes in before the slot is looked up, so the early returns below still leave
    // a hole around the mark alone.
    if (const auto* renderer = tagged->GetComponentInChildren<Engine::Renderer>())
        bounds_.push_back(ScreenBounds(*tagged, renderer->bounds()));

    const auto nearest = board_.TryFindNearest(tagged->transform().position(), true);
    if (!nearest)
        return;
    const auto slot = board_.Slots().find(nearest->Index);
    if (slot == board_.Slots().end() || !slot->second || !slot->second->ContainerSprite)
        return;
    const Game::AnimalTile& tile = *slot->second;
    const Engine::SpritePtr& sprite = tile.ContainerSprite->sprite();
    if (!sprite)
        return;
    // Where the bundle drops: over the slot, resting on it.
    const Engine::Bounds art = sprite->bounds();
    const Engine::Vector3 p = nearest->Pos;
    // Bounds take a centre, so half the art's height is added to put the bottom edge on the slot:
    // art 200 high over a slot at y 50 is centred at 150 and spans 50 to 250.
    const Engine::Bounds dropped({p.x, p.y + art.extents().y, p.z}, art.size);
    bounds_.push_back(ScreenBounds(tile.gameObject(), dropped));
}

OverlayPlacement TutorialOverlayController::TileOverlay()
{
    OverlayPlacement placement = Placement(BoundingBox(bounds_));
    // Only the height grows and the position stays: 300 becomes 390.
    placement.size.y *= BundleHeightFactor;
    return placement;
}

OverlayPlacement TutorialOverlayController::GetOverlayForTutorialStep(int index)
{
    // Boxes kept from the previous call would otherwise be joined into this step's hole.
    bounds_.clear();
    switch (index)
    {
    case 0:
        AddTileBounds(board_.FirstTilePos());
        return TileOverlay();
    case 1:
        AddTileBounds(board_.SecondTilePos());
        return TileOverlay();
    case 2:
        AddTileBounds(board_.FirstTilePos());
        AddTileBounds(board_.SecondTilePos());
        return TileOverlay();
    case 3:
    {
        objects().Find(spawners_);
        targets_.clear();
        for (Game::TileSpawnProgress* spawner : spawners_)
            targets_.push_back(&spawner->gameObject());
        // The spawner's art sits on its parent, the dock.
        if (!targets_.empty() && targets_.front()->transform().parent() != nullptr)
            targets_.front() = &targets_.front()->transform().parent()->gameObject();
        OverlayPlacement placement = Overlay(targets_);
        placement.size = placement.size * ButtonFactor;
        return placement;
    }
    case 4:
    {
        objects().Find(shopButtons_);
        targets_.clear();
        for (UI::IShopButton* button : shopButtons_)
            targets_.push_back(&button->gameObject());
        OverlayPlacement placement = Overlay(targets_);
        // This comes on top of the 1.1 growth from Overlay: a button 170 wide is 187 there and
        // 224.4 here.
        placement.size = placement.size * ButtonFactor;
        return placement;
    }
    case 5:
    {
        objects().Find(rows_, [](const Kestrix::Views::StoreItemView& row) { return row.level == StoreStepAnimalLevel; });
        targets_.clear();
        for (Kestrix::Views::StoreItemView* row : rows_)
            targets_.push_back(&row->gameObject());
        // The row takes no ButtonFactor, so 1000 x 180 ends as 1100 x 198.
        return Overlay(targets_);
    }
    default:
        Engine::Debug::Log(Engine::Format("Tutorial step {0} is not supported", index));
        return {};
    }
}

} // namespace Zoravel::Tutorial
