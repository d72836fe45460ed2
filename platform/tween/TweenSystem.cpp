/*
 * Makes tweens and, once a frame, moves the values they stand for. The factory methods go through
 * Add, which takes a pool slot, maps a fresh id to it and lists the tween as a root; Adopt takes a
 * root off that list when a sequence claims it, and from then on RenderSequence drives it. Update
 * walks the roots: Startup reads the start value when the delay is over, Render turns time into a
 * loop and an eased progress, and Apply writes the value. Ending a tween marks it killed and
 * erases its id at once, while its slot is released after the walk, so data and callbacks still in
 * use stay valid. Tweens made during the walk wait in added_ and join the roots at its end.
 */
#include "platform/tween/TweenSystem.h"

#include "platform/engine/Debug.h"
#include "platform/engine/FramePhase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Path.h"
#include "platform/tween/TweenData.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

namespace Tweens
{
namespace
{

using Detail::NoSlot;
using Detail::Property;
using Detail::TweenData;
using Engine::Vector2;
using Engine::Vector3;

// Frame deltas add up with a few ulps of error; a tween is not a frame late for it.
constexpr double slack = 1e-9;

// A float duration as the decimal it was written as (0.3f is 0.3 s).
double AsWritten(float seconds)
{
    // The shortest text that reads back as the same float gives 0.3 for 0.3f, where a plain cast
    // to double would give about 0.3000000119. Loop ends and sequence starts are sums and
    // multiples of durations, so that error would grow well past slack.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text - 1, seconds);
    *result.ptr = '\0';
    // One byte was held back from to_chars for the terminator that strtod needs.
    return std::strtod(text, nullptr);
}

float Lerp(float a, float b, float t)
{
    // Not clamped, so an ease that runs past 1 carries the value past its end: from 10 to 20 at
    // 1.1 gives 21.
    return a + (b - a) * t;
}

double TotalDuration(const TweenData& data)
{
    // Infinity makes the completion test in Render fail for an endless tween, even one with no
    // length.
    if (data.loops < 0)
        return std::numeric_limits<double>::infinity();
    // A count of 0 plays once, like 1; three loops of 0.5 s last 1.5 s.
    return data.duration * std::max(1, data.loops);
}

} // namespace

TweenSystem::TweenSystem(Engine::Runtime& runtime, int capacity) : runtime_(runtime), capacity_(capacity)
{
    // Comes before the frame callback is registered, so a capacity that is refused throws with
    // nothing registered.
    SetCapacity(capacity);
    frame_ = runtime.AddFrameCallback(Engine::FramePhase::TimersAndTweens, [this] { Update(); });
}

TweenSystem::~TweenSystem() = default;

void TweenSystem::SetCapacity(int tweens)
{
    // Checked before any member changes, so a refused value leaves the system as it was.
    if (tweens <= 0)
        throw std::invalid_argument("Tweens: the capacity must be positive");
    capacity_ = tweens;
    const auto count = static_cast<std::size_t>(tweens);
    // Reserving does not shrink: a lower capacity keeps the storage there is and just moves the
    // point at which Add warns and grows.
    pool_.Reserve(count);
    tweens_.reserve(count);
    added_.reserve(count);
    byId_.Reserve(count);
}

TweenData& TweenSystem::Add(Property property, void* object, float duration, const Engine::Object* target)
{
    // Written as a negation so that NaN, which fails every comparison, is refused along with
    // negative values. Zero is allowed and completes on the first step after the delay.
    if (!(duration >= 0.0f))
        throw std::invalid_argument("Tweens: the duration must not be negative");
    // Counts roots: a tween inside a sequence has left both lists and takes no part, while an
    // ended one counts until Update drops it.
    if (static_cast<int>(tweens_.size() + added_.size()) >= capacity_)
    {
        if (!warnedCapacity_)
            Engine::Debug::LogWarning("Tweens: more than " + std::to_string(capacity_) +
                                      " tweens at once; the capacity grows");
        // The warning comes once, however often the capacity doubles afterwards.
        warnedCapacity_ = true;
        SetCapacity(capacity_ * 2);
    }
    const std::uint32_t slot = pool_.Acquire();
    // The reference stays good for as long as the tween holds its slot, because pool blocks do not
    // move when more are added.
    TweenData& data = pool_[slot];
    data.id = ++lastId_;
    data.property = property;
    data.object = object;
    // The one loop's length; a delay or a loop count is set later and is not part of it.
    data.SetDuration(AsWritten(duration));
    if (target != nullptr)
        Bind(data, *target);
    byId_.Insert(data.id, slot);
    (updating_ ? added_ : tweens_).push_back({&data, slot});
    return data;
}

TweenData& TweenSystem::Add(Property property, void* object, float duration, const TweenOwner& owner)
{
    // An owner that is an engine object is bound like a target, so killing by that object finds
    // the tween.
    TweenData& data = Add(property, object, duration, owner.object_);
    if (owner.object_ == nullptr)
    {
        // Without an object the lifetime alone decides when the tween ends quietly. An unbound one
        // leaves hasOwner false, and the frame then skips that check.
        data.extra->owner = owner.life_;
        data.hasOwner = data.extra->owner.bound();
    }
    return data;
}

void TweenSystem::Bind(TweenData& data, const Engine::Object& target)
{
    data.hasTarget = true;
    data.extra->target = &target;
    // Held weakly, so a running tween does not keep its target's token alive; expiry is how a
    // destroyed target is noticed.
    data.targetLife = target.LifeToken();
    // The token's counts sit just before the value make_shared puts in the same block.
    const std::shared_ptr<const void> life = data.targetLife.lock();
    // Null when the token is already gone, which a prefetch tolerates.
    data.targetLifeHint =
        life ? reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(life.get()) - sizeof(long)) : nullptr;
    // A component's tween is filed under its game object, so that killing by the game object finds
    // the tweens of all its components. The exact pointer above still allows killing by the one
    // component.
    if (const auto* component = dynamic_cast<const Engine::Component*>(&target))
        data.extra->targetObjectId = component->gameObject().instanceId();
    else
        data.extra->targetObjectId = target.instanceId();
}

