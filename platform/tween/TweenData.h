#pragma once

#include "platform/async/Lifetime.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/Path.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace Engine
{
class Object;
}

namespace Tweens::Detail
{

// The engine value a tween changes, named rather than reached through a callback, so that the
// frame applies it with one switch and no call through a pointer.
enum class Property : std::uint8_t
{
    None, // a delayed call or a sequence
    Position,
    LocalPosition,
    AnchoredPosition,
    LocalScale,
    LocalEulerZ,
    GraphicColor,
    SpriteColor,
    GraphicAlpha,
    SpriteAlpha,
    GroupAlpha,
    Function, // any float by getter and setter
    Path,
};

inline constexpr std::uint32_t NoSlot = UINT32_MAX;

struct SequenceItem
{
    double start = 0.0;
    std::uint32_t tween = NoSlot; // the slot of a nested tween, or none for a callback
    std::function<void()> callback;
};

// What a tween carries beyond what every frame reads: callbacks, the target's identity, the
// function and path values, a sequence's timeline.
struct TweenExtras
{
    const Engine::Object* target = nullptr;
    // The instance id of the target's scene object, for killing every tween of an object.
    std::int64_t targetObjectId = 0;
    // Its owner, when that is not the target (a service): it ends quietly when the owner ends.
    Async::Lifetime owner;

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    // After every loop (delayed calls repeat through it).
    std::function<void()> onStepComplete;

    // Function tweens.
    std::function<float()> getter;
    std::function<void(float)> setter;
    // Path tweens: the points after the start, and the path through all of them once started.
    std::vector<Engine::Vector3> points;
    PathType pathType = PathType::CatmullRom;
    Path path;

    std::vector<SequenceItem> items;
    double lastJoinStart = 0.0;
    double lastPosition = -1.0;
};

// One tween, in a slot of the system's pool: what a frame reads of it, in two cache lines.
struct alignas(64) TweenData
{
    // One loop, and its inverse (0 for none); set together through SetDuration.
    double duration = 0.0;
    double perSecond = 0.0;
    double delay = 0.0;
    // Root tweens: time since they were made, delay included.
    double elapsed = 0.0;

    // The changed value's owner (a transform, graphic, renderer or group) and its ends: as many
    // floats as the value has, the start read when the tween starts.
    void* object = nullptr;
    float from[4]{};
    float to[4]{};

    int id = 0;
    int loops = 1;
    // Loops finished so far, to tell when a loop ends.
    int loopsDone = 0;
    float overshoot = DefaultOvershoot;
    Property property = Property::None;
    // The one axis a single-axis tween changes (0 x, 1 y), or -1 for the whole value.
    std::int8_t axis = -1;
    Ease ease = DefaultEase;
    // Flags in bits, to leave room for the hint below in two cache lines.
    bool yoyo : 1 = false; // loops alternate forwards and backwards
    bool sequence : 1 = false;
    bool nested : 1 = false;
    bool unscaled : 1 = false;
    bool started : 1 = false;
    bool completed : 1 = false;
    bool killed : 1 = false;
    bool paused : 1 = false;
    // Nested tweens: the sequence already ran their completion in this play-through.
    bool reportedComplete : 1 = false;
    bool hasTarget : 1 = false;
    bool hasOwner : 1 = false;
    // Any of the callbacks set, so that a frame without them does not look at them.
    bool hasCallbacks : 1 = false;

    // Where the target's life token keeps its counts, to fetch them ahead of the frame's check;
    // only ever prefetched, never read.
    const void* targetLifeHint = nullptr;
    std::weak_ptr<const void> targetLife;
    TweenExtras* extra = nullptr;

    void SetDuration(double seconds)
    {
        duration = seconds;
        perSecond = seconds > 0.0 ? 1.0 / seconds : 0.0;
    }
};

static_assert(sizeof(TweenData) == 128, "a tween's frame data fills two cache lines");

// The tweens of a system in blocks that never move, so a tween's data stays where it is while
// callbacks add more; a finished tween's slot is reused. Only a new block allocates.
class TweenPool
{
public:
    TweenPool() = default;
    TweenPool(const TweenPool&) = delete;
    TweenPool& operator=(const TweenPool&) = delete;
    ~TweenPool()
    {
        for (std::uint32_t slot = 0; slot < used_.size(); ++slot)
        {
            if (used_[slot])
                std::destroy_at(&(*this)[slot]);
            std::destroy_at(&Extras(slot));
        }
    }

    TweenData& operator[](std::uint32_t slot) { return blocks_[slot / BlockSize]->Hot()[slot % BlockSize]; }
    const TweenData& operator[](std::uint32_t slot) const { return const_cast<TweenPool&>(*this)[slot]; }

    // Room for this many tweens in all, a sixteenth of them sequences of a few steps.
    void Reserve(std::size_t count)
    {
        while (blocks_.size() * BlockSize < count)
            AddBlock();
        spareTimelines_.reserve(count);
        while (spareTimelines_.size() < count / 16)
            spareTimelines_.emplace_back().reserve(TimelineSteps);
    }

    std::uint32_t Acquire()
    {
        if (free_.empty())
            AddBlock();
        const std::uint32_t slot = free_.back();
        free_.pop_back();
        Storage& block = *blocks_[slot / BlockSize];
        TweenData* data = std::construct_at(&block.Hot()[slot % BlockSize]);
        data->extra = &Extras(slot);
        used_[slot] = true;
        return slot;
    }

