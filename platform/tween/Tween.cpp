/*
 * Implements the Tween and Sequence handles, which hold an id and a system and look the tween's
 * data up anew instead of keeping a pointer to it. When the system is null or the lookup finds
 * nothing, setters do nothing and queries answer false or 0. Sequence calls build a timeline:
 * duration is its current end, where Append places the next tween, and extra->items holds start
 * times.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/TweenData.h"
#include "platform/tween/TweenSystem.h"

#include <algorithm>

namespace Tweens
{
bool Tween::IsActive() const
{
    return system_ != nullptr && system_->IsActive(id_);
}

bool Tween::IsPlaying() const
{
    const Detail::TweenData* data = system_ != nullptr ? system_->Find(id_) : nullptr;
    return data != nullptr && !data->killed && !data->paused && data->started;
}

bool Tween::IsComplete() const
{
    // Finished tweens leave the system; a handle remembers nothing, so ask while it runs.
    const Detail::TweenData* data = system_ != nullptr ? system_->Find(id_) : nullptr;
    return data != nullptr && data->completed;
}

Tween& Tween::SetEase(Ease ease)
{
    if (auto* data = system_ != nullptr ? system_->Find(id_) : nullptr)
        data->ease = ease;
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot)
{
    if (auto* data = system_ != nullptr ? system_->Find(id_) : nullptr)
    {
        data->ease = ease;
        data->overshoot = overshoot;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    // Ignored once the tween has started; a negative delay counts as 0.
    if (auto* data = system_ != nullptr ? system_->Find(id_) : nullptr; data != nullptr && !data->started)
        data->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type)
{
    if (auto* data = system_ != nullptr ? system_->Find(id_) : nullptr)
    {
        // A negative count is stored as -1, for which Duration with loops also answers -1, and 0
        // becomes 1: -5 gives -1, 0 gives 1, 3 stays 3.
        data->loops = count < 0 ? -1 : std::max(1, count);
        data->yoyo = type == LoopType::Yoyo;
    }
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled)
{
    if (auto* data = system_ != nullptr ? system_->Find(id_) : nullptr)
        data->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(const Engine::Object& target)
{
    if (auto* data = system_ != nullptr ? system_->Find(id_) : nullptr)
        system_->Bind(*data, target);
    return *this;
}

Tween& Tween::SetLifetime(Async::Lifetime lifetime)
{
    if (auto* data = system_ != nullptr ? system_->Find(id_) : nullptr)
    {
        data->extra->owner = std::move(lifetime);
        // Asks the stored lifetime, as the parameter has been moved from. An unbound lifetime
        // clears the flag.
        data->hasOwner = data->extra->owner.bound();
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback)
{
    if (auto* data = system_ != nullptr ? system_->Find(id_) : nullptr)
    {
        data->extra->onStart = std::move(callback);
        // OnStart, OnUpdate and OnComplete share this flag, so it does not tell which callback is
        // set.
        data->hasCallbacks = true;
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback)
{
    if (auto* data = system_ != nullptr ? system_->Find(id_) : nullptr)
    {
        data->extra->onUpdate = std::move(callback);
        data->hasCallbacks = true;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    if (auto* data = system_ != nullptr ? system_->Find(id_) : nullptr)
    {
        data->extra->onComplete = std::move(callback);
        data->hasCallbacks = true;
    }
    return *this;
}

void Tween::Pause()
{
    if (auto* data = system_ != nullptr ? system_->FindRoot(id_) : nullptr)
        data->paused = true;
}

void Tween::Play()
{
    if (auto* data = system_ != nullptr ? system_->FindRoot(id_) : nullptr)
        data->paused = false;
}

void Tween::Kill(bool complete)
{
    if (system_ != nullptr)
        system_->Kill(id_, complete);
}

// Leaves the delay out. A 2 s tween with 3 loops gives 2, or 6 with loops included; a tween no
// longer found gives 0.
float Tween::Duration(bool includeLoops) const
{
    const Detail::TweenData* data = system_ != nullptr ? system_->Find(id_) : nullptr;
    if (data == nullptr)
        return 0.0f;
    if (!includeLoops)
        return static_cast<float>(data->duration);
    return data->loops < 0 ? -1.0f : static_cast<float>(data->duration * data->loops);
}

float Tween::Elapsed() const
{
    const Detail::TweenData* data = system_ != nullptr ? system_->Find(id_) : nullptr;
    // data->elapsed includes the delay: with a delay of 1, 0.4 reads as 0 and 1.5 as 0.5.
    return data != nullptr ? static_cast<float>(std::max(0.0, data->elapsed - data->delay)) : 0.0f;
}

Sequence& Sequence::Append(const Tween& tween)
{
    if (auto* data = system_ != nullptr ? system_->FindRoot(id_) : nullptr)
        system_->Place(*data, data->duration, system_->Adopt(tween.id(), id_));
    return *this;
}

Sequence& Sequence::Join(const Tween& tween)
{
    // Takes lastJoinStart in place of the end of the timeline.
    if (auto* data = system_ != nullptr ? system_->FindRoot(id_) : nullptr)
        system_->Place(*data, data->extra->lastJoinStart, system_->Adopt(tween.id(), id_));
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween)
{
    if (auto* data = system_ != nullptr ? system_->FindRoot(id_) : nullptr)
        system_->Place(*data, std::max(0.0f, atSeconds), system_->Adopt(tween.id(), id_));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    // Adds length but no item: with a duration of 2, an interval of 0.5 makes the next Append
    // start at 2.5. lastJoinStart stays, so a Join straight after still uses the earlier start.
    if (auto* data = system_ != nullptr ? system_->FindRoot(id_) : nullptr)
        data->SetDuration(data->duration + std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds)
{
    if (auto* data = system_ != nullptr ? system_->FindRoot(id_) : nullptr)
    {
        // Moves what is already placed to make room in front: for 1 s, starts 0 and 2 with
        // duration 3 become 1 and 3 with duration 4. lastJoinStart must move too, or a later Join
        // would start too early.
        const double shift = std::max(0.0f, seconds);
        for (auto& item : data->extra->items)
            item.start += shift;
        data->extra->lastJoinStart += shift;
        data->SetDuration(data->duration + shift);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    // NoSlot goes in where a tween's slot would be, as the item has just a callback. It sits at
    // the current end and adds no length.
    if (auto* data = system_ != nullptr ? system_->FindRoot(id_) : nullptr)
        data->extra->items.push_back({data->duration, Detail::NoSlot, std::move(callback)});
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback)
{
    if (auto* data = system_ != nullptr ? system_->FindRoot(id_) : nullptr)
    {
        const double at = std::max(0.0f, atSeconds);
        // A callback past the end lengthens the sequence: at 3 with a duration of 2, the duration
        // becomes 3.
        data->SetDuration(std::max(data->duration, at));
        data->extra->items.push_back({at, Detail::NoSlot, std::move(callback)});
    }
    return *this;
}

} // namespace Tweens