namespace
{
// The end value of a tween, as its floats.
void SetTo(TweenData& data, Vector3 to)
{
    data.to[0] = to.x;
    data.to[1] = to.y;
    data.to[2] = to.z;
}
void SetTo(TweenData& data, Vector2 to)
{
    // The other two floats stay 0 and are not read for a two-axis value.
    data.to[0] = to.x;
    data.to[1] = to.y;
}
void SetTo(TweenData& data, Engine::Color to)
{
    data.to[0] = to.r;
    data.to[1] = to.g;
    data.to[2] = to.b;
    data.to[3] = to.a;
}
void SetTo(TweenData& data, float to)
{
    data.to[0] = to;
}
// One axis of a vector value: its end sits under the axis, the other axes stay as they are at
// each frame (another tween may be moving them).
void SetAxisTo(TweenData& data, int axis, float to)
{
    // MoveY to 5 stores axis 1 and to[1] = 5. Apply uses the same index for from, to and the
    // component it writes, so the three must agree.
    data.axis = static_cast<std::int8_t>(axis);
    data.to[axis] = to;
}
} // namespace

// The target is passed twice: as the memory to write through and as the object whose life is
// watched. The first becomes a void pointer, which ReadStart and Apply cast back according to the
// property, so a factory must pass exactly the type those two switches expect for its property.
Tween TweenSystem::Move(Engine::Transform& target, Vector3 to, float duration)
{
    TweenData& data = Add(Property::Position, &target, duration, &target);
    SetTo(data, to);
    return Handle(data);
}

// Shares the property with Move and differs by its axis, so an X and a Y tween can run on one
// transform together without undoing each other.
Tween TweenSystem::MoveX(Engine::Transform& target, float to, float duration)
{
    TweenData& data = Add(Property::Position, &target, duration, &target);
    SetAxisTo(data, 0, to);
    return Handle(data);
}

Tween TweenSystem::MoveY(Engine::Transform& target, float to, float duration)
{
    TweenData& data = Add(Property::Position, &target, duration, &target);
    SetAxisTo(data, 1, to);
    return Handle(data);
}

Tween TweenSystem::LocalMove(Engine::Transform& target, Vector3 to, float duration)
{
    TweenData& data = Add(Property::LocalPosition, &target, duration, &target);
    SetTo(data, to);
    return Handle(data);
}

Tween TweenSystem::LocalMoveX(Engine::Transform& target, float to, float duration)
{
    TweenData& data = Add(Property::LocalPosition, &target, duration, &target);
    SetAxisTo(data, 0, to);
    return Handle(data);
}

Tween TweenSystem::LocalMoveY(Engine::Transform& target, float to, float duration)
{
    TweenData& data = Add(Property::LocalPosition, &target, duration, &target);
    SetAxisTo(data, 1, to);
    return Handle(data);
}

// The path is not built here because its first point is the local position at the time the tween
// starts; until then the points wait in the extras.
Tween TweenSystem::LocalPath(Engine::Transform& target, std::vector<Vector3> points, float duration,
                             PathType type)
{
    TweenData& data = Add(Property::Path, &target, duration, &target);
    data.extra->points = std::move(points);
    data.extra->pathType = type;
    return Handle(data);
}

Tween TweenSystem::AnchorPos(Engine::UI::RectTransform& target, Vector2 to, float duration)
{
    TweenData& data = Add(Property::AnchoredPosition, &target, duration, &target);
    SetTo(data, to);
    return Handle(data);
}

Tween TweenSystem::AnchorPosX(Engine::UI::RectTransform& target, float to, float duration)
{
    TweenData& data = Add(Property::AnchoredPosition, &target, duration, &target);
    SetAxisTo(data, 0, to);
    return Handle(data);
}

Tween TweenSystem::AnchorPosY(Engine::UI::RectTransform& target, float to, float duration)
{
    TweenData& data = Add(Property::AnchoredPosition, &target, duration, &target);
    SetAxisTo(data, 1, to);
    return Handle(data);
}

Tween TweenSystem::Scale(Engine::Transform& target, Vector3 to, float duration)
{
    TweenData& data = Add(Property::LocalScale, &target, duration, &target);
    SetTo(data, to);
    return Handle(data);
}

// One number for the three axes, sent through the vector overload as a single tween.
Tween TweenSystem::Scale(Engine::Transform& target, float to, float duration)
{
    return Scale(target, Vector3{to, to, to}, duration);
}

