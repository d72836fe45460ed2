#include "core/util/lifecycle/AnimationManager.h"

#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

namespace Kestrix::Util
{

void AnimationManager::AddAnimation(const void* invokingClass, int uniqueId)
{
    if (invokingClass == nullptr)
        return;
    animations_[invokingClass].push_back(uniqueId);
}

void AnimationManager::AddAnimation(const void* invokingClass, const Tweens::Tween& tween)
{
    AddAnimation(invokingClass, tween.id());
}

void AnimationManager::Cancel(const void* invokingClass)
{
    const auto found = animations_.find(invokingClass);
    if (invokingClass == nullptr || found == animations_.end())
        return;
    // Forget the owner first: a tween's kill may run code that registers or cancels again.
    const std::vector<int> ids = std::move(found->second);
    animations_.erase(found);
    for (const int id : ids)
        tweens_.Kill(id);
}

void AnimationManager::Clear()
{
    const auto animations = std::move(animations_);
    animations_.clear();
    for (const auto& [owner, ids] : animations)
        for (const int id : ids)
            tweens_.Kill(id);
}

} // namespace Kestrix::Util