    // The slot's callbacks and their captures go at once. A sequence's timeline keeps its storage
    // for the next sequence, whichever slot that takes, and a path's points stay with the slot, so
    // that a steady stream of sequences and paths allocates nothing.
    void Release(std::uint32_t slot)
    {
        TweenExtras& extra = Extras(slot);
        std::vector<SequenceItem> items = std::move(extra.items);
        std::vector<Engine::Vector3> points = std::move(extra.points);
        points.clear();
        extra = TweenExtras{};
        extra.points = std::move(points);
        ReturnTimeline(std::move(items));
        std::destroy_at(&(*this)[slot]);
        used_[slot] = false;
        free_.push_back(slot);
    }

    // A timeline taken out of a released sequence, for its storage.
    void ReturnTimeline(std::vector<SequenceItem> items)
    {
        if (items.capacity() == 0)
            return;
        items.clear();
        spareTimelines_.push_back(std::move(items));
    }

    // An empty timeline with the storage of an ended sequence, when there is one.
    std::vector<SequenceItem> TakeTimeline()
    {
        if (spareTimelines_.empty())
            return {};
        std::vector<SequenceItem> items = std::move(spareTimelines_.back());
        spareTimelines_.pop_back();
        return items;
    }

private:
    static constexpr std::uint32_t BlockSize = 256;
    static constexpr std::size_t TimelineSteps = 8;
    // The frame's data of a block's tweens side by side, their extras after them.
    struct Storage
    {
        alignas(TweenData) std::byte hot[sizeof(TweenData) * BlockSize];
        alignas(TweenExtras) std::byte cold[sizeof(TweenExtras) * BlockSize];

        TweenData* Hot() { return std::launder(reinterpret_cast<TweenData*>(hot)); }
        TweenExtras* Cold() { return std::launder(reinterpret_cast<TweenExtras*>(cold)); }
    };

    TweenExtras& Extras(std::uint32_t slot) { return blocks_[slot / BlockSize]->Cold()[slot % BlockSize]; }

    void AddBlock()
    {
        const auto first = static_cast<std::uint32_t>(blocks_.size() * BlockSize);
        blocks_.push_back(std::make_unique_for_overwrite<Storage>());
        // The extras live as long as the block: a released slot keeps its lists' storage.
        for (std::uint32_t i = 0; i < BlockSize; ++i)
            std::construct_at(&blocks_.back()->Cold()[i]);
        used_.resize(used_.size() + BlockSize, false);
        // Taken after the slots already free, lowest first, so that tweens made together sit
        // together.
        std::vector<std::uint32_t> added(BlockSize);
        for (std::uint32_t i = 0; i < BlockSize; ++i)
            added[i] = first + BlockSize - 1 - i;
        free_.insert(free_.begin(), added.begin(), added.end());
    }

    std::vector<std::unique_ptr<Storage>> blocks_;
    std::vector<bool> used_;
    std::vector<std::uint32_t> free_;
    std::vector<std::vector<SequenceItem>> spareTimelines_;
};

// From a tween's id to its slot, open-addressed in one array (ids are never 0).
class IdMap
{
public:
    void Reserve(std::size_t count)
    {
        if (count * 2 > slots_.size())
            Rehash(std::bit_ceil(count * 2));
    }

    const std::uint32_t* Find(int id) const
    {
        if (size_ == 0)
            return nullptr;
        for (std::size_t i = Home(id);; i = (i + 1) & mask_)
        {
            if (slots_[i].id == id)
                return &slots_[i].slot;
            if (slots_[i].id == 0)
                return nullptr;
        }
    }

    void Insert(int id, std::uint32_t slot)
    {
        if ((size_ + 1) * 2 > slots_.size())
            Rehash(slots_.empty() ? 64 : slots_.size() * 2);
        std::size_t i = Home(id);
        while (slots_[i].id != 0 && slots_[i].id != id)
            i = (i + 1) & mask_;
        size_ += slots_[i].id == 0 ? 1 : 0;
        slots_[i] = {id, slot};
    }

    void Erase(int id)
    {
        if (size_ == 0)
            return;
        std::size_t i = Home(id);
        while (slots_[i].id != id)
        {
            if (slots_[i].id == 0)
                return;
            i = (i + 1) & mask_;
        }
        // Shifts back the entries after it that would no longer be found past the hole.
        for (std::size_t j = (i + 1) & mask_; slots_[j].id != 0; j = (j + 1) & mask_)
        {
            const std::size_t home = Home(slots_[j].id);
            if (((j - home) & mask_) >= ((j - i) & mask_))
            {
                slots_[i] = slots_[j];
                i = j;
            }
        }
        slots_[i] = {};
        --size_;
    }

private:
    struct Entry
    {
        int id = 0;
        std::uint32_t slot = 0;
    };

    std::size_t Home(int id) const
    {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(id) * 0x9E3779B1u) & mask_;
    }

    void Rehash(std::size_t capacity)
    {
        std::vector<Entry> old = std::move(slots_);
        slots_.assign(capacity, Entry{});
        mask_ = capacity - 1;
        size_ = 0;
        for (const Entry& entry : old)
            if (entry.id != 0)
                Insert(entry.id, entry.slot);
    }

    std::vector<Entry> slots_;
    std::size_t mask_ = 0;
    std::size_t size_ = 0;
};

} // namespace Tweens::Detail
