#pragma once

#include "platform/async/Lifetime.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

#include <functional>

namespace Engine
{
class Object;
}

namespace Tweens
{

class TweenSystem;

// A handle to a tween (or a sequence) of a TweenSystem, by its unique id: a value to copy and
// keep. Once the tween has finished or been killed the handle is inert: setters do nothing and
// IsActive is false. Setters return the handle so that calls chain; set them before the first
// update (in the frame the tween is made).
class Tween
{
public:
    Tween() = default;

    // Unique for the run; 0 for an empty handle.
    int id() const { return id_; }
    explicit operator bool() const { return IsActive(); }
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;

    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshoot);
    Tween& SetDelay(float seconds);
    // count: loops to play, -1 for endless; 0 and 1 both play once.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Counts real (unscaled) time instead of game time.
    Tween& SetUnscaledTime(bool unscaled = true);
    // Binds the tween to an object: killing by that object finds it, and its destruction ends the
    // tween quietly. Tweens made on a component or object are bound to it already.
    Tween& SetTarget(const Engine::Object& target);
    // Also ends the tween quietly once the lifetime ends (its owner's, see Async::LifetimeOf).
    Tween& SetLifetime(Async::Lifetime lifetime);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    void Pause();
    void Play();
    // Ends it; with complete, first jumps to the end and runs OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    // One loop, and all loops (negative for endless); delay excluded.
    float Duration(bool includeLoops = true) const;
    // Time played since the delay ended, in all loops.
    float Elapsed() const;

protected:
    friend class TweenSystem;
    Tween(TweenSystem* system, int id) : system_(system), id_(id) {}

    TweenSystem* system_ = nullptr;
    int id_ = 0;
};

// A timeline of tweens and callbacks played as one tween. Tweens put in a sequence belong to it
// (their own id no longer controls them) and take their start values when the sequence first
// reaches them. A sequence's default ease is linear.
class Sequence : public Tween
{
public:
    Sequence() = default;

    // At the end of what is there so far.
    Sequence& Append(const Tween& tween);
    // At the start of the last appended or inserted tween.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    friend class TweenSystem;
    Sequence(TweenSystem* system, int id) : Tween(system, id) {}
};

} // namespace Tweens
