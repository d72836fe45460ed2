#pragma once

#include "platform/async/Lifetime.h"
#include "platform/di/Deps.h"
#include "platform/engine/Color.h"
#include "platform/engine/Event.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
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

namespace Detail
{
struct TweenData;
class Tweener;
} // namespace Detail

// Who a tween without a target of its own belongs to (a value tween, a delayed call, a
// sequence): it ends quietly when they go. A scene object becomes its target, so killing by that
// object finds it; any other object (a service) binds it to its lifetime (Async::LifetimeOf).
class TweenOwner
{
public:
    TweenOwner(const Engine::Object& object) : object_(&object) {}
    template <class T>
    requires(!std::is_base_of_v<Engine::Object, T>) TweenOwner(const T& owner) : life_(Async::LifetimeOf(owner))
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
    Tween DelayedCall(TweenOwner owner, float delay, std::function<void()> callback, bool unscaledTime = false);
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

    Tween Add(std::unique_ptr<Detail::Tweener> tweener, float duration, const Engine::Object* target);
    Tween Add(std::unique_ptr<Detail::Tweener> tweener, float duration, const TweenOwner& owner);
    void Bind(Detail::TweenData& data, const Engine::Object& target);
    Detail::TweenData* Find(int id) const;
    Detail::TweenData* FindRoot(int id) const;
    std::unique_ptr<Detail::TweenData> Adopt(int id, int sequenceId);
    void Place(Detail::TweenData& sequence, double start, std::unique_ptr<Detail::TweenData> child);

    void Step(Detail::TweenData& data, double delta);
    bool Render(Detail::TweenData& data, double position);
    void RenderSequence(Detail::TweenData& sequence, double position);
    void Startup(Detail::TweenData& data);
    bool TargetsAlive(const Detail::TweenData& data) const;
    bool Matches(const Detail::TweenData& data, const Engine::Object* target, std::int64_t objectId) const;
    void Finish(Detail::TweenData& data, bool complete);
    void Forget(Detail::TweenData& data);
    void Invoke(const std::function<void()>& callback);

    Engine::Runtime& runtime_;
    int capacity_;
    bool warnedCapacity_ = false;
    int lastId_ = 0;
    bool updating_ = false;
    std::vector<std::unique_ptr<Detail::TweenData>> tweens_;
    std::vector<std::unique_ptr<Detail::TweenData>> added_;
    std::unordered_map<int, Detail::TweenData*> byId_;
    Engine::ScopedConnection frame_;
};

} // namespace Tweens
