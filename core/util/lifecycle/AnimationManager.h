#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"

#include <cstddef>
#include <map>
#include <vector>

namespace Tweens
{
class Tween;
class TweenSystem;
} // namespace Tweens

namespace Kestrix::Util
{

// The registry of running tweens and delayed calls by owner, so that an owner can cancel all of
// its own at once (when it is destroyed or stops its effect) and a world change can clear them
// all. Owners are compared by identity; only the tweens' ids are kept.
class AnimationManager final : public Di::IDisposable
{
public:
    using Interfaces = Di::Implements<Di::IDisposable>;
    using Inject = Di::Deps<Tweens::TweenSystem&>;

    explicit AnimationManager(Tweens::TweenSystem& tweens) : tweens_(tweens) {}

    // A null owner is ignored.
    void AddAnimation(const void* invokingClass, int uniqueId);
    void AddAnimation(const void* invokingClass, const Tweens::Tween& tween);
    // Kills the owner's tweens in the order they were added (ended ones are left alone) and
    // forgets the owner.
    void Cancel(const void* invokingClass);
    void Clear();
    // Owners with a list, until they are cancelled or cleared, even when their tweens have ended.
    int NumActiveObject() const { return static_cast<int>(animations_.size()); }
    void Dispose() override { Clear(); }

private:
    Tweens::TweenSystem& tweens_;
    std::map<const void*, std::vector<int>> animations_;
};

} // namespace Kestrix::Util
