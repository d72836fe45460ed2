#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/tween/Tween.h"

#include <unordered_map>
#include <vector>

namespace Tweens
{
class TweenSystem;
}

namespace Kestrix::Util
{

// The registry of running tweens by the object that started them, so an owner that goes away or
// stops its effect cancels exactly its own. It keeps ids only; a tween that ended by itself is
// left alone when its owner is cancelled.
class AnimationManager final : public Di::IDisposable
{
public:
    using Interfaces = Di::Implements<Di::IDisposable>;
    using Inject = Di::Deps<Tweens::TweenSystem&>;

    explicit AnimationManager(Tweens::TweenSystem& tweens) : tweens_(tweens) {}

    // Owners are compared by identity; a null owner is ignored.
    void AddAnimation(const void* invokingClass, int uniqueId);
    void AddAnimation(const void* invokingClass, const Tweens::Tween& tween);
    // Kills the owner's tweens in the order they were added, then forgets the owner.
    void Cancel(const void* invokingClass);
    void Clear();
    // Owners with a list, counted until they are cancelled or cleared.
    int NumActiveObject() const { return static_cast<int>(animations_.size()); }
    void Dispose() override { Clear(); }

private:
    Tweens::TweenSystem& tweens_;
    std::unordered_map<const void*, std::vector<int>> animations_;
};

} // namespace Kestrix::Util