Tween TweenSystem::ScaleX(Engine::Transform& target, float to, float duration)
{
    TweenData& data = Add(Property::LocalScale, &target, duration, &target);
    SetAxisTo(data, 0, to);
    return Handle(data);
}

Tween TweenSystem::ScaleY(Engine::Transform& target, float to, float duration)
{
    TweenData& data = Add(Property::LocalScale, &target, duration, &target);
    SetAxisTo(data, 1, to);
    return Handle(data);
}

// The angle is interpolated as a plain number, with no shortest way round: if the rotation reads
// 350 and the end is 10, it turns back through 180.
Tween TweenSystem::RotateZ(Engine::Transform& target, float degrees, float duration)
{
    TweenData& data = Add(Property::LocalEulerZ, &target, duration, &target);
    SetTo(data, degrees);
    return Handle(data);
}

Tween TweenSystem::Color(Engine::UI::Graphic& target, Engine::Color to, float duration)
{
    TweenData& data = Add(Property::GraphicColor, &target, duration, &target);
    SetTo(data, to);
    return Handle(data);
}

Tween TweenSystem::Color(Engine::SpriteRenderer& target, Engine::Color to, float duration)
{
    TweenData& data = Add(Property::SpriteColor, &target, duration, &target);
    SetTo(data, to);
    return Handle(data);
}

// Has one float and leaves red, green and blue to whatever else sets them; Apply takes them afresh
// from the target each time.
Tween TweenSystem::Fade(Engine::UI::Graphic& target, float alpha, float duration)
{
    TweenData& data = Add(Property::GraphicAlpha, &target, duration, &target);
    SetTo(data, alpha);
    return Handle(data);
}

Tween TweenSystem::Fade(Engine::SpriteRenderer& target, float alpha, float duration)
{
    TweenData& data = Add(Property::SpriteAlpha, &target, duration, &target);
    SetTo(data, alpha);
    return Handle(data);
}

Tween TweenSystem::Fade(Engine::UI::CanvasGroup& target, float alpha, float duration)
{
    TweenData& data = Add(Property::GroupAlpha, &target, duration, &target);
    SetTo(data, alpha);
    return Handle(data);
}

Tween TweenSystem::To(TweenOwner owner, std::function<float()> getter, std::function<void(float)> setter,
                      float to, float duration)
{
    // Checked before Add, so a refused call leaves no half-made tween in the lists. The getter is
    // not called until the tween starts.
    if (!getter || !setter)
        throw std::invalid_argument("Tweens: a value tween needs a getter and a setter");
    TweenData& data = Add(Property::Function, nullptr, duration, owner);
    data.extra->getter = std::move(getter);
    data.extra->setter = std::move(setter);
    SetTo(data, to);
    return Handle(data);
}

Tween TweenSystem::Float(TweenOwner owner, float from, float to, float duration,
                         std::function<void(float)> onValue)
{
    if (!onValue)
        throw std::invalid_argument("Tweens: a value tween needs a setter");
    // No getter: the start is fixed, kept where the start read would put it.
    TweenData& data = Add(Property::Function, nullptr, duration, owner);
    data.extra->setter = std::move(onValue);
    // Set now and kept: ReadStart leaves from alone when there is no getter.
    data.from[0] = from;
    SetTo(data, to);
    return Handle(data);
}

Tween TweenSystem::DelayedCall(TweenOwner owner, float delay, std::function<void()> callback,
                               bool unscaledTime)
{
    // A call is a tween of the delay's length that does nothing until it completes; its loops
    // repeat the call.
    TweenData& data = Add(Property::None, nullptr, delay, owner);
    data.ease = Ease::Linear;
    data.unscaled = unscaledTime;
    // With a delay of 2 s and three loops the call comes at 2, 4 and 6 s. With a delay of 0 it
    // comes at the first step.
    data.extra->onStepComplete = std::move(callback);
    // Render looks at the callbacks only when this flag is set, so setting one without the flag
    // would leave it silent.
    data.hasCallbacks = static_cast<bool>(data.extra->onStepComplete);
    return Handle(data);
}

Sequence TweenSystem::NewSequence(TweenOwner owner)
{
    // Starts with no length; Place stretches it as tweens are put in.
    TweenData& data = Add(Property::None, nullptr, 0.0f, owner);
    data.sequence = true;
    // Render multiplies the eased progress by the duration to get the place on the timeline, so
    // any other ease bends the time of everything inside.
    data.ease = Ease::Linear;
    // Reuses the storage of an ended sequence, so appending the first steps need not allocate.
    if (data.extra->items.capacity() == 0)
        data.extra->items = pool_.TakeTimeline();
    return Sequence(this, data.id);
}

