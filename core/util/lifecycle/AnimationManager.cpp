#include "core/util/lifecycle/AnimationManager.h"

#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <utility>

namespace Kestrix::Util
{

AnimationManager::Owned* AnimationManager::Find(const void* owner)
{
    for (Owned& owned : animations_)
        if (owned.owner == owner)
            return &owned;
    return nullptr;
}

void AnimationManager::Free(Owned& owned)
{
    owned.owner = nullptr;
    owned.life = {};
    owned.ids.clear();
}

void AnimationManager::Add(const void* owner, Async::Lifetime life, int uniqueId)
{
    ForgetEnded();
    Owned* owned = Find(owner);
    if (owned == nullptr)
        owned = Find(nullptr);
    if (owned == nullptr)
        owned = &animations_.emplace_back();
    owned->owner = owner;
    owned->life = std::move(life);
    // An owner that lives long and never cancels would keep every id it ever had: before its list
    // grows, the ids of tweens that have ended go.
    std::vector<int>& ids = owned->ids;
    if (ids.size() == ids.capacity() && !ids.empty())
        std::erase_if(ids, [this](int id) { return !tweens_.IsActive(id); });
    // Room for a few at once: an owner's tweens overlap now and then (a wiggle that starts while
    // the last one ends), and the first overlap would otherwise allocate in a steady frame.
    if (ids.capacity() == 0)
        ids.reserve(MinIdRoom);
    ids.push_back(uniqueId);
}

void AnimationManager::Cancel(const void* owner)
{
    Owned* owned = Find(owner);
    if (owned == nullptr)
        return;
    // Forget the owner first: a tween's kill may run code that registers or cancels again.
    const auto index = static_cast<std::size_t>(owned - animations_.data());
    std::vector<int> ids;
    ids.swap(owned->ids);
    Free(*owned);
    for (const int id : ids)
        tweens_.Kill(id);
    // The list's storage goes back to its entry when nobody took that entry meanwhile.
    ids.clear();
    if (index < animations_.size() && animations_[index].owner == nullptr &&
        animations_[index].ids.capacity() < ids.capacity())
        animations_[index].ids.swap(ids);
}

void AnimationManager::Clear()
{
    std::vector<std::vector<int>> lists;
    for (Owned& owned : animations_)
        if (owned.owner != nullptr)
        {
            lists.push_back(std::move(owned.ids));
            Free(owned);
        }
    for (const auto& ids : lists)
        for (const int id : ids)
            tweens_.Kill(id);
}

int AnimationManager::NumActiveObject()
{
    ForgetEnded();
    return static_cast<int>(
        std::count_if(animations_.begin(), animations_.end(), [](const Owned& owned) { return owned.owner != nullptr; }));
}

void AnimationManager::ForgetEnded()
{
    // Their tweens have ended with them; a new object may come to live at the same address.
    for (Owned& owned : animations_)
        if (owned.owner != nullptr && owned.life.ended())
            Free(owned);
}

} // namespace Kestrix::Util
