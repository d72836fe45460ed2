#pragma once

#include "platform/engine/Event.h"

namespace Engine
{

class AudioClip;
class AudioSource;

// The runtime's global audio state: the listener's pause (every source holds while it is set,
// as when the app goes to the background) and master volume. Sources report each sound they
// start, so a front end with a sound device can play it and tests can hear what played.
class Audio
{
public:
    bool paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }
    float volume() const { return volume_; }
    void SetVolume(float volume) { volume_ = volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume; }

    Sink<const AudioSource&, const AudioClip&> soundStarted() { return soundStarted_; }

private:
    friend class AudioSource;

    bool paused_ = false;
    float volume_ = 1.0f;
    Event<const AudioSource&, const AudioClip&> soundStarted_;
};

} // namespace Engine