// Runs once per tween, from Startup, after the delay. The value therefore starts from where the
// object is at that moment, not from where it was when the tween was made.
void TweenSystem::ReadStart(TweenData& data)
{
    float* from = data.from;
    switch (data.property)
    {
    case Property::None:
        break;
    case Property::Position:
    case Property::LocalPosition:
    case Property::LocalScale:
    {
        const auto& transform = *static_cast<const Engine::Transform*>(data.object);
        const Vector3 v = data.property == Property::Position        ? transform.position()
                          : data.property == Property::LocalPosition ? transform.localPosition()
                                                                     : transform.localScale();
        // All three are read even for a single-axis tween; Apply then uses just the one under its
        // axis.
        from[0] = v.x;
        from[1] = v.y;
        from[2] = v.z;
        break;
    }
    case Property::AnchoredPosition:
    {
        const Vector2 v = static_cast<const Engine::UI::RectTransform*>(data.object)->anchoredPosition();
        from[0] = v.x;
        from[1] = v.y;
        break;
    }
    case Property::LocalEulerZ:
        from[0] = static_cast<const Engine::Transform*>(data.object)->localEulerZ();
        break;
    case Property::GraphicColor:
    case Property::SpriteColor:
    {
        const Engine::Color c = data.property == Property::GraphicColor
                                    ? static_cast<const Engine::UI::Graphic*>(data.object)->color()
                                    : static_cast<const Engine::SpriteRenderer*>(data.object)->color();
        from[0] = c.r;
        from[1] = c.g;
        from[2] = c.b;
        from[3] = c.a;
        break;
    }
    case Property::GraphicAlpha:
        from[0] = static_cast<const Engine::UI::Graphic*>(data.object)->color().a;
        break;
    case Property::SpriteAlpha:
        from[0] = static_cast<const Engine::SpriteRenderer*>(data.object)->color().a;
        break;
    case Property::GroupAlpha:
        from[0] = static_cast<const Engine::UI::CanvasGroup*>(data.object)->alpha();
        break;
    case Property::Function:
        // A value tween with a fixed start has no getter, and its from is already filled in.
        if (data.extra->getter)
            from[0] = data.extra->getter();
        break;
    case Property::Path:
    {
        const auto& transform = *static_cast<const Engine::Transform*>(data.object);
        // The current position goes in front, so the path begins where the object stands and then
        // passes through the given points. They are copied, and the extras keep their own list for
        // its storage.
        std::vector<Vector3> all{transform.localPosition()};
        all.insert(all.end(), data.extra->points.begin(), data.extra->points.end());
        data.extra->path = Path(std::move(all), data.extra->pathType);
        break;
    }
    }
}

// The eased value may lie outside 0 to 1, and the interpolation follows it there. The casts rely
// on object having been stored as the type named in each case.
void TweenSystem::Apply(TweenData& data, float eased)
{
    const float* from = data.from;
    const float* to = data.to;
    const auto lerp = [&](int i) { return Lerp(from[i], to[i], eased); };
    // A single-axis tween writes its axis over the value as it is now.
    const auto vector3 = [&](Vector3 now)
    {
        // The current value is ignored for a whole-value tween, which is why the callers below
        // pass an empty vector then and spare the read.
        if (data.axis < 0)
            return Vector3{lerp(0), lerp(1), lerp(2)};
        (data.axis == 0 ? now.x : now.y) = lerp(data.axis);
        return now;
    };
    switch (data.property)
    {
    case Property::None:
        break;
    case Property::Position:
    {
        auto& transform = *static_cast<Engine::Transform*>(data.object);
        transform.SetPosition(vector3(data.axis < 0 ? Vector3{} : transform.position()));
        break;
    }
    case Property::LocalPosition:
    {
        auto& transform = *static_cast<Engine::Transform*>(data.object);
        transform.SetLocalPosition(vector3(data.axis < 0 ? Vector3{} : transform.localPosition()));
        break;
    }
    case Property::LocalScale:
    {
        auto& transform = *static_cast<Engine::Transform*>(data.object);
        transform.SetLocalScale(vector3(data.axis < 0 ? Vector3{} : transform.localScale()));
        break;
    }
    case Property::AnchoredPosition:
    {
        auto& rect = *static_cast<Engine::UI::RectTransform*>(data.object);
        Vector2 v = data.axis < 0 ? Vector2{} : rect.anchoredPosition();
        // Axis -1 passes both tests and writes x and y; axis 0 fails the second and axis 1 the
        // first, leaving the other component as read.
        if (data.axis != 1)
            v.x = lerp(0);
        if (data.axis != 0)
            v.y = lerp(1);
        rect.SetAnchoredPosition(v);
        break;
    }
    case Property::LocalEulerZ:
        static_cast<Engine::Transform*>(data.object)->SetLocalEulerZ(lerp(0));
        break;
    case Property::GraphicColor:
    case Property::SpriteColor:
    {
        // Unclamped, to match the other properties when an ease overshoots.
        const Engine::Color c = Engine::Color::LerpUnclamped({from[0], from[1], from[2], from[3]},
                                                             {to[0], to[1], to[2], to[3]}, eased);
        if (data.property == Property::GraphicColor)
            static_cast<Engine::UI::Graphic*>(data.object)->SetColor(c);
        else
            static_cast<Engine::SpriteRenderer*>(data.object)->SetColor(c);
        break;
    }
    case Property::GraphicAlpha:
    {
        auto& graphic = *static_cast<Engine::UI::Graphic*>(data.object);
        // Reads the colour anew so that a colour change made elsewhere since the last frame is
        // kept.
        graphic.SetColor(graphic.color().WithAlpha(lerp(0)));
        break;
    }
    case Property::SpriteAlpha:
    {
        auto& sprite = *static_cast<Engine::SpriteRenderer*>(data.object);
        sprite.SetColor(sprite.color().WithAlpha(lerp(0)));
        break;
    }
    case Property::GroupAlpha:
        static_cast<Engine::UI::CanvasGroup*>(data.object)->SetAlpha(lerp(0));
        break;
    case Property::Function:
        data.extra->setter(lerp(0));
        break;
    case Property::Path:
        static_cast<Engine::Transform*>(data.object)->SetLocalPosition(data.extra->path.Evaluate(eased));
        break;
    }
}

