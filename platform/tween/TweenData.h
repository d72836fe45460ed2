#pragma once

#include "platform/async/Lifetime.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine
{
class Object;
}

namespace Tweens::Detail
{

// What a tween changes: it reads its start value when the tween starts and writes the value at
// an eased share.
class Tweener
{
public:
    virtual ~Tweener() = default;
    virtual void Start() = 0;
    virtual void Apply(float eased) = 0;
};

struct TweenData;

struct SequenceItem
{
    double start = 0.0;
    std::unique_ptr<TweenData> tween;
    std::function<void()> callback;
};

struct TweenData
{
    int id = 0;
    bool sequence = false;
    bool nested = false;

    double delay = 0.0;
    double duration = 0.0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = DefaultEase;
    float overshoot = DefaultOvershoot;
    bool unscaled = false;

    // Root tweens: time since they were made, delay included.
    double elapsed = 0.0;
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool paused = false;
    // Nested tweens: the sequence already ran their completion in this play-through.
    bool reportedComplete = false;
    // Loops finished so far, to tell when a loop ends.
    int loopsDone = 0;

    bool hasTarget = false;
    const Engine::Object* target = nullptr;
    std::weak_ptr<const void> targetLife;
    // The instance id of the target's scene object, for killing every tween of an object.
    std::int64_t targetObjectId = 0;
    // Its owner, when that is not the target (a service): it ends quietly when the owner ends.
    Async::Lifetime owner;

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    // After every loop (delayed calls repeat through it).
    std::function<void()> onStepComplete;

    std::unique_ptr<Tweener> tweener;
    std::vector<SequenceItem> items;
    double lastJoinStart = 0.0;
    double lastPosition = -1.0;
};

} // namespace Tweens::Detail
