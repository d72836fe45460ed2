#pragma once

#include "board/grid/AnimalTile.h"
#include "board/grid/ISnapGrid.h"
#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::SaveData
{
class IPlayerSettings;
class ISaveManager;
} // namespace Kestrix::SaveData

namespace Kestrix::Util
{
class AnimationManager;
class IServerSettings;
class ITimeProvider;
class VibrationManager;
} // namespace Kestrix::Util

namespace Kestrix::Views
{
class AudioClips;
}

namespace Tweens
{
class TweenSystem;
}

namespace Zoravel::Data
{
class GameData;
class IAnimalSet;
} // namespace Zoravel::Data

namespace Zoravel::Debugging
{
struct DebugSettings;
}

namespace Zoravel::SaveData
{
struct TileData;
}

namespace Zoravel::Game
{

class AnimalXpAwards;
class SnapPoint;
class ICurrencyTracker;
class INewAnimalCelebration;

// The merge board of the open world, on the world's board object: the slot table (the slot
// objects in child order, and the tile standing on each), nearest-seat queries, the drop, merge
// and swap rules, the new-animal unlock, and the saved copy of the board in the world record.
class SnapGrid final : public Engine::Behaviour, public ISnapGrid, public Di::IInjectable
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

    struct Services
    {
        Kestrix::SaveData::ISaveManager& saveManager;
        Data::IAnimalSet& animals;
        Kestrix::Analytics::IAnalyticsProvider& analytics;
        Kestrix::Util::AnimationManager& animations;
        Tweens::TweenSystem& tweens;
        Di::SignalBus& signals;
        AnimalTile::Factory& tileFactory;
        AnimalXpAwards& xpAwards;
        ICurrencyTracker& wallet;
        Kestrix::Util::ITimeProvider& time;
        Data::GameData& gameData;
        Debugging::DebugSettings& debug;
        INewAnimalCelebration& celebration;
        Kestrix::Views::AudioClips& audioClips;
        Kestrix::Util::VibrationManager& vibration;
        Kestrix::Util::IServerSettings& settings;
    };
    using InjectConstruct =
        Di::Deps<Kestrix::SaveData::ISaveManager&, Data::IAnimalSet&, Kestrix::Analytics::IAnalyticsProvider&,
                 Kestrix::Util::AnimationManager&, Tweens::TweenSystem&, Di::SignalBus&, AnimalTile::Factory&,
                 AnimalXpAwards&, ICurrencyTracker&, Kestrix::Util::ITimeProvider&, Data::GameData&,
                 Debugging::DebugSettings&, INewAnimalCelebration&, Kestrix::Views::AudioClips&,
                 Kestrix::Util::VibrationManager&, Kestrix::Util::IServerSettings&>;
    void Construct(Services services);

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
    void Start() override;
    // The idle bounce of a matching pair, every IdleBounceCooldown seconds while switched on.
    void Update() override;
    void OnDestroy() override;

private:
    // Construct with what InjectConstruct names; defined where the dependencies are complete.
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    bool IsSeat(std::size_t index) const;
    AnimalTile* TileAt(int index) const;
    void RecountTopLevel(const AnimalTile* excluding);
    // The board as it will stand once the merge of the two tiles is done.
    std::map<int, Zoravel::SaveData::TileData> SlotsAfterMerge(const AnimalTile& draggedTile,
                                                      const AnimalTile& tileInSlot) const;
    void RaiseMinimumLevels(Kestrix::SaveData::IPlayerSettings& settings);
    void CancelSlotTweens(const Engine::GameObject& slot);

    // What Construct received; asking before Construct is a wiring fault and throws.
    const Services& services() const { return services_.value(); }

    std::optional<Services> services_;
    std::vector<Engine::Ref<Engine::GameObject>> slots_;
    // Each slot's seat rules, kept beside it: the board asks them several times a frame.
    std::vector<Engine::Ref<SnapPoint>> points_;
    SlotMap tiles_;
    int maxPlatforms_ = 0;
    int maxAnimalCount_ = 0;
    bool isLoaded_ = false;
    Engine::Ref<AnimalTile> draggedTile_;
    float nextBounceTime_ = -1.0f;
    Engine::Event<int> newAnimalUnlock_;
    Engine::ScopedConnection settingsChanged_;
    Engine::ScopedConnection remoteUpdated_;
    bool bounceEnabled_ = false;
};

} // namespace Zoravel::Game
