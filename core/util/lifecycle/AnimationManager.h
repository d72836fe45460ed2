#pragma once

#include "platform/async/Lifetime.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/tween/Tween.h"

#include <cstddef>
#include <type_traits>
#include <vector>

namespace Tweens
{
class TweenSystem;
} // namespace Tweens

namespace Kestrix::Util
{

// The registry of running tweens and delayed calls by owner, so that an owner can cancel all of
// its own at once (when it stops its effect) and a world change can clear them all. Owners are
// compared by identity and only the tweens' ids are kept. A registered tween also ends with its
// owner, as a tween ends with its target: an owner that is destroyed (a scene object), or whose
// container ends (a service), is forgotten with its tweens, without a Cancel of its own.
class AnimationManager final : public Di::IDisposable
{
public:
    using Interfaces = Di::Implements<Di::IDisposable>;
    using Inject = Di::Deps<Tweens::TweenSystem&>;

    explicit AnimationManager(Tweens::TweenSystem& tweens) : tweens_(tweens) {}

    // A null owner is ignored.
    template <class Owner>
    void AddAnimation(const Owner* invokingClass, int uniqueId)
    {
        if (invokingClass != nullptr)
            Add(KeyOf(invokingClass), Async::LifetimeOf(*invokingClass), uniqueId);
    }
    template <class Owner>
    void AddAnimation(const Owner* invokingClass, Tweens::Tween tween)
    {
        if (invokingClass == nullptr)
            return;
        const Async::Lifetime life = Async::LifetimeOf(*invokingClass);
        tween.SetLifetime(life);
        Add(KeyOf(invokingClass), life, tween.id());
    }
    // Kills the owner's tweens in the order they were added (ended ones are left alone) and
    // forgets the owner.
    template <class Owner>
    void Cancel(const Owner* invokingClass)
    {
        if (invokingClass != nullptr)
            Cancel(KeyOf(invokingClass));
    }
    void AddAnimation(std::nullptr_t, int) {}
    void AddAnimation(std::nullptr_t, const Tweens::Tween&) {}
    void Cancel(std::nullptr_t) {}
    void Clear();
    // Owners with a list, until they are cancelled, cleared or gone, even when their tweens have
    // ended.
    int NumActiveObject();
    void Dispose() override { Clear(); }

private:
    // One owner's tweens; a free entry (no owner) keeps its list's storage for the next owner, so
    // that steady registering and cancelling, as pooled effects do, allocates nothing.
    static constexpr std::size_t MinIdRoom = 4;
    struct Owned
    {
        const void* owner = nullptr;
        Async::Lifetime life;
        std::vector<int> ids;
    };
    // The complete object, whichever base it is named through.
    template <class Owner>
    static const void* KeyOf(const Owner* owner)
    {
        if constexpr (std::is_polymorphic_v<Owner>)
            return dynamic_cast<const void*>(owner);
        else
            return owner;
    }
    void Add(const void* owner, Async::Lifetime life, int uniqueId);
    void Cancel(const void* owner);
    void ForgetEnded();
    Owned* Find(const void* owner);
    static void Free(Owned& owned);

    Tweens::TweenSystem& tweens_;
    std::vector<Owned> animations_;
};

} // namespace Kestrix::Util
