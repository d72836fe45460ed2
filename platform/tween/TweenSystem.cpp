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

using Detail::TweenData;
using Detail::Tweener;
using Engine::Vector2;
using Engine::Vector3;

// Frame deltas add up with a few ulps of error; a tween is not a frame late for it.
constexpr double slack = 1e-9;

// A float duration as the decimal it was written as (0.3f is 0.3 s).
double AsWritten(float seconds)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text - 1, seconds);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}
Vector2 Lerp(Vector2 a, Vector2 b, float t)
{
    return a + (b - a) * t;
}
Vector3 Lerp(Vector3 a, Vector3 b, float t)
{
    return a + (b - a) * t;
}
Engine::Color Lerp(Engine::Color a, Engine::Color b, float t)
{
    return Engine::Color::LerpUnclamped(a, b, t);
}

// Reads the start value once and writes values between it and the end value.
template <class T, class Get, class Set>
class ValueTweener final : public Tweener
{
public:
    ValueTweener(Get get, Set set, T to) : get_(std::move(get)), set_(std::move(set)), to_(to) {}
    void Start() override { from_ = get_(); }
    void Apply(float eased) override { set_(Lerp(from_, to_, eased)); }

private:
    Get get_;
    Set set_;
    T from_{};
    T to_;
};

template <class T, class Get, class Set>
std::unique_ptr<Tweener> MakeTweener(Get get, Set set, T to)
{
    return std::make_unique<ValueTweener<T, Get, Set>>(std::move(get), std::move(set), to);
}

// Tweens one axis of a vector value, writing the whole vector back with the other axes as they
// are at that moment (another tween may be moving them).
template <class V, class Get, class Set>
std::unique_ptr<Tweener> MakeAxisTweener(Get get, Set set, float V::*axis, float to)
{
    return MakeTweener([get, axis] { return V(get()).*axis; },
                       [get, set, axis](float value)
                       {
                           V v = get();
                           v.*axis = value;
                           set(v);
                       },
                       to);
}

class PathTweener final : public Tweener
{
public:
    PathTweener(Engine::Transform& target, std::vector<Vector3> points, PathType type)
        : target_(target), points_(std::move(points)), type_(type)
    {
    }
    void Start() override
    {
        std::vector<Vector3> all{target_.localPosition()};
        all.insert(all.end(), points_.begin(), points_.end());
        path_ = Path(std::move(all), type_);
    }
    void Apply(float eased) override { target_.SetLocalPosition(path_.Evaluate(eased)); }

private:
    Engine::Transform& target_;
    std::vector<Vector3> points_;
    PathType type_;
    Path path_;
};

class NoTweener final : public Tweener
{
public:
    void Start() override {}
    void Apply(float) override {}
};

double TotalDuration(const TweenData& data)
{
    if (data.loops < 0)
        return std::numeric_limits<double>::infinity();
    return data.duration * std::max(1, data.loops);
}

} // namespace

TweenSystem::TweenSystem(Engine::Runtime& runtime, int capacity) : runtime_(runtime), capacity_(capacity)
{
    SetCapacity(capacity);
    frame_ = runtime.AddFrameCallback(Engine::FramePhase::TimersAndTweens, [this] { Update(); });
}

TweenSystem::~TweenSystem() = default;

void TweenSystem::SetCapacity(int tweens)
{
    if (tweens <= 0)
        throw std::invalid_argument("Tweens: the capacity must be positive");
    capacity_ = tweens;
    tweens_.reserve(static_cast<std::size_t>(tweens));
    byId_.reserve(static_cast<std::size_t>(tweens));
}

Tween TweenSystem::Add(std::unique_ptr<Tweener> tweener, float duration, const Engine::Object* target)
{
    if (!(duration >= 0.0f))
        throw std::invalid_argument("Tweens: the duration must not be negative");
    auto data = std::make_unique<TweenData>();
    data->id = ++lastId_;
    data->duration = AsWritten(duration);
    data->tweener = std::move(tweener);
    if (target != nullptr)
        Bind(*data, *target);
    byId_[data->id] = data.get();
    const int id = data->id;
    (updating_ ? added_ : tweens_).push_back(std::move(data));
    if (static_cast<int>(tweens_.size() + added_.size()) > capacity_)
    {
        if (!warnedCapacity_)
            Engine::Debug::LogWarning("Tweens: more than " + std::to_string(capacity_) +
                                      " tweens at once; the capacity grows");
        warnedCapacity_ = true;
        SetCapacity(capacity_ * 2);
    }
    return Tween(this, id);
}