// Gives null once a tween has ended, since Forget erases its id, even while its slot is still
// waiting to be released.
TweenData* TweenSystem::Find(int id)
{
    const std::uint32_t* slot = byId_.Find(id);
    return slot != nullptr ? &pool_[*slot] : nullptr;
}

const TweenData* TweenSystem::Find(int id) const
{
    const std::uint32_t* slot = byId_.Find(id);
    return slot != nullptr ? &pool_[*slot] : nullptr;
}

// Leaves out nested tweens, so that an id handed to a sequence no longer controls anything by
// itself.
TweenData* TweenSystem::FindRoot(int id)
{
    TweenData* data = Find(id);
    return data != nullptr && !data->nested ? data : nullptr;
}

std::uint32_t TweenSystem::Adopt(int id, int sequenceId)
{
    TweenData* data = Find(id);
    // A started tween is refused because its start value is already read, and a nested one because
    // two sequences would both drive and release its slot.
    if (data == nullptr || data->nested || data->started || id == sequenceId)
        throw std::logic_error("Tweens: only a new tween that is in no sequence can be added to a sequence");
    const std::uint32_t slot = *byId_.Find(id);
    for (auto* list : {&added_, &tweens_})
    {
        // Searched from the back, as a tween being put in a sequence was usually made just before.
        for (auto it = list->rbegin(); it != list->rend(); ++it)
        {
            if (it->slot != slot)
                continue;
            // The update walks the list by index: leave a hole for it to skip.
            if (updating_ && list == &tweens_)
            {
                *it = Root{};
                // Has Update close up the hole after its walk. The added list is not being walked,
                // so there a plain erase will do.
                prune_ = true;
            }
            else
                list->erase(std::next(it).base());
            // From here the slot belongs to the sequence, which releases it when it is released
            // itself.
            data->nested = true;
            return slot;
        }
    }
    throw std::logic_error("Tweens: the tween is not this system's");
}

void TweenSystem::Place(TweenData& sequence, double start, std::uint32_t slot)
{
    TweenData& child = pool_[slot];
    // A nested tween has no delay of its own: it is folded into the start, since RenderSequence
    // looks at nothing else. Placed at 2 s with a delay of 0.5 s, it starts at 2.5 s.
    start += child.delay;
    child.delay = 0.0;
    // An infinite length would make the sequence's own duration infinite and its progress
    // meaningless.
    if (child.loops < 0)
    {
        Engine::Debug::LogWarning("Tweens: an endless tween in a sequence plays once");
        child.loops = 1;
    }
    sequence.extra->lastJoinStart = start;
    // Only ever grows. In a sequence 2 s long, a child starting at 2.5 s with two loops of 1 s
    // ends at 4.5 s, which becomes the new length; a child that ends earlier changes nothing.
    sequence.SetDuration(std::max(sequence.duration, start + TotalDuration(child)));
    // Items stay in the order they are put in, not sorted by start, so RenderSequence must look at
    // each one instead of stopping at the first not yet reached.
    sequence.extra->items.push_back({start, slot, {}});
}

// Skips holes left by Adopt and tweens that have ended but are not yet dropped. The function must
// not add or remove roots, as that could invalidate the iterators; callers that kill collect ids
// first.
template <class F>
void TweenSystem::ForEachRoot(F&& f) const
{
    for (const auto* list : {&tweens_, &added_})
        for (const Root& root : *list)
            if (root.data != nullptr && !root.data->killed)
                f(*root.data);
}

bool TweenSystem::Kill(int id, bool complete)
{
    TweenData* data = FindRoot(id);
    // False for an unknown, ended or nested id, so killing twice is harmless and counts once.
    if (data == nullptr || data->killed)
        return false;
    Finish(*data, complete);
    return true;
}

int TweenSystem::Kill(const Engine::Object& target, bool complete)
{
    const Engine::Object* exact = &target;
    std::int64_t objectId = 0;
    // A game object is matched by instance id, which covers tweens on its components; anything
    // else is matched by its exact address.
    if (dynamic_cast<const Engine::GameObject*>(&target) != nullptr)
    {
        exact = nullptr;
        objectId = target.instanceId();
    }
    std::vector<int> matching;
    ForEachRoot(
        [&](const TweenData& data)
        {
            if (Matches(data, exact, objectId))
                matching.push_back(data.id);
        });
    int killed = 0;
    // Finish may run callbacks that make or end other tweens. Going by id means that one already
    // ended by an earlier callback is simply not found, and not counted.
    for (int id : matching)
        killed += Kill(id, complete) ? 1 : 0;
    return killed;
}

void TweenSystem::KillAll(bool complete)
{
    std::vector<int> ids;
    // Taken before the first kill, so tweens made by the completion callbacks live on.
    ForEachRoot([&](const TweenData& data) { ids.push_back(data.id); });
    for (int id : ids)
        Kill(id, complete);
}

// A nested tween counts as active until its sequence ends, because Forget erases its id along with
// the sequence's.
bool TweenSystem::IsActive(int id) const
{
    const TweenData* data = Find(id);
    return data != nullptr && !data->killed;
}

