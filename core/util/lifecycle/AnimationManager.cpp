#include "core/util/lifecycle/AnimationManager.h"

#include "platform/tween/TweenSystem.h"

namespace Kestrix::Util
{

void AnimationManager::Add(const void* owner, Async::Lifetime life, int uniqueId)
{
    ForgetEnded();
    Owned& owned = animations_[owner];
    owned.life = std::move(life);
    owned.ids.push_back(uniqueId);
}

void AnimationManager::Cancel(const void* owner)
{
    const auto found = animations_.find(owner);
    if (found == animations_.end())
        return;
    // Forget the owner first: a tween's kill may run code that registers or cancels again.
    const std::vector<int> ids = std::move(found->second.ids);
    animations_.erase(found);
    for (const int id : ids)
        tweens_.Kill(id);
}

void AnimationManager::Clear()
{
    const auto animations = std::move(animations_);
    animations_.clear();
    for (const auto& [owner, owned] : animations)
        for (const int id : owned.ids)
            tweens_.Kill(id);
}

int AnimationManager::NumActiveObject()
{
    ForgetEnded();
    return static_cast<int>(animations_.size());
}

void AnimationManager::ForgetEnded()
{
    // Their tweens have ended with them; a new object may come to live at the same address.
    std::erase_if(animations_, [](const auto& entry) { return entry.second.life.ended(); });
}

} // namespace Kestrix::Util