Tween TweenSystem::Add(std::unique_ptr<Tweener> tweener, float duration, const TweenOwner& owner)
{
    Tween tween = Add(std::move(tweener), duration, owner.object_);
    if (owner.object_ == nullptr)
        Find(tween.id())->owner = owner.life_;
    return tween;
}

void TweenSystem::Bind(TweenData& data, const Engine::Object& target)
{
    data.hasTarget = true;
    data.target = &target;
    data.targetLife = target.LifeToken();
    if (const auto* component = dynamic_cast<const Engine::Component*>(&target))
        data.targetObjectId = component->gameObject().instanceId();
    else
        data.targetObjectId = target.instanceId();
}

Tween TweenSystem::Move(Engine::Transform& target, Vector3 to, float duration)
{
    return Add(MakeTweener([&target] { return target.position(); },
                           [&target](Vector3 v) { target.SetPosition(v); }, to),
               duration, &target);
}

Tween TweenSystem::MoveX(Engine::Transform& target, float to, float duration)
{
    return Add(MakeAxisTweener([&target] { return target.position(); },
                               [&target](Vector3 v) { target.SetPosition(v); }, &Vector3::x, to),
               duration, &target);
}

Tween TweenSystem::MoveY(Engine::Transform& target, float to, float duration)
{
    return Add(MakeAxisTweener([&target] { return target.position(); },
                               [&target](Vector3 v) { target.SetPosition(v); }, &Vector3::y, to),
               duration, &target);
}

Tween TweenSystem::LocalMove(Engine::Transform& target, Vector3 to, float duration)
{
    return Add(MakeTweener([&target] { return target.localPosition(); },
                           [&target](Vector3 v) { target.SetLocalPosition(v); }, to),
               duration, &target);
}

Tween TweenSystem::LocalMoveX(Engine::Transform& target, float to, float duration)
{
    return Add(MakeAxisTweener([&target] { return target.localPosition(); },
                               [&target](Vector3 v) { target.SetLocalPosition(v); }, &Vector3::x, to),
               duration, &target);
}

Tween TweenSystem::LocalMoveY(Engine::Transform& target, float to, float duration)
{
    return Add(MakeAxisTweener([&target] { return target.localPosition(); },
                               [&target](Vector3 v) { target.SetLocalPosition(v); }, &Vector3::y, to),
               duration, &target);
}

Tween TweenSystem::LocalPath(Engine::Transform& target, std::vector<Vector3> points, float duration,
                             PathType type)
{
    return Add(std::make_unique<PathTweener>(target, std::move(points), type), duration, &target);
}

Tween TweenSystem::AnchorPos(Engine::UI::RectTransform& target, Vector2 to, float duration)
{
    return Add(MakeTweener([&target] { return target.anchoredPosition(); },
                           [&target](Vector2 v) { target.SetAnchoredPosition(v); }, to),
               duration, &target);
}

Tween TweenSystem::AnchorPosX(Engine::UI::RectTransform& target, float to, float duration)
{
    return Add(MakeAxisTweener([&target] { return target.anchoredPosition(); },
                               [&target](Vector2 v) { target.SetAnchoredPosition(v); }, &Vector2::x, to),
               duration, &target);
}

Tween TweenSystem::AnchorPosY(Engine::UI::RectTransform& target, float to, float duration)
{
    return Add(MakeAxisTweener([&target] { return target.anchoredPosition(); },
                               [&target](Vector2 v) { target.SetAnchoredPosition(v); }, &Vector2::y, to),
               duration, &target);
}

Tween TweenSystem::Scale(Engine::Transform& target, Vector3 to, float duration)
{
    return Add(MakeTweener([&target] { return target.localScale(); },
                           [&target](Vector3 v) { target.SetLocalScale(v); }, to),
               duration, &target);
}

