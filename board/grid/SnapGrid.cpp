/*
 * Keeps a map from slot index to tile as the live state of the board and copies it into the world
 * record. Construct must come first, as it fixes the slot table; LoadFromData then fills the map.
 * A drop runs from TryFindNearest, whose result is a snapshot, to ApplyTile, which checks it
 * against the map, then moves, merges, swaps or sends back, and saves. Highlight tweens are
 * registered under the slot object, so clearing, removal and destruction can cancel them. Update
 * bounces a matching pair when no save has happened for a while.
 */
#include "board/grid/SnapGrid.h"

#include "board/achievements/AchievementSignals.h"
#include "board/celebrations/INewAnimalCelebration.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/economy/MaxLevelMerge.h"
#include "core/settings/IServerSettings.h"
#include "board/grid/AnimalXpAwards.h"
#include "board/grid/SnapPoint.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/GameData.h"
#include "core/data/worlds/AnimalData.h"
#include "core/data/worlds/IAnimalSet.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/util/debug/DebugSettings.h"
#include "core/util/haptics/VibrationManager.h"
#include "core/util/lifecycle/AnimationManager.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "core/views/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Enum.h"
#include "platform/runtime/Format.h"
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <limits>
#include <string>

namespace Zoravel::Game
{
namespace
{

std::string NameOf(auto value)
{
    return std::string(Engine::EnumName(value).value_or(""));
}

} // namespace

void SnapGrid::Construct(Services services)
{
    services_.emplace(std::move(services));

    // The slot list is fixed from here on: hidden slots included, in child order, because saved
    // slot indices refer to it.
    slots_.clear();
    // points_ runs parallel to slots_, so the loop stores an entry even for a slot that has no
    // SnapPoint. Skipping it would shift the seat rules of the slots that follow.
    points_.clear();
    maxPlatforms_ = 0;
    if (SlotParent)
        for (int i = 0; i < SlotParent->childCount(); ++i)
        {
            Engine::GameObject& slot = SlotParent->GetChild(i).gameObject();
            slots_.emplace_back(slot);
            SnapPoint* point = slot.GetComponent<SnapPoint>();
            points_.emplace_back(point);
            if (point != nullptr)
                maxPlatforms_ = std::max(maxPlatforms_, point->ActivateAtLevel);
        }
}

void SnapGrid::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

// The index must lie inside the slot table, as it is not checked here. A slot without a SnapPoint
// is open from the start.
bool SnapGrid::IsSeat(std::size_t index) const
{
    const SnapPoint* point = points_[index].Get();
    return point == nullptr || point->ValidSeat();
}

AnimalTile* SnapGrid::TileAt(int index) const
{
    const auto found = tiles_.find(index);
    return found != tiles_.end() ? found->second.Get() : nullptr;
}

// Counts open seats whether or not a tile stands on them. IsFull depends on this: it compares the
// number with TileCount, so 6 open seats and 6 tiles mean a full board.
int SnapGrid::PositionsAvailable() const
{
    int seats = 0;
    for (std::size_t index = 0; index < slots_.size(); ++index)
        if (slots_[index] && IsSeat(index))
            ++seats;
    return seats;
}

int SnapGrid::ActiveFreeCurrencyOffers() const
{
    return static_cast<int>(std::count_if(tiles_.begin(), tiles_.end(),
                                          [](const auto& entry) {
                                              return entry.second && entry.second->GetContainerType() ==
                                                                         ContainerType::BusyBee;
                                          }));
}

Engine::Vector3 SnapGrid::GetAnchorPosition(const Engine::GameObject& slot) const
{
    if (const Engine::Transform* anchor = slot.transform().Find("anchor"))
        return anchor->position();
    return slot.transform().position();
}

std::optional<SnapResult> SnapGrid::TryFindNearest(Engine::Vector3 position, bool includeOccupied)
{
    int best = -1;
    Engine::Vector3 bestAnchor;
    // Infinity lets the first candidate win at whatever finite distance it lies; there is no limit
    // on how far away a seat may be.
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int index = 0; index < static_cast<int>(slots_.size()); ++index)
    {
        const Engine::GameObject* slot = slots_[index].Get();
        if (slot == nullptr || !IsSeat(static_cast<std::size_t>(index)) || (!includeOccupied && tiles_.count(index) != 0))
            continue;
        const Engine::Vector3 anchor = GetAnchorPosition(*slot);
        const float distance = Engine::Vector3::Distance(position, anchor);
        // Strictly nearer only: the earlier slot keeps a tie.
        if (distance < bestDistance)
        {
            best = index;
            bestAnchor = anchor;
            bestDistance = distance;
        }
    }
    if (best < 0)
    {
        Engine::Debug::Log("Found no slots");
        return std::nullopt;
    }
    const AnimalTile* inSlot = TileAt(best);
    // The type is recorded as it is now, with -1 for an empty slot. ApplyTile compares it later,
    // after the board may have changed.
    return SnapResult{best, {bestAnchor.x, bestAnchor.y, 0.0f}, inSlot != nullptr ? inSlot->Type() : -1};
}