// A sequence counts as one, whatever it holds.
int TweenSystem::TotalActive() const
{
    int count = 0;
    ForEachRoot([&](const TweenData&) { ++count; });
    return count;
}

bool TweenSystem::Matches(const TweenData& data, const Engine::Object* target, std::int64_t objectId) const
{
    // The life check comes first because a new object may sit at the address of a destroyed one
    // and would otherwise match its tweens.
    if (data.hasTarget && !data.targetLife.expired() &&
        (target != nullptr ? data.extra->target == target : data.extra->targetObjectId == objectId))
        return true;
    // A sequence matches if anything inside it does, at any depth, so killing by an object ends
    // the whole sequence that touches it.
    for (const auto& item : data.extra->items)
        if (item.tween != NoSlot && Matches(pool_[item.tween], target, objectId))
            return true;
    return false;
}

bool TweenSystem::TargetsAlive(const TweenData& data) const
{
    // Either loss is enough: the object written to, or the owner on whose behalf callbacks run.
    if ((data.hasTarget && data.targetLife.expired()) || (data.hasOwner && data.extra->owner.ended()))
        return false;
    return !data.sequence || ChildrenAlive(data);
}

// One lost target inside ends the whole sequence, since a later step would otherwise write to an
// object that is gone.
bool TweenSystem::ChildrenAlive(const TweenData& sequence) const
{
    for (const auto& item : sequence.extra->items)
        if (item.tween != NoSlot && !TargetsAlive(pool_[item.tween]))
            return false;
    return true;
}

// An exception is reported and goes no further, so one failing callback does not stop the tweens
// after it in the frame. An empty callback is allowed.
void TweenSystem::Invoke(const std::function<void()>& callback)
{
    if (!callback)
        return;
    try
    {
        callback();
    }
    catch (...)
    {
        runtime_.ReportException(std::current_exception());
    }
}

void TweenSystem::Startup(TweenData& data)
{
    // Set before onStart runs, so that completing the tween from inside that callback does not
    // start it a second time.
    data.started = true;
    // Read before onStart, so a callback that moves the object does not change where the tween
    // starts from.
    ReadStart(data);
    if (data.hasCallbacks)
        Invoke(data.extra->onStart);
}

// The position is the time since the delay ended, over all loops. Returns true at the end;
// callbacks run from here may kill the tween, so callers check killed before going on.
bool TweenSystem::Render(TweenData& data, double position)
{
    const double total = TotalDuration(data);
    const bool complete = position + slack >= total;
    const bool yoyo = data.yoyo;
    int loop = 0;
    double progress = 1.0;
    if (complete)
    {
        loop = std::max(1, data.loops);
        // A yoyo with an even number of loops ends where it began: two loops finish at 0, three at
        // 1.
        progress = yoyo && loop % 2 == 0 ? 0.0 : 1.0;
    }
    else if (data.duration > 0.0)
    {
        // By the inverse: a division per tween would be a good part of the frame.
        const double whole = std::floor((position + slack) * data.perSecond);
        // With three loops of 0.5 s at 1.2 s, 1.2 * 2 is 2.4, so this is loop 2 and the progress
        // is (1.2 - 1.0) * 2 = 0.4. At 0.7 s it is loop 1 with the same 0.4, which a yoyo turns
        // into 0.6.
        loop = static_cast<int>(whole);
        // The slack can put the position in a loop it is a hair short of; the maximum keeps that
        // tiny negative remainder at 0.
        progress = std::max(0.0, position - whole * data.duration) * data.perSecond;
        if (yoyo && loop % 2 == 1)
            progress = 1.0 - progress;
    }
    else
    {
        // An endless tween of no length finishes a loop every update.
        loop = data.loopsDone + 1;
    }

    // Loops are compared, not counted: a long frame that passes several loop ends reports one.
    const bool loopEnded = loop > data.loopsDone;
    if (loopEnded && data.sequence && !complete && data.duration > 0.0)
    {
        // Frames rarely land on a loop's end: play it out first so its last callbacks run.
        const bool backwards = yoyo && (loop - 1) % 2 == 1;
        // The loop that ended is loop - 1, so its direction decides which end of the timeline it
        // finishes on.
        RenderSequence(data, backwards ? 0.0 : data.duration);
        if (data.killed)
            return false;
    }
    // Recorded before the last callbacks, so a render started from one of them does not see the
    // same loop end again.
    data.loopsDone = loop;

    const float eased = Evaluate(data.ease, static_cast<float>(progress), data.overshoot);
    if (data.sequence)
        RenderSequence(data, static_cast<double>(eased) * data.duration);
    else
        Apply(data, eased);
    if (loopEnded && !data.killed && data.hasCallbacks)
        Invoke(data.extra->onStepComplete);
    return complete;
}