Tween TweenSystem::Scale(Engine::Transform& target, float to, float duration)
{
    return Scale(target, Vector3{to, to, to}, duration);
}

Tween TweenSystem::ScaleX(Engine::Transform& target, float to, float duration)
{
    return Add(MakeAxisTweener([&target] { return target.localScale(); },
                               [&target](Vector3 v) { target.SetLocalScale(v); }, &Vector3::x, to),
               duration, &target);
}

Tween TweenSystem::ScaleY(Engine::Transform& target, float to, float duration)
{
    return Add(MakeAxisTweener([&target] { return target.localScale(); },
                               [&target](Vector3 v) { target.SetLocalScale(v); }, &Vector3::y, to),
               duration, &target);
}

Tween TweenSystem::RotateZ(Engine::Transform& target, float degrees, float duration)
{
    return Add(MakeTweener([&target] { return target.localEulerZ(); },
                           [&target](float z) { target.SetLocalEulerZ(z); }, degrees),
               duration, &target);
}

Tween TweenSystem::Color(Engine::UI::Graphic& target, Engine::Color to, float duration)
{
    return Add(MakeTweener([&target] { return target.color(); },
                           [&target](Engine::Color c) { target.SetColor(c); }, to),
               duration, &target);
}

Tween TweenSystem::Color(Engine::SpriteRenderer& target, Engine::Color to, float duration)
{
    return Add(MakeTweener([&target] { return target.color(); },
                           [&target](Engine::Color c) { target.SetColor(c); }, to),
               duration, &target);
}

Tween TweenSystem::Fade(Engine::UI::Graphic& target, float alpha, float duration)
{
    return Add(MakeTweener([&target] { return target.color().a; },
                           [&target](float a) { target.SetColor(target.color().WithAlpha(a)); }, alpha),
               duration, &target);
}

Tween TweenSystem::Fade(Engine::SpriteRenderer& target, float alpha, float duration)
{
    return Add(MakeTweener([&target] { return target.color().a; },
                           [&target](float a) { target.SetColor(target.color().WithAlpha(a)); }, alpha),
               duration, &target);
}

Tween TweenSystem::Fade(Engine::UI::CanvasGroup& target, float alpha, float duration)
{
    return Add(
        MakeTweener([&target] { return target.alpha(); }, [&target](float a) { target.SetAlpha(a); }, alpha),
        duration, &target);
}

Tween TweenSystem::To(TweenOwner owner, std::function<float()> getter, std::function<void(float)> setter,
                      float to, float duration)
{
    if (!getter || !setter)
        throw std::invalid_argument("Tweens: a value tween needs a getter and a setter");
    return Add(MakeTweener(std::move(getter), std::move(setter), to), duration, owner);
}

Tween TweenSystem::Float(TweenOwner owner, float from, float to, float duration,
                         std::function<void(float)> onValue)
{
    if (!onValue)
        throw std::invalid_argument("Tweens: a value tween needs a setter");
    return Add(MakeTweener([from] { return from; }, std::move(onValue), to), duration, owner);
}

Tween TweenSystem::DelayedCall(TweenOwner owner, float delay, std::function<void()> callback, bool unscaledTime)
{
    // A call is a tween of the delay's length that does nothing until it completes; its loops
    // repeat the call.
    Tween call = Add(std::make_unique<NoTweener>(), delay, owner);
    TweenData& data = *Find(call.id());
    data.ease = Ease::Linear;
    data.unscaled = unscaledTime;
    data.onStepComplete = std::move(callback);
    return call;
}

Sequence TweenSystem::NewSequence(TweenOwner owner)
{
    Tween base = Add(nullptr, 0.0f, owner);
    TweenData& data = *Find(base.id());
    data.sequence = true;
    data.ease = Ease::Linear;
    return Sequence(this, base.id());
}

TweenData* TweenSystem::Find(int id) const
{
    const auto it = byId_.find(id);
    return it != byId_.end() ? it->second : nullptr;
}

TweenData* TweenSystem::FindRoot(int id) const
{
    TweenData* data = Find(id);
    return data != nullptr && !data->nested ? data : nullptr;
}

