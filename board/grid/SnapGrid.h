#pragma once

#include "board/celebrations/INewAnimalCelebration.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/grid/AnimalTile.h"
#include "board/grid/AnimalXpAwards.h"
#include "board/grid/ISnapGrid.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/GameData.h"
#include "core/data/worlds/IAnimalSet.h"
#include "core/save/ISaveManager.h"
#include "core/util/debug/DebugSettings.h"
#include "core/util/haptics/VibrationManager.h"
#include "core/util/lifecycle/AnimationManager.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "core/views/AudioClips.h"
#include "platform/di/Deps.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/tween/TweenSystem.h"

#include <map>
#include <string>
#include <vector>

namespace Zoravel::SaveData
{
struct TileData;
}

namespace Zoravel::Game
{

// The merge board of the open world, on the world's board object: the slot table (the slot
// objects in child order, and the tile standing on each), nearest-seat queries, the drop, merge
// and swap rules, the new-animal unlock, and the saved copy of the board in the world record.
class SnapGrid final : public Engine::Behaviour, public ISnapGrid, public Di::Injectable<SnapGrid>
{
public:
    struct NewAnimalUnlockSignal
    {
        int Level = 0;
    };

    static constexpr float IdleBounceCooldown = 2.0f;

    // Editor references of the grid template.
    Engine::Ref<Engine::Transform> SlotParent;
    Engine::Ref<Engine::GameObject> FirstTileMark;
    Engine::Ref<Engine::GameObject> SecondTileMark;
    std::string Music;

    using InjectConstruct =
        Di::Deps<Kestrix::SaveData::ISaveManager&, Data::IAnimalSet&, Kestrix::Analytics::IAnalyticsProvider&,
                 Kestrix::Util::AnimationManager&, Tweens::TweenSystem&, Di::SignalBus&, AnimalTile::Factory&,
                 AnimalXpAwards&, ICurrencyTracker&, Kestrix::Util::ITimeProvider&, Data::GameData&,
                 Debugging::DebugSettings&, INewAnimalCelebration&, AudioClips&,
                 Kestrix::Util::VibrationManager&>;
    void Construct(Kestrix::SaveData::ISaveManager& saveManager, Data::IAnimalSet& animals,
                   Kestrix::Analytics::IAnalyticsProvider& analytics,
                   Kestrix::Util::AnimationManager& animations, Tweens::TweenSystem& tweens,
                   Di::SignalBus& signals, AnimalTile::Factory& tileFactory, AnimalXpAwards& xpAwards,
                   ICurrencyTracker& wallet, Kestrix::Util::ITimeProvider& time, Data::GameData& gameData,
                   Debugging::DebugSettings& debug, INewAnimalCelebration& celebration,
                   AudioClips& audioClips, Kestrix::Util::VibrationManager& vibration);

    // ISnapGrid
    const std::string& ThemeMusic() const override { return Music; }
    Engine::Sink<int> OnNewAnimalUnlock() override { return newAnimalUnlock_; }
    const std::vector<Engine::Ref<Engine::GameObject>>& SnapPositions() const override { return slots_; }
    const SlotMap& Slots() const override { return tiles_; }
    int PositionsAvailable() const override;
    int TileCount() const override { return static_cast<int>(tiles_.size()); }
    int MaxPlatforms() const override { return maxPlatforms_; }
    bool IsFull() const override { return PositionsAvailable() == TileCount(); }
    int ActiveFreeCurrencyOffers() const override;
    std::optional<SnapResult> TryFindNearest(Engine::Vector3 position, bool includeOccupied) override;
    void ApplyTile(AnimalTile& tile, const SnapResult& snapResult) override;
    void SaveSlots() override;
    void HighlightMatches(const AnimalTile& tile) override;
    void ClearHighlights() override;
    void RemoveAt(int index) override;
    void LoadFromData(Kestrix::SaveData::IPlayerData& playerData) override;
    int MaxLevelNeededToCompleteGrid() const override { return maxPlatforms_; }
    bool RemoveOneUnopened() override;
    bool ShowUnlockDialog(int tileLevel) override;
    bool IsLoaded() const override { return isLoaded_; }
    Engine::GameObject* FirstTilePos() const override { return FirstTileMark.Get(); }
    Engine::GameObject* SecondTilePos() const override { return SecondTileMark.Get(); }
    AnimalTile* DraggedTile() const override { return draggedTile_.Get(); }
    void SetDraggedTile(AnimalTile* tile) override { draggedTile_ = tile; }
    bool IsDragging() const override { return draggedTile_.Get() != nullptr; }
    bool HasMatch(const AnimalTile& tile) const override;
    bool IsMaxLevel(const AnimalTile& tile) const override;
    int MaxAnimalCount() const override { return maxAnimalCount_; }
    Engine::Vector3 GetAnchorPosition(const Engine::GameObject& slot) const override;

    // Runs when the merge test of ApplyTile holds.
    void MergeTiles(AnimalTile& draggedTile, AnimalTile& tileInSlot);
    // Game time of the next idle bounce of matching pairs.
    float NextBounceTime() const { return nextBounceTime_; }

protected:
    void OnDestroy() override;

private:
    bool IsSeat(const Engine::GameObject& slot) const;
    AnimalTile* TileAt(int index) const;
    void RecountTopLevel(const AnimalTile* excluding);
    // The board as it will stand once the merge of the two tiles is done.
    std::map<int, Zoravel::SaveData::TileData> SlotsAfterMerge(const AnimalTile& draggedTile,
                                                      const AnimalTile& tileInSlot) const;
    void RaiseMinimumLevels(Kestrix::SaveData::IPlayerSettings& settings);
    void CancelSlotTweens(const Engine::GameObject& slot);

    Kestrix::SaveData::ISaveManager* saveManager_ = nullptr;
    Data::IAnimalSet* animals_ = nullptr;
    Kestrix::Analytics::IAnalyticsProvider* analytics_ = nullptr;
    Kestrix::Util::AnimationManager* animations_ = nullptr;
    Tweens::TweenSystem* tweens_ = nullptr;
    Di::SignalBus* signals_ = nullptr;
    AnimalTile::Factory* tileFactory_ = nullptr;
    AnimalXpAwards* xpAwards_ = nullptr;
    ICurrencyTracker* wallet_ = nullptr;
    Kestrix::Util::ITimeProvider* time_ = nullptr;
    Data::GameData* gameData_ = nullptr;
    Debugging::DebugSettings* debug_ = nullptr;
    INewAnimalCelebration* celebration_ = nullptr;
    AudioClips* audioClips_ = nullptr;
    Kestrix::Util::VibrationManager* vibration_ = nullptr;

    std::vector<Engine::Ref<Engine::GameObject>> slots_;
    SlotMap tiles_;
    int maxPlatforms_ = 0;
    int maxAnimalCount_ = 0;
    bool isLoaded_ = false;
    Engine::Ref<AnimalTile> draggedTile_;
    float nextBounceTime_ = -1.0f;
    Engine::Event<int> newAnimalUnlock_;
    Engine::ScopedConnection settingsChanged_;
};

} // namespace Zoravel::Game