// Brings the whole timeline to a position: items behind it are at their end, the current ones part
// way, those ahead at their start. lastPosition remembers where the previous call got to, so that
// callbacks in between can be found.
void TweenSystem::RenderSequence(TweenData& sequence, double position)
{
    // A jump back (a new loop) plays the timeline from its start again.
    const double last = position < sequence.extra->lastPosition ? -1.0 : sequence.extra->lastPosition;
    // Tweens not reached any more go back to their start, latest first, before the rest play on,
    // so that the tween now running has the last word on a shared value.
    for (auto it = sequence.extra->items.rbegin(); it != sequence.extra->items.rend(); ++it)
    {
        if (it->tween != NoSlot && pool_[it->tween].started && position + slack < it->start)
        {
            // With tweens of one value at 0 s and 1 s, a new loop at 0.1 s first puts the second
            // back to its start; the first then writes its own value over that.
            Render(pool_[it->tween], 0.0);
            // Lets its onComplete run again when this pass reaches its end.
            pool_[it->tween].reportedComplete = false;
        }
    }
    for (const Detail::SequenceItem& item : sequence.extra->items)
    {
        // Checked before each item, since a callback of the previous one may have killed the
        // sequence.
        if (sequence.killed)
            return;
        if (position + slack < item.start)
            continue;
        if (item.tween == NoSlot)
        {
            // Runs when its start lies between the last position and this one: for a start of 1.0,
            // a step from 0.9 to 1.1 runs it and the next from 1.1 does not. Slack is added on
            // both sides, so a callback reached a hair early is not run again a frame later.
            if (last + slack < item.start || (last < 0.0 && item.start <= 0.0))
                Invoke(item.callback);
            continue;
        }
        TweenData& child = pool_[item.tween];
        // Started on first being reached, so its start value includes what earlier tweens in the
        // sequence did. Later loops keep that value, because started stays set.
        if (!child.started)
            Startup(child);
        // Capped at the child's own length, so one already passed is held at its end value instead
        // of running on.
        const bool done = Render(child, std::min(position - item.start, TotalDuration(child)));
        Invoke(child.extra->onUpdate);
        // A finished child is rendered again each frame; the flag keeps its onComplete to once per
        // pass.
        if (done && !child.reportedComplete)
        {
            child.reportedComplete = true;
            Invoke(child.extra->onComplete);
        }
        else if (!done)
        {
            child.reportedComplete = false;
        }
    }
    sequence.extra->lastPosition = position;
}

void TweenSystem::Step(TweenData& data, double delta)
{
    if (data.paused)
        return;
    if (!TargetsAlive(data))
    {
        // The object went: end without touching it or calling back into it.
        data.killed = true;
        Forget(data);
        return;
    }
    data.elapsed += delta;
    // Time keeps adding up during the delay. With a delay of 0.5 s and 0.6 s elapsed, rendering
    // begins at 0.1 s, so the part of the frame past the delay is not lost.
    if (data.elapsed + slack < data.delay)
        return;
    if (!data.started)
        Startup(data);
    // onStart may have killed the tween, and then its value must not be written any more.
    if (data.killed)
        return;
    const bool complete = Render(data, data.elapsed - data.delay);
    if (data.killed)
        return;
    if (data.hasCallbacks)
        Invoke(data.extra->onUpdate);
    if (complete && !data.killed)
    {
        // Marked and forgotten before onComplete runs, so that inside the callback the handle is
        // already inert and killing it again does nothing. The callback itself is still there, as
        // the slot is kept until the walk is over.
        data.completed = true;
        data.killed = true;
        Forget(data);
        Invoke(data.extra->onComplete);
    }
}

// Step for what most tweens do in most frames, written out so that the frame's loop pays no
// calls for it: a started tween on its own, whose target stands, moving within its loops. It
// does what Step and Render do for such a tween, in the same order and with the same arithmetic;
// anything else (the start, the end, a pause, a sequence, a gone target) is left to Step, before
// anything is changed.
inline bool TweenSystem::StepWithinLoop(TweenData& data, double delta)
{
    // A length of zero has an inverse of 0, which would make the loop arithmetic below
    // meaningless.
    if (!data.started || data.paused || data.sequence || !(data.duration > 0.0))
        return false;
    if ((data.hasTarget && data.targetLife.expired()) || (data.hasOwner && data.extra->owner.ended()))
        return false;
    // Kept in a local, because Step adds the same delta itself when this method gives up.
    const double elapsed = data.elapsed + delta;
    if (elapsed + slack < data.delay)
        return false;
    const double position = elapsed - data.delay;
    // With loops of 0.5 s, a position of 0.7 gives 1.4: the same loop if loopsDone is 1, a newly
    // ended one if it is 0.
    const double loops = (position + slack) * data.perSecond;
    double whole = static_cast<double>(data.loopsDone);
    // Still in the loop of the last frame (the floor of loops is loopsDone): the common case.
    const bool sameLoop = loops >= whole && loops < whole + 1.0;
    // In that loop, and before the last, the end is a loop or more away; else it is checked as
    // Render does (an endless tween counts as ever before its last loop).
    if (!(sameLoop && static_cast<unsigned>(data.loops) > static_cast<unsigned>(data.loopsDone) + 1u) &&
        position + slack >= TotalDuration(data))
        return false;
    bool loopEnded = false;
    if (!sameLoop)
    {
        // Not negative here, so truncation is the floor (and spares a call).
        if (!(loops >= 0.0 && loops < 1e9))
            return false;
        // The bound just checked keeps the value within an int, so both casts are well defined. No
        // later line hands the tween over to Step, which makes it right to change it from here on.
        whole = static_cast<double>(static_cast<std::int64_t>(loops));
        const int loop = static_cast<int>(whole);
        loopEnded = loop > data.loopsDone;
        data.loopsDone = loop;
    }
    data.elapsed = elapsed;
    double progress = std::max(0.0, position - whole * data.duration) * data.perSecond;
    if (data.yoyo && (data.loopsDone & 1) != 0)
        progress = 1.0 - progress;
    // The default ease written out here, where most tweens use it; the others by their switch.
    const float eased = data.ease == Ease::InOutCubic
                            ? static_cast<float>(Detail::InOutPower(static_cast<float>(progress), 3))
                            : Evaluate(data.ease, static_cast<float>(progress), data.overshoot);
    Apply(data, eased);
    if (data.hasCallbacks)
    {
        // The setter called by Apply, or the first callback, may have killed the tween, hence a
        // check before each.
        if (loopEnded && !data.killed)
            Invoke(data.extra->onStepComplete);
        if (!data.killed)
            Invoke(data.extra->onUpdate);
    }
    return true;
}