std::unique_ptr<TweenData> TweenSystem::Adopt(int id, int sequenceId)
{
    TweenData* data = Find(id);
    if (data == nullptr || data->nested || data->started || id == sequenceId)
        throw std::logic_error("Tweens: only a new tween that is in no sequence can be added to a sequence");
    for (auto* list : {&added_, &tweens_})
    {
        for (auto it = list->rbegin(); it != list->rend(); ++it)
        {
            if (it->get() != data)
                continue;
            std::unique_ptr<TweenData> owned = std::move(*it);
            // The update walks the list by index: leave a hole for it to skip.
            if (!(updating_ && list == &tweens_))
                list->erase(std::next(it).base());
            owned->nested = true;
            return owned;
        }
    }
    throw std::logic_error("Tweens: the tween is not this system's");
}

void TweenSystem::Place(TweenData& sequence, double start, std::unique_ptr<TweenData> child)
{
    start += child->delay;
    child->delay = 0.0;
    if (child->loops < 0)
    {
        Engine::Debug::LogWarning("Tweens: an endless tween in a sequence plays once");
        child->loops = 1;
    }
    sequence.lastJoinStart = start;
    sequence.duration = std::max(sequence.duration, start + TotalDuration(*child));
    sequence.items.push_back({start, std::move(child), {}});
}

bool TweenSystem::Kill(int id, bool complete)
{
    TweenData* data = FindRoot(id);
    if (data == nullptr || data->killed)
        return false;
    Finish(*data, complete);
    return true;
}

int TweenSystem::Kill(const Engine::Object& target, bool complete)
{
    const Engine::Object* exact = &target;
    std::int64_t objectId = 0;
    if (dynamic_cast<const Engine::GameObject*>(&target) != nullptr)
    {
        exact = nullptr;
        objectId = target.instanceId();
    }
    std::vector<int> matching;
    for (const auto* list : {&tweens_, &added_})
        for (const auto& data : *list)
            if (data != nullptr && !data->killed && Matches(*data, exact, objectId))
                matching.push_back(data->id);
    int killed = 0;
    for (int id : matching)
        killed += Kill(id, complete) ? 1 : 0;
    return killed;
}

void TweenSystem::KillAll(bool complete)
{
    std::vector<int> ids;
    for (const auto* list : {&tweens_, &added_})
        for (const auto& data : *list)
            if (data != nullptr && !data->killed)
                ids.push_back(data->id);
    for (int id : ids)
        Kill(id, complete);
}

bool TweenSystem::IsActive(int id) const
{
    const TweenData* data = Find(id);
    return data != nullptr && !data->killed;
}

int TweenSystem::TotalActive() const
{
    int count = 0;
    for (const auto* list : {&tweens_, &added_})
        for (const auto& data : *list)
            count += data != nullptr && !data->killed ? 1 : 0;
    return count;
}

bool TweenSystem::Matches(const TweenData& data, const Engine::Object* target, std::int64_t objectId) const
{
    if (data.hasTarget && !data.targetLife.expired() &&
        (target != nullptr ? data.target == target : data.targetObjectId == objectId))
        return true;
    for (const auto& item : data.items)
        if (item.tween && Matches(*item.tween, target, objectId))
            return true;
    return false;
}

bool TweenSystem::TargetsAlive(const TweenData& data) const
{
    if ((data.hasTarget && data.targetLife.expired()) || data.owner.ended())
        return false;
    for (const auto& item : data.items)
        if (item.tween && !TargetsAlive(*item.tween))
            return false;
    return true;
}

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
    data.started = true;
    if (data.tweener)
        data.tweener->Start();
    Invoke(data.onStart);
}