// Tries the cases in order: a free slot takes the tile, a hatched tile of the same level merges,
// two hatched tiles swap, and whatever is left goes back to where it came from. A merge destroys
// the tile that was passed in, so the caller must not go on using it.
void SnapGrid::ApplyTile(AnimalTile& tile, const SnapResult& snapResult)
{
    // An index of -1 marks a tile that is not on the board yet, such as a fresh spawn. It has no
    // old entry to erase and cannot swap.
    const int old = tile.CurrentSlotIndex;
    AnimalTile* inSlot = TileAt(snapResult.Index);
    // The map decides whether the slot is free: a result that went stale never puts a tile over
    // another (which would drop that one from the board and the save).
    if (inSlot == nullptr)
    {
        if (tile.IsHatched())
            tile.MoveTo(snapResult.Pos, true);
        else
            tile.DropTo(snapResult.Pos);
        tiles_[snapResult.Index] = tile;
        tile.CurrentSlotIndex = snapResult.Index;
        // Comparing with the new index matters: without it, a tile that settles on the slot it
        // already names would lose the entry written just above.
        if (old != -1 && old != snapResult.Index)
            tiles_.erase(old);
    }
    else if (snapResult.Index != old && tile.Type() == snapResult.TypeInSlot && inSlot->IsHatched())
    {
        // The dragged tile stays in the map during the merge and is erased only afterwards, which
        // is why SlotsAfterMerge and RecountTopLevel have to leave it out themselves.
        MergeTiles(tile, *inSlot);
        if (old != -1)
            tiles_.erase(old);
    }
    else if (old >= 0 && tile.IsHatched() && snapResult.TypeInSlot >= 0 && inSlot->IsHatched())
    {
        // Dropped on its own slot this puts it back on the anchor and leaves the map as it was.
        if (old < static_cast<int>(slots_.size()) && slots_[old])
            inSlot->MoveTo(GetAnchorPosition(*slots_[old]), true);
        // For a tile dragged from slot 2 onto slot 5, entry 2 now gets the former occupant and
        // entry 5 the dragged tile. Both keys are overwritten, so nothing is erased.
        tiles_[old] = *inSlot;
        inSlot->CurrentSlotIndex = old;
        tile.MoveTo(snapResult.Pos, true);
        tiles_[snapResult.Index] = tile;
        tile.CurrentSlotIndex = snapResult.Index;
    }
    else
    {
        tile.SetOriginalPos();
    }
    // Runs after a refused drop too. After a merge it replaces the forecast in the record with the
    // real state of the map, now without the dragged tile.
    SaveSlots();
}

