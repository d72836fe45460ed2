/*
 * Turns a GridDescription into live objects under the given root and fills the SnapGrid's
 * references to them. Child order under the slot parent matters, because SnapGrid::Construct later
 * reads those children by position and saved slot indices refer to the same positions. Build
 * therefore has to finish before the board is constructed.
 */
#include "board/grid/GridTemplate.h"

#include "board/grid/BoardSprite.h"
#include "board/grid/GridDescription.h"
#include "board/grid/SnapGrid.h"
#include "board/grid/SnapPoint.h"
#include "board/hud/LayerNames.h"
#include "board/tutorial/TutorialObjects.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace Zoravel::Game
{

SnapGrid& GridTemplate::Build(Engine::GameObject& root, const GridDescription& description)
{
    auto& grid = root.AddComponent<SnapGrid>();
    Engine::GameObject& slotParent = root.CreateChild(SlotParentName);
    grid.SlotParent = slotParent.transform();
    for (const GridSlotDescription& slotDescription : description.Slots)
    {
        Engine::GameObject& slot = slotParent.CreateChild(slotDescription.Name);
        slot.transform().SetLocalPosition(Engine::Vector3(slotDescription.Position));
        auto& platform = slot.AddComponent<Engine::SpriteRenderer>();
        platform.SetSprite(BoardSprite(slotDescription.Sprite));
        platform.SetSortingLayerName(LayerNames::Background);
        // A slot without a SnapPoint is not closed: SnapGrid::IsSeat counts it as a seat from the
        // start, and it adds nothing to MaxPlatforms.
        if (slotDescription.HasSnapPoint)
            slot.AddComponent<SnapPoint>().ActivateAtLevel = slotDescription.ActivateAtLevel;
        if (slotDescription.Anchor)
            slot.CreateChild("anchor").transform().SetLocalPosition(Engine::Vector3(*slotDescription.Anchor));
    }
    // The first-run tutorial's first two bundles land on these marks; its holes take in their
    // (unseen) pictures.
    const auto mark = [&root](const char* name, Engine::Vector2 position) -> Engine::GameObject&
    {
        Engine::GameObject& object = root.CreateChild(name);
        object.SetTag(Tutorial::TutorialObjects::Tag);
        object.transform().SetLocalPosition(Engine::Vector3(position));
        auto& picture = object.CreateChild("Mark").AddComponent<Engine::SpriteRenderer>();
        picture.SetSprite(BoardSprite("tutorial_mark"));
        picture.SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
        picture.SetSortingLayerName(LayerNames::Background);
        return object;
    };
    // The marks hang under the root, not under the slot parent, as any child of the slot parent
    // would be taken for a slot and given an index.
    Engine::GameObject& first = mark("FirstTilePos", description.FirstTilePos);
    Engine::GameObject& second = mark("SecondTilePos", description.SecondTilePos);
    grid.FirstTileMark = first;
    grid.SecondTileMark = second;
    grid.Music = description.ThemeMusic;
    return grid;
}

} // namespace Zoravel::Game
