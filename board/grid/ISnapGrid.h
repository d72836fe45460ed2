#pragma once

#include "board/grid/SnapResult.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}

namespace Kestrix::SaveData
{
class IPlayerData;
}

namespace Zoravel::Game
{

class AnimalTile;

// The merge board of the open world: the slots, the tile on each, and the rules of dropping,
// merging and unlocking. Slot indices are positions in SnapPositions and the keys of the save.
class ISnapGrid
{
public:
    using SlotMap = std::map<int, Engine::Ref<AnimalTile>>;

    virtual ~ISnapGrid() = default;

    // The world's music (an audio clip id).
    virtual const std::string& ThemeMusic() const = 0;
    // Raised with the level of every newly unlocked animal.
    virtual Engine::Sink<int> OnNewAnimalUnlock() = 0;
    virtual const std::vector<Engine::Ref<Engine::GameObject>>& SnapPositions() const = 0;
    virtual const SlotMap& Slots() const = 0;
    // Slots that can take a tile.
    virtual int PositionsAvailable() const = 0;
    virtual int TileCount() const = 0;
    virtual int MaxPlatforms() const = 0;
    virtual bool IsFull() const = 0;
    // Tiles that carry a free-currency offer.
    virtual int ActiveFreeCurrencyOffers() const = 0;
    // The nearest seat to the point (earlier slots win ties); occupied seats count only when
    // asked. Nothing, with the log "Found no slots", when there is no candidate.
    virtual std::optional<SnapResult> TryFindNearest(Engine::Vector3 position, bool includeOccupied) = 0;
    // Places, merges, swaps or sends back a dropped or spawned tile, then saves the board.
    virtual void ApplyTile(AnimalTile& tile, const SnapResult& snapResult) = 0;
    // Writes the board into the world record and asks for a save.
    virtual void SaveSlots() = 0;
    virtual void HighlightMatches(const AnimalTile& tile) = 0;
    virtual void ClearHighlights() = 0;
    // Removes and destroys the tile of a slot; nothing for an empty slot.
    virtual void RemoveAt(int index) = 0;
    // Builds the board from the world record; once per world scene.
    virtual void LoadFromData(Kestrix::SaveData::IPlayerData& playerData) = 0;
    virtual int MaxLevelNeededToCompleteGrid() const = 0;
    // Removes the first unopened egg; whether there was one.
    virtual bool RemoveOneUnopened() = 0;
    // Unlocks the tile's level when it is not yet; whether it did.
    virtual bool ShowUnlockDialog(int tileLevel) = 0;
    virtual bool IsLoaded() const = 0;
    // Where the first-run tutorial's first two bundles land.
    virtual Engine::GameObject* FirstTilePos() const = 0;
    virtual Engine::GameObject* SecondTilePos() const = 0;
    virtual AnimalTile* DraggedTile() const = 0;
    virtual void SetDraggedTile(AnimalTile* tile) = 0;
    virtual bool IsDragging() const = 0;
    // More than one hatched animal of the tile's level on the board.
    virtual bool HasMatch(const AnimalTile& tile) const = 0;
    // The tile is of the world's top level.
    virtual bool IsMaxLevel(const AnimalTile& tile) const = 0;
    // Tiles of the top level on the board.
    virtual int MaxAnimalCount() const = 0;
    // The slot's child "anchor", else the slot itself.
    virtual Engine::Vector3 GetAnchorPosition(const Engine::GameObject& slot) const = 0;
};

} // namespace Zoravel::Game