void SnapGrid::MergeTiles(AnimalTile& draggedTile, AnimalTile& tileInSlot)
{
    const Services& s = services();
    Kestrix::SaveData::IPlayerData& world = s.saveManager.PlayerData();
    Kestrix::SaveData::IPlayerSettings& settings = s.saveManager.Settings();

    // The combo window runs on the device's clock; a clock set back restarts the combo rather
    // than stretching the window.
    const Engine::DateTime now = s.time.Now();
    // The window is measured from the previous merge, not from the start of the combo. With a
    // duration of 1000 ms, merges at 0, 600 and 1500 ms count 1, 2 and 3, and one at 2600 ms
    // starts again at 1.
    const double sinceLast = (now - world.LastMergeTime).TotalMilliseconds();
    if (sinceLast >= 0.0 && sinceLast <= s.gameData.MergeComboDurationMS)
        world.MergeComboCount += 1;
    else
        world.MergeComboCount = 1;
    const auto& sounds = s.audioClips.mergeSounds;
    if (!sounds.empty())
    {
        // The first merge of a combo plays sound 0, and a long combo stays on the last one: with 4
        // sounds, a count of 6 gives index 3. The inner max keeps a count below 1 from turning
        // into a huge unsigned index.
        const std::size_t index = std::min<std::size_t>(
            static_cast<std::size_t>(std::max(world.MergeComboCount - 1, 0)), sounds.size() - 1);
        if (const auto& source = sounds[index])
            source->PlayOneShot(source->clip());
    }
    s.vibration.Vibrate(Kestrix::Util::VibrationType::HapticSelect);
    world.LastMergeTime = now;

    s.signals.Fire(
        Kestrix::Achievement::AnimalMergeSignal{settings.CurrentWorld(), draggedTile.Data().Level, 1});
    // A level-up inside the award writes the record at once: it must hold the merged board by
    // then, or a quit right after leaves both animals on it to be merged again.
    world.Slots = SlotsAfterMerge(draggedTile, tileInSlot);
    s.xpAwards.AwardMergeXp(draggedTile, tileInSlot);
    Engine::Destroy(draggedTile.gameObject());

    // There is no level above the top one, so the tile in the slot keeps its level and the world's
    // merge counter goes up instead. The recount then shows the new number on the other top-level
    // tiles as well.
    if (IsMaxLevel(tileInSlot))
    {
        world.MaxLevelMerges += 1;
        tileInSlot.SetMaxLevelMerge(world.MaxLevelMerges);
        tileInSlot.AnimateAnimalAppearance(1.0f, true);
        s.signals.Fire(MaxLevelMerge::Award{});
        s.signals.Fire(MaxLevelMerge::Display{});
        RecountTopLevel(&draggedTile);
    }
    else
    {
        const int old = tileInSlot.Type();
        tileInSlot.LevelUp(true);
        // The old level is compared, so the test asks whether the next level is already unlocked.
        // With MaxUnlockLevel at 7, two 6s show their 7 at once, while two 7s leave a NewAnimal
        // container. SlotsAfterMerge makes the same choice, and the two must stay in step.
        if (old < world.MaxUnlockLevel)
        {
            tileInSlot.AnimateAnimalAppearance(1.0f, true);
            if (IsMaxLevel(tileInSlot))
            {
                tileInSlot.SetMaxLevelMerge(world.MaxLevelMerges);
                RecountTopLevel(&draggedTile);
            }
        }
        else
        {
            tileInSlot.SetContainerType(ContainerType::NewAnimal, true);
        }
    }

    s.wallet.AddMergePoints(1);
    world.MergeCount += 1;
    s.saveManager.RequestSave();
}

std::map<int, SaveData::TileData> SnapGrid::SlotsAfterMerge(const AnimalTile& draggedTile,
                                                            const AnimalTile& tileInSlot) const
{
    std::map<int, SaveData::TileData> saved;
    for (const auto& [index, ref] : tiles_)
    {
        const AnimalTile* tile = ref.Get();
        if (tile == nullptr || tile == &draggedTile)
            continue;
        // Other tiles are copied as they stand. The merged one is forecast: at the top level it
        // keeps its level, below that it gains one, and it is wrapped as NewAnimal when that level
        // is not unlocked yet.
        if (tile != &tileInSlot)
            saved.emplace(index, SaveData::TileData{tile->Type(), tile->GetContainerType()});
        else if (IsMaxLevel(tileInSlot))
            saved.emplace(index, SaveData::TileData{tile->Type(), ContainerType::None});
        else
            saved.emplace(index, SaveData::TileData{tile->Type() + 1,
                                                    tile->Type() < services().saveManager.PlayerData().MaxUnlockLevel
                                                        ? ContainerType::None
                                                        : ContainerType::NewAnimal});
    }
    return saved;
}

