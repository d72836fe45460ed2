#pragma once

namespace Engine
{
class GameObject;
}

namespace Zoravel::Game
{

class SnapGrid;
struct GridDescription;

// Builds a world's board object from its description, as the grid template would be authored:
// the board (SnapGrid) on the root, the slot parent "Slots" with one object per slot in the
// described order (its platform picture, its seat rule and its "anchor" child), and the two
// tutorial marks. The board still needs its dependencies.
struct GridTemplate
{
    static constexpr const char* SlotParentName = "Slots";

    static SnapGrid& Build(Engine::GameObject& root, const GridDescription& description);
};

} // namespace Zoravel::Game
