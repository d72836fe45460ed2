/*
 * Keeps the playback state of one clip and the one-shots over it by counting time. Play and
 * PlayOneShot set that state and announce the start through Started. Update then feeds the
 * unscaled frame delta to Advance, which moves the clip on and runs the one-shots down; isPlaying
 * reads the result.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

void AudioSource::SetOutputAudioMixer(std::shared_ptr<AudioMixer> mixer, std::string group)
{
    mixer_ = std::move(mixer);
    group_ = mixer_ ? std::move(group) : std::string();
}

void AudioSource::Started(const AudioClip& clip)
{
    try
    {
        runtime().audio().soundStarted_.Invoke(*this, clip);
    }
    catch (...)
    {
        // A listener that throws is reported here, so Play and PlayOneShot still return normally
        // with their state set.
        runtime().ReportException(std::current_exception());
    }
}

void AudioSource::Play()
{
    if (!clip_)
        return;
    playing_ = true;
    paused_ = false;
    time_ = 0.0f;
    Started(*clip_);
}

void AudioSource::Stop()
{
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    oneShots_.clear();
}

void AudioSource::Pause()
{
    if (playing_)
        paused_ = true;
}

void AudioSource::UnPause()
{
    paused_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float)
{
    if (!clip)
        return;
    oneShots_.push_back(clip->length());
    Started(*clip);
}

bool AudioSource::isPlaying() const
{
    return (playing_ && !paused_) || !oneShots_.empty();
}

void AudioSource::Advance(float deltaTime)
{
    if (deltaTime <= 0.0f || runtime().audio().paused())
        return;
    const float played = deltaTime * std::abs(pitch_);
    for (float& left : oneShots_)
        left -= played;
    std::erase_if(oneShots_, [](float left) { return left <= 0.0f; });
    // Checked after the one-shots have run down, so Pause holds the clip but not them.
    if (!playing_ || paused_ || !clip_)
        return;
    time_ += played;
    const float length = clip_->length();
    if (time_ < length)
        return;
    if (loop_ && length > 0.0f)
    {
        // The overshoot is kept: at 1.2 in a clip of 1.0 the next round starts at 0.2.
        time_ = std::fmod(time_, length);
    }
    else
    {
        // The clip has played out; one-shots over it go on.
        playing_ = false;
        time_ = 0.0f;
    }
}

void AudioSource::OnEnable()
{
    if (playOnAwake_)
        Play();
}

void AudioSource::Update()
{
    Advance(runtime().time().unscaledDeltaTime());
}

} // namespace Engine
