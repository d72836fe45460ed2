#include "board/grid/GridTemplate.h"

#include "board/grid/BoardSprite.h"
#include "board/grid/GridDescription.h"
#include "board/grid/SnapGrid.h"
#include "board/grid/SnapPoint.h"
#include "board/hud/LayerNames.h"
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
        if (slotDescription.HasSnapPoint)
            slot.AddComponent<SnapPoint>().ActivateAtLevel = slotDescription.ActivateAtLevel;
        if (slotDescription.Anchor)
            slot.CreateChild("anchor").transform().SetLocalPosition(Engine::Vector3(*slotDescription.Anchor));
    }
    Engine::GameObject& first = root.CreateChild("FirstTilePos");
    first.transform().SetLocalPosition(Engine::Vector3(description.FirstTilePos));
    Engine::GameObject& second = root.CreateChild("SecondTilePos");
    second.transform().SetLocalPosition(Engine::Vector3(description.SecondTilePos));
    grid.FirstTileMark = first;
    grid.SecondTileMark = second;
    grid.Music = description.ThemeMusic;
    return grid;
}

} // namespace Zoravel::Game