bool TweenSystem::Render(TweenData& data, double position)
{
    const double total = TotalDuration(data);
    const bool complete = position + slack >= total;
    const bool yoyo = data.loopType == LoopType::Yoyo;
    int loop = 0;
    double progress = 1.0;
    if (complete)
    {
        loop = std::max(1, data.loops);
        progress = yoyo && loop % 2 == 0 ? 0.0 : 1.0;
    }
    else if (data.duration > 0.0)
    {
        const double whole = std::floor((position + slack) / data.duration);
        loop = static_cast<int>(whole);
        progress = std::max(0.0, position - whole * data.duration) / data.duration;
        if (yoyo && loop % 2 == 1)
            progress = 1.0 - progress;
    }
    else
    {
        // An endless tween of no length finishes a loop every update.
        loop = data.loopsDone + 1;
    }

    const bool loopEnded = loop > data.loopsDone;
    if (loopEnded && data.sequence && !complete && data.duration > 0.0)
    {
        // Frames rarely land on a loop's end: play it out first so its last callbacks run.
        const bool backwards = yoyo && (loop - 1) % 2 == 1;
        RenderSequence(data, backwards ? 0.0 : data.duration);
        if (data.killed)
            return false;
    }
    data.loopsDone = loop;

    const float eased = Evaluate(data.ease, static_cast<float>(progress), data.overshoot);
    if (data.sequence)
        RenderSequence(data, static_cast<double>(eased) * data.duration);
    else if (data.tweener)
        data.tweener->Apply(eased);
    if (loopEnded && !data.killed)
        Invoke(data.onStepComplete);
    return complete;
}

void TweenSystem::RenderSequence(TweenData& sequence, double position)
{
    // A jump back (a new loop) plays the timeline from its start again.
    const double last = position < sequence.lastPosition ? -1.0 : sequence.lastPosition;
    // Tweens not reached any more go back to their start, latest first, before the rest play on,
    // so that the tween now running has the last word on a shared value.
    for (auto it = sequence.items.rbegin(); it != sequence.items.rend(); ++it)
    {
        if (it->tween && it->tween->started && position + slack < it->start)
        {
            Render(*it->tween, 0.0);
            it->tween->reportedComplete = false;
        }
    }
    for (auto& item : sequence.items)
    {
        if (sequence.killed)
            return;
        if (position + slack < item.start)
            continue;
        if (!item.tween)
        {
            if (last + slack < item.start || (last < 0.0 && item.start <= 0.0))
                Invoke(item.callback);
            continue;
        }
        TweenData& child = *item.tween;
        if (!child.started)
            Startup(child);
        const bool done = Render(child, std::min(position - item.start, TotalDuration(child)));
        Invoke(child.onUpdate);
        if (done && !child.reportedComplete)
        {
            child.reportedComplete = true;
            Invoke(child.onComplete);
        }
        else if (!done)
        {
            child.reportedComplete = false;
        }
    }
    sequence.lastPosition = position;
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
    if (data.elapsed + slack < data.delay)
        return;
    if (!data.started)
        Startup(data);
    if (data.killed)
        return;
    const bool complete = Render(data, data.elapsed - data.delay);
    if (data.killed)
        return;
    Invoke(data.onUpdate);
    if (complete && !data.killed)
    {
        data.completed = true;
        data.killed = true;
        Forget(data);
        Invoke(data.onComplete);
    }
}

void TweenSystem::Finish(TweenData& data, bool complete)
{
    if (complete && TargetsAlive(data))
    {
        if (!data.started)
            Startup(data);
        double end = TotalDuration(data);
        if (!std::isfinite(end))
        {
            // Endless: the end of the loop it is in.
            const double played = std::max(0.0, data.elapsed - data.delay);
            end = data.duration > 0.0 ? (std::floor(played / data.duration) + 1.0) * data.duration : 0.0;
            const int loops = data.loops;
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
        Invoke(data.onComplete);
        return;
    }
    data.killed = true;
    Forget(data);
}

void TweenSystem::Forget(TweenData& data)
{
    byId_.erase(data.id);
    for (auto& item : data.items)
        if (item.tween)
            Forget(*item.tween);
}

void TweenSystem::Update()
{
    const Engine::Time& time = runtime_.time();
    const double scaled = time.deltaTime();
    const double unscaled = time.unscaledDeltaTime();
    updating_ = true;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        TweenData* data = tweens_[i].get();
        if (data != nullptr && !data->killed)
            Step(*data, data->unscaled ? unscaled : scaled);
    }
    updating_ = false;
    std::erase_if(tweens_, [](const auto& data) { return data == nullptr || data->killed; });
    for (auto& data : added_)
        tweens_.push_back(std::move(data));
    added_.clear();
}

} // namespace Tweens
