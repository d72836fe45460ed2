#pragma once

#include "board/grid/ISnapGrid.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

#include <optional>
#include <string>
#include <vector>

namespace Zoravel::Game::Tests
{

// A board with no seats and no tiles for tests that only need one to be there: it raises the new
// animal levels the test sends through `unlock` and says it is loaded while `loaded` is set. A test
// that asks more of it overrides what it needs.
class StubSnapGrid : public ISnapGrid
{
public:
    Engine::Event<int> unlock;
    bool loaded = true;

    const std::string& ThemeMusic() const override { return music_; }
    Engine::Sink<int> OnNewAnimalUnlock() override { return unlock; }
    const std::vector<Engine::Ref<Engine::GameObject>>& SnapPositions() const override { return positions_; }
    const SlotMap& Slots() const override { return slots_; }
    int PositionsAvailable() const override { return 0; }
    int TileCount() const override { return 0; }
    int MaxPlatforms() const override { return 0; }
    bool IsFull() const override { return false; }
    int ActiveFreeCurrencyOffers() const override { return 0; }
    std::optional<SnapResult> TryFindNearest(Engine::Vector3, bool) override { return std::nullopt; }
    void ApplyTile(AnimalTile&, const SnapResult&) override {}
    void SaveSlots() override {}
    void HighlightMatches(const AnimalTile&) override {}
    void ClearHighlights() override {}
    void RemoveAt(int) override {}
    void LoadFromData(Kestrix::SaveData::IPlayerData&) override {}
    int MaxLevelNeededToCompleteGrid() const override { return 0; }
    bool RemoveOneUnopened() override { return false; }
    bool ShowUnlockDialog(int) override { return false; }
    bool IsLoaded() const override { return loaded; }
    Engine::GameObject* FirstTilePos() const override { return nullptr; }
    Engine::GameObject* SecondTilePos() const override { return nullptr; }
    AnimalTile* DraggedTile() const override { return nullptr; }
    void SetDraggedTile(AnimalTile*) override {}
    bool IsDragging() const override { return false; }
    bool HasMatch(const AnimalTile&) const override { return false; }
    bool IsMaxLevel(const AnimalTile&) const override { return false; }
    int MaxAnimalCount() const override { return 0; }
    Engine::Vector3 GetAnchorPosition(const Engine::GameObject&) const override { return {}; }

private:
    std::string music_;
    std::vector<Engine::Ref<Engine::GameObject>> positions_;
    SlotMap slots_;
};

} // namespace Zoravel::Game::Tests
