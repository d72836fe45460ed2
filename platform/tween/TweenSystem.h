#pragma once

#include "platform/async/Lifetime.h"
#include "platform/di/Deps.h"
#include "platform/engine/Color.h"
#include "platform/engine/Event.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Engine
{
class Object;
class Runtime;
class SpriteRenderer;
class Transform;
namespace UI
{
class CanvasGroup;
class Graphic;
class RectTransform;
} // namespace UI
} // namespace Engine

namespace Tweens
{

// Who a tween without a target of its own belongs to (a value tween, a delayed call, a
// sequence): it ends quietly when they go. A scene object becomes its target, so killing by that
// object finds it; any other object (a service) binds it to its lifetime (Async::LifetimeOf).
class TweenOwner
{
public:
    TweenOwner(const Engine::Object& object) : object_(&object) {}
    template <class T>
    requires(!std::is_base_of_v<Engine::Object, T>) TweenOwner(const T& owner)
        : life_(Async::LifetimeOf(owner))
    {
    }

private:
    friend class TweenSystem;
    const Engine::Object* object_ = nullptr;
    Async::Lifetime life_;
};

// The tweens of a runtime, advanced in the frame's "timers and tweens" phase by game time (or
// real time, per tween). A tween changes one value from where it is when it starts (after its
// delay) to its end value over its duration, eased (in-out cubic unless set). Tweens made on
// components are bound to them: when the object is destroyed the tween ends without a callback.
// Tweens made while the system updates start with the next update. Every tween gets a unique
// integer id; killing by an id that has finished does nothing.
class TweenSystem
{
public:
    using Inject = Di::Deps<Engine::Runtime&>;

    static constexpr int DefaultCapacity = 1200;

    explicit TweenSystem(Engine::Runtime& runtime, int capacity = DefaultCapacity);
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;
    ~TweenSystem();

    // Room for this many tweens at once; going past it grows the room with a warning.
    void SetCapacity(int tweens);
    int capacity() const { return capacity_; }

    Tween Move(Engine::Transform& target, Engine::Vector3 to, float duration);
    Tween MoveX(Engine::Transform& target, float to, float duration);
    Tween MoveY(Engine::Transform& target, float to, float duration);
    Tween LocalMove(Engine::Transform& target, Engine::Vector3 to, float duration);
    Tween LocalMoveX(Engine::Transform& target, float to, float duration);
    Tween LocalMoveY(Engine::Transform& target, float to, float duration);
    // Through the points in the parent's space, starting from where the object is.
    Tween LocalPath(Engine::Transform& target, std::vector<Engine::Vector3> points, float duration,
                    PathType type = PathType::CatmullRom);
    Tween AnchorPos(Engine::UI::RectTransform& target, Engine::Vector2 to, float duration);
    Tween AnchorPosX(Engine::UI::RectTransform& target, float to, float duration);
    Tween AnchorPosY(Engine::UI::RectTransform& target, float to, float duration);
    Tween Scale(Engine::Transform& target, Engine::Vector3 to, float duration);
    Tween Scale(Engine::Transform& target, float to, float duration);
    Tween ScaleX(Engine::Transform& target, float to, float duration);
    Tween ScaleY(Engine::Transform& target, float to, float duration);
    // The local rotation about z, in degrees, straight from the current angle.
    Tween RotateZ(Engine::Transform& target, float degrees, float duration);
    Tween Color(Engine::UI::Graphic& target, Engine::Color to, float duration);
    Tween Color(Engine::SpriteRenderer& target, Engine::Color to, float duration);
    Tween Fade(Engine::UI::Graphic& target, float alpha, float duration);
    Tween Fade(Engine::SpriteRenderer& target, float alpha, float duration);
    Tween Fade(Engine::UI::CanvasGroup& target, float alpha, float duration);
    // Any float by getter and setter.
    Tween To(TweenOwner owner, std::function<float()> getter, std::function<void(float)> setter, float to,
             float duration);
    Tween Float(TweenOwner owner, float from, float to, float duration, std::function<void(float)> onValue);
    // A callback after a delay; loops repeat it (-1 for ever).
    Tween DelayedCall(TweenOwner owner, float delay, std::function<void()> callback,
                      bool unscaledTime = false);
    Sequence NewSequence(TweenOwner owner);

    // The tween with the id, if still running; nested tweens are controlled by their sequence.
    bool Kill(int id, bool complete = false);
    // Tweens bound to the object: a component's own, or, for a GameObject, those of the object
    // and of all its components. Returns how many were killed.
    int Kill(const Engine::Object& target, bool complete = false);
    void KillAll(bool complete = false);
    bool IsActive(int id) const;
    // Running tweens (a sequence counts once).
    int TotalActive() const;

    // One pass over the tweens; the frame calls it.
    void Update();

private:
    friend class Tween;
    friend class Sequence;

    // A new tween of the property, bound to the target or the owner; returns its data.
    Detail::TweenData& Add(Detail::Property property, void* object, float duration,
                           const Engine::Object* target);
    Detail::TweenData& Add(Detail::Property property, void* object, float duration, const TweenOwner& owner);
    Tween Handle(const Detail::TweenData& data) { return Tween(this, data.id); }
    void Bind(Detail::TweenData& data, const Engine::Object& target);
    Detail::TweenData* Find(int id);
    const Detail::TweenData* Find(int id) const;
    Detail::TweenData* FindRoot(int id);
    std::uint32_t Adopt(int id, int sequenceId);
    void Place(Detail::TweenData& sequence, double start, std::uint32_t child);

    void Step(Detail::TweenData& data, double delta);
    bool StepWithinLoop(Detail::TweenData& data, double delta);
    bool Render(Detail::TweenData& data, double position);
    void RenderSequence(Detail::TweenData& sequence, double position);
    void Startup(Detail::TweenData& data);
    void ReadStart(Detail::TweenData& data);
    void Apply(Detail::TweenData& data, float eased);
    bool TargetsAlive(const Detail::TweenData& data) const;
    bool ChildrenAlive(const Detail::TweenData& sequence) const;
    bool Matches(const Detail::TweenData& data, const Engine::Object* target, std::int64_t objectId) const;
    void Finish(Detail::TweenData& data, bool complete);
    void Forget(Detail::TweenData& data);
    void Release(std::uint32_t slot);
    void Invoke(const std::function<void()>& callback);
    // Every running root tween's slot, made ones first, then those made during the update.
    template <class F>
    void ForEachRoot(F&& f) const;

    Engine::Runtime& runtime_;
    int capacity_;
    bool warnedCapacity_ = false;
    int lastId_ = 0;
    bool updating_ = false;
    // A tween ended or left for a sequence since the lists were last tidied.
    bool prune_ = false;
    Detail::TweenPool pool_;
    // A root tween's data and slot; no data where one left during an update.
    struct Root
    {
        Detail::TweenData* data = nullptr;
        std::uint32_t slot = Detail::NoSlot;
    };
    // Root tweens in the order they were made.
    std::vector<Root> tweens_;
    std::vector<Root> added_;
    Detail::IdMap byId_;
    Engine::ScopedConnection frame_;
};

} // namespace Tweens