// Walks the map to rebuild maxAnimalCount_ and, on the way, passes the world's merge counter to
// the top-level tiles. Wrapped ones are included in the count.
void SnapGrid::RecountTopLevel(const AnimalTile* excluding)
{
    const int merges = services().saveManager.PlayerData().MaxLevelMerges;
    int count = 0;
    for (const auto& [index, ref] : tiles_)
    {
        AnimalTile* tile = ref.Get();
        // The dragged tile of a top-level merge is still in the map until the drop ends.
        if (tile == nullptr || tile == excluding || !IsMaxLevel(*tile))
            continue;
        ++count;
        // A wrapped top-level animal shows the count but stays wrapped until it is opened.
        if (!tile->IsHatched())
            tile->ShowMaxLevelMergeCount(merges);
        else
            tile->SetMaxLevelMerge(merges);
    }
    maxAnimalCount_ = count;
}

bool SnapGrid::ShowUnlockDialog(int tileLevel)
{
    const Services& s = services();
    Kestrix::SaveData::IPlayerData& world = s.saveManager.PlayerData();
    Kestrix::SaveData::IPlayerSettings& settings = s.saveManager.Settings();
    // Makes repeated calls harmless: once a level is unlocked, asking again neither logs nor
    // celebrates.
    if (world.MaxUnlockLevel >= tileLevel)
        return false;

    world.MaxUnlockLevel = std::max(world.MaxUnlockLevel, tileLevel);
    // The level is kept twice, in the world record and per world in the player settings, so both
    // are updated together.
    settings.MaxUnlockLevel[settings.CurrentWorld()] = world.MaxUnlockLevel;
    s.analytics.LogEvent("AnimalUnlock", {{"Value", std::to_string(tileLevel)},
                                          {"XpLevel", std::to_string(world.ExperienceLevel)},
                                          {"World", NameOf(settings.CurrentWorld())},
                                          {"GameTimeSec", std::to_string(settings.TotalPlayTimeSeconds)},
                                          {"TarnwickTimeSec", std::to_string(world.TotalPlayTimeSeconds)},
                                          {"MergePoints", std::to_string(settings.MergePoints)},
                                          {"WorldUnlockStrategy", NameOf(settings.WorldUnlockStrategy)}});
    world.FreePurchasesThisLevel = 0;
    // Listeners are told after the record has changed, so they can already read the new unlock
    // level from it.
    newAnimalUnlock_.Invoke(tileLevel);
    s.signals.Fire(NewAnimalUnlockSignal{tileLevel});
    // Levels are positions in the animal set. With 40 animals, a level of 45 is clamped to 39 for
    // the celebration, though the record keeps 45.
    if (!s.debug.NoFancyUnlocks)
        s.celebration.Show(s.animals.GetAnimal(std::clamp(tileLevel, 0, s.animals.Size() - 1)));
    s.saveManager.ForceSave();
    return true;
}

void SnapGrid::SaveSlots()
{
    std::map<int, SaveData::TileData> saved;
    // A reference whose tile is gone is skipped, so its slot is saved as empty.
    for (const auto& [index, ref] : tiles_)
        if (const AnimalTile* tile = ref.Get())
            saved.emplace(index, SaveData::TileData{tile->Type(), tile->GetContainerType()});
    const Services& s = services();
    s.saveManager.PlayerData().Slots = std::move(saved);
    s.saveManager.RequestSave();
    // Saving the board puts off the idle bounce: after a save at 10.0 seconds, no pair bounces
    // until after 12.0.
    nextBounceTime_ = runtime().time().time() + IdleBounceCooldown;
}