// Jumps to the end if asked and if every target still stands; otherwise ends with no write and no
// callback.
void TweenSystem::Finish(TweenData& data, bool complete)
{
    if (complete && TargetsAlive(data))
    {
        // A tween completed during its delay still reads its start and runs onStart first, so its
        // callbacks come in the usual order.
        if (!data.started)
            Startup(data);
        double end = TotalDuration(data);
        if (!std::isfinite(end))
        {
            // Endless: the end of the loop it is in.
            const double played = std::max(0.0, data.elapsed - data.delay);
            // For loops of 0.5 s with 1.2 s played, the floor is 2, so the end is 3 * 0.5 = 1.5 s.
            // With no length the end is 0.
            end = data.duration > 0.0 ? (std::floor(played / data.duration) + 1.0) * data.duration : 0.0;
            const int loops = data.loops;
            // Given a finite count for the moment, 3 in that example, so that Render takes its
            // completion branch and a yoyo lands on the right end. A count of 0, from a tween with
            // no length, plays as one.
            data.loops = static_cast<int>(std::lround(end / std::max(data.duration, 1e-9)));
            Render(data, end);
            data.loops = loops;
        }
        else
        {
            Render(data, end);
        }
        data.completed = true;
        data.killed = true;
        Forget(data);
        Invoke(data.extra->onComplete);
        return;
    }
    data.killed = true;
    Forget(data);
}

// Makes the ids of a tween and everything nested in it unknown, so their handles go inert
// together. Frees nothing: the slots stay readable until Update releases them.
void TweenSystem::Forget(TweenData& data)
{
    prune_ = true;
    byId_.Erase(data.id);
    for (const auto& item : data.extra->items)
        if (item.tween != NoSlot)
            Forget(pool_[item.tween]);
}

void TweenSystem::Release(std::uint32_t slot)
{
    // The nested tweens go with their sequence. Moved out first: the slot is gone after.
    std::vector<Detail::SequenceItem> items = std::move(pool_[slot].extra->items);
    // Sees an empty item list by now, which is why the timeline's storage is handed back
    // separately at the end.
    pool_.Release(slot);
    for (const auto& item : items)
        if (item.tween != NoSlot)
            Release(item.tween);
    pool_.ReturnTimeline(std::move(items));
}

void TweenSystem::Update()
{
    const Engine::Time& time = runtime_.time();
    const double scaled = time.deltaTime();
    const double unscaled = time.unscaledDeltaTime();
    updating_ = true;
    // The list keeps this length during the walk: new tweens go to the other list and adopted ones
    // leave holes. It may still be reallocated when the capacity grows, so it is walked by index.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // The targets' life tokens lie all over the heap: asked for a few tweens ahead, their
        // counts are in the cache when the check reads them.
        if (constexpr std::size_t ahead = 4; i + ahead < count && tweens_[i + ahead].data != nullptr)
        {
            // May be a killed tween, which is still readable since nothing is released during the
            // walk.
            const TweenData& next = *tweens_[i + ahead].data;
            __builtin_prefetch(next.targetLifeHint);
            // What Apply writes through: the object, or a value tween's setter.
            __builtin_prefetch(next.object != nullptr ? next.object : static_cast<const void*>(&next.extra->setter));
        }
        if (tweens_[i].data == nullptr)
            continue;
        TweenData& data = *tweens_[i].data;
        // Killed earlier, perhaps by a callback of a tween before it in this same walk.
        if (data.killed)
            continue;
        const double delta = data.unscaled ? unscaled : scaled;
        if (!StepWithinLoop(data, delta))
            Step(data, delta);
    }
    updating_ = false;
    if (prune_)
    {
        prune_ = false;
        // Closes the gaps in place and in order, so of two tweens on one value the later in the
        // list still writes last. A list of running, hole, killed, running becomes the two running
        // ones; the write index cannot pass the read position.
        std::size_t kept = 0;
        for (const Root& root : tweens_)
        {
            if (root.data == nullptr)
                continue;
            if (root.data->killed)
                Release(root.slot);
            else
                tweens_[kept++] = root;
        }
        tweens_.resize(kept);
    }
    // Joined after the walk, so a tween made in a callback takes its first step in the next
    // update, with that frame's delta.
    tweens_.insert(tweens_.end(), added_.begin(), added_.end());
    added_.clear();
}

} // namespace Tweens
