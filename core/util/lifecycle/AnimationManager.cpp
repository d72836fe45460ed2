#include "core/util/lifecycle/AnimationManager.h"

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
    if (invokingClass == nullptr)
        return;
    auto it = animations_.find(invokingClass);
    if (it == animations_.end())
        return;
    // Killing may run code that registers again under the same owner: take the list first.
    const std::vector<int> ids = std::move(it->second);
    animations_.erase(it);
    for (int id : ids)
        tweens_.Kill(id);
}

void AnimationManager::Clear()
{
    auto all = std::move(animations_);
    animations_.clear();
    for (const auto& [owner, ids] : all)
        for (int id : ids)
            tweens_.Kill(id);
}

} // namespace Kestrix::Util
