/*
 * Plays a timeline by moving time_ and applying the asset at that moment. Update feeds Advance,
 * which fires the markers passed, then has Evaluate switch objects and run animation clips. At the
 * end, the wrap mode decides where time_ lands and whether Stop follows.
 */
#include "platform/render/PlayableDirector.h"

#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

double PlayableDirector::duration() const
{
    return asset_ ? static_cast<double>(asset_->duration) : 0.0;
}

void PlayableDirector::Notify(Event<PlayableDirector&>& event)
{
    // A listener's exception goes to the runtime, so it does not break off the play control that
    // raised the notice.
    try
    {
        event.Invoke(*this);
    }
    catch (...)
    {
        runtime().ReportException(std::current_exception());
    }
}

void PlayableDirector::Play()
{
    if (!playing_)
        time_ = initialTime_;
    playing_ = true;
    paused_ = false;
    Evaluate();
    Notify(played_);
}

void PlayableDirector::Pause()
{
    if (!playing_)
    {
        // Pausing a stopped director readies it at its time, paused.
        playing_ = true;
    }
    paused_ = true;
    Notify(paused_event_);
}

void PlayableDirector::Resume()
{
    if (!playing_ || !paused_)
        return;
    paused_ = false;
    Notify(played_);
}

void PlayableDirector::Stop()
{
    if (!playing_)
        return;
    playing_ = false;
    paused_ = false;
    Notify(stopped_);
}

void PlayableDirector::Evaluate()
{
    if (!asset_)
        return;
    const auto t = static_cast<float>(time_);
    // The end is excluded, so a clip is already off at its end time; the animation clips below
    // include theirs and can show their last frame.
    for (const auto& clip : asset_->activations)
        if (GameObject* object = clip.object.Get())
            object->SetActive(t >= clip.start && t < clip.end);
    for (const auto& clip : asset_->animations)
        if (clip.evaluate && t >= clip.start && t <= clip.end)
            clip.evaluate(t - clip.start);
}

void PlayableDirector::FireMarkers(double from, double to)
{
    if (!asset_)
        return;
    // Excluding from and including to lets consecutive steps share a boundary without firing its
    // marker twice.
    for (const auto& marker : asset_->markers)
        if (marker.fire && marker.time > from && marker.time <= to)
            marker.fire();
}

void PlayableDirector::Advance(double deltaTime)
{
    if (!isPlaying() || deltaTime <= 0.0)
        return;
    const double length = duration();
    const double before = time_;
    time_ += deltaTime;
    if (time_ < length)
    {
        FireMarkers(before, time_);
        Evaluate();
        return;
    }
    switch (wrapMode_)
    {
    case WrapMode::Hold:
        // Later steps under Hold start and finish at length, an empty range, so the final markers
        // do not fire again.
        FireMarkers(before, length);
        time_ = length;
        Evaluate();
        break;
    case WrapMode::Loop:
        FireMarkers(before, length);
        // At length 10, a time of 10.3 becomes 0.3. A zero length is kept from fmod, which would
        // give NaN.
        time_ = length > 0.0 ? std::fmod(time_, length) : 0.0;
        // The range excludes its start, so the new lap begins at -1 to include a marker at 0.
        FireMarkers(-1.0, time_);
        Evaluate();
        break;
    case WrapMode::None:
        FireMarkers(before, length);
        time_ = length;
        Evaluate();
        Stop();
        break;
    }
}

void PlayableDirector::OnEnable()
{
    if (playOnAwake_ && !playing_)
        Play();
}

void PlayableDirector::Update()
{
    const Time& time = runtime().time();
    Advance(unscaled_ ? time.unscaledDeltaTime() : time.deltaTime());
}

} // namespace Engine