void SnapGrid::LoadFromData(Kestrix::SaveData::IPlayerData& playerData)
{
    const Services& s = services();
    settingsChanged_ = s.saveManager.OnPlayerSettingsChanged().Add(
        [this](Kestrix::SaveData::IPlayerSettings& settings) { RaiseMinimumLevels(settings); });

    const int minimum = s.saveManager.Settings().MinBundle();
    const int top = s.animals.Size() - 1;
    for (const auto& [index, saved] : playerData.Slots)
    {
        if (index < 0 || index >= static_cast<int>(slots_.size()) || !slots_[index])
        {
            // Kept out of the map, so the next save drops it.
            Engine::Debug::LogWarning(
                Engine::Format("No slot {0} on this board; its saved tile is dropped", index));
            continue;
        }
        // The top is applied last, so it wins if the minimum lies above it. With a minimum of 3
        // and a top of 39, a saved 1 becomes 3 and a saved 50 becomes 39.
        const int level = std::min(std::max(saved.Type, minimum), top);
        if (level != saved.Type)
            s.analytics.LogEvent("FixedAnimalType", {{"orig_value", std::to_string(saved.Type)},
                                                     {"new_value", std::to_string(level)}});
        // A free-currency offer does not outlive a reload. Its slot stays empty, and the next save
        // drops the entry.
        if (saved.ContainerType == ContainerType::BusyBee)
            continue;
        AnimalTile& tile = s.tileFactory.Create(level, ContainerType::Egg);
        tile.SetContainerType(saved.ContainerType, false);
        const Engine::Vector3 anchor = GetAnchorPosition(*slots_[index]);
        tile.MoveTo({anchor.x, anchor.y, 0.0f}, false);
        tiles_[index] = tile;
        tile.CurrentSlotIndex = index;
    }
    // Waits until the loop is done, as the recount looks only at tiles that are already in the
    // map.
    RecountTopLevel(nullptr);
    isLoaded_ = true;
}

// Runs through the connection made in LoadFromData, whichever setting changed, so the level test
// in the loop is what leaves tiles at or above the minimum untouched.
void SnapGrid::RaiseMinimumLevels(Kestrix::SaveData::IPlayerSettings& settings)
{
    const int minimum = settings.MinBundle();
    for (const auto& [index, ref] : tiles_)
    {
        AnimalTile* tile = ref.Get();
        if (tile == nullptr || tile->Type() >= minimum || tile->GetContainerType() == ContainerType::BusyBee)
            continue;
        tile->LevelUp(true);
        tile->AnimateAnimalAppearance(1.0f, true);
    }
}

void SnapGrid::CancelSlotTweens(const Engine::GameObject& slot)
{
    services().animations.Cancel(&slot);
}

void SnapGrid::RemoveAt(int index)
{
    const auto found = tiles_.find(index);
    if (found == tiles_.end())
        return;
    // The pointer is taken before the erase, which destroys the map entry that holds the
    // reference. The record is not written here; that waits for a later SaveSlots.
    AnimalTile* tile = found->second.Get();
    tiles_.erase(found);
    if (index >= 0 && index < static_cast<int>(slots_.size()) && slots_[index])
        CancelSlotTweens(*slots_[index]);
    if (tile != nullptr)
        Engine::Destroy(tile->gameObject());
}

bool SnapGrid::RemoveOneUnopened()
{
    for (const auto& [index, ref] : tiles_)
        if (ref && ref->GetContainerType() == ContainerType::Egg)
        {
            // Erases from the map being walked, which works only because the loop is left at once.
            // The map is ordered by index, so the egg in the lowest slot goes first.
            RemoveAt(index);
            return true;
        }
    return false;
}

void SnapGrid::HighlightMatches(const AnimalTile& tile)
{
    const Services& s = services();
    for (const auto& [index, ref] : tiles_)
    {
        const AnimalTile* other = ref.Get();
        if (other == nullptr || other == &tile || !other->IsHatched() || other->Type() != tile.Type())
            continue;
        if (index < 0 || index >= static_cast<int>(slots_.size()) || !slots_[index])
            continue;
        Engine::GameObject& slot = *slots_[index];
        // The slot's own pictures are tinted, not the tile. The yoyo loops without end, so it runs
        // until something cancels the slot's tweens.
        for (Engine::SpriteRenderer* renderer : slot.GetComponentsInChildren<Engine::SpriteRenderer>(true))
            s.animations.AddAnimation(&slot, s.tweens.Color(*renderer, {0.5f, 0.5f, 0.5f, 0.25f}, 0.5f)
                                                 .SetEase(Tweens::Ease::InOutCubic)
                                                 .SetLoops(-1, Tweens::LoopType::Yoyo));
    }
}

void SnapGrid::ClearHighlights()
{
    // Visits the open seats instead of remembering which ones were lit, so it can be called at any
    // time, even with no highlight showing.
    for (std::size_t index = 0; index < slots_.size(); ++index)
    {
        Engine::GameObject* slot = slots_[index].Get();
        if (slot == nullptr || !IsSeat(index))
            continue;
        const auto renderers = slot->GetComponentsInChildren<Engine::SpriteRenderer>(true);
        if (renderers.empty())
            continue;
        // The endless yoyo has to stop before the fade to white starts, or both would drive the
        // same colour.
        CancelSlotTweens(*slot);
        for (Engine::SpriteRenderer* renderer : renderers)
            if (!services().tweens.Color(*renderer, Engine::Color::white(), 0.1f))
                renderer->SetColor(Engine::Color::white());
    }
}

bool SnapGrid::HasMatch(const AnimalTile& tile) const
{
    const auto count =
        std::count_if(tiles_.begin(), tiles_.end(),
                      [&](const auto& entry)
                      {
                          const AnimalTile* other = entry.second.Get();
                          return other != nullptr && other->IsHatched() && other->Type() == tile.Type();
                      });
    // A hatched tile on the board counts itself, so a real partner brings the count to 2. A tile
    // that is wrapped or not on the board needs two others.
    return count > 1;
}

bool SnapGrid::IsMaxLevel(const AnimalTile& tile) const
{
    // Levels start at 0, so with 40 animals the top level is 39.
    return tile.Type() + 1 == services().animals.Size();
}

void SnapGrid::Start()
{
    // Without services the bounce flag keeps its initial false, and Update returns before doing
    // anything.
    if (!services_)
        return;
    // Read once per update of the remote values, not every frame.
    bounceEnabled_ = services_->settings.AnimalBounceEnabled();
    remoteUpdated_ = services_->settings.OnSettingsUpdated().Add(
        [this](Kestrix::Util::IServerSettings& settings) { bounceEnabled_ = settings.AnimalBounceEnabled(); });
}

void SnapGrid::Update()
{
    if (!bounceEnabled_)
        return;
    const float now = runtime().time().time();
    if (now <= nextBounceTime_)
        return;
    // Set before the search, so a board without a pair is also scanned only once per cooldown and
    // not every frame.
    nextBounceTime_ = now + IdleBounceCooldown;
    for (const auto& [index, ref] : tiles_)
    {
        const AnimalTile* tile = ref.Get();
        // CanBounce is asked only of the tile that starts the search. The pair is then the first
        // two hatched tiles of its level in slot order: with levels 4, 7, 4, 4 in slots 0 to 3, a
        // search for level 4 bounces slots 0 and 2.
        if (tile == nullptr || !tile->CanBounce())
            continue;
        AnimalTile* first = nullptr;
        AnimalTile* second = nullptr;
        for (const auto& [other, otherRef] : tiles_)
        {
            AnimalTile* match = otherRef.Get();
            if (match == nullptr || !match->IsHatched() || match->Type() != tile->Type())
                continue;
            if (first == nullptr)
                first = match;
            else
            {
                second = match;
                break;
            }
        }
        if (second == nullptr)
            continue;
        first->Bounce();
        second->Bounce();
        return;
    }
}

void SnapGrid::OnDestroy()
{
    // A board that was never constructed has no slot table and no tweens to cancel, and services()
    // would throw.
    if (!services_)
        return;
    for (const auto& ref : slots_)
        if (ref)
            CancelSlotTweens(*ref);
}

} // namespace Zoravel::Game
