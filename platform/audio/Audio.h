#pragma once

namespace Engine
{

// The runtime's global audio state: the listener's pause (every source holds while it is set,
// as when the app goes to the background) and master volume.
class Audio
{
public:
    bool paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }
    float volume() const { return volume_; }
    void SetVolume(float volume) { volume_ = volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume; }

private:
    bool paused_ = false;
    float volume_ = 1.0f;
};

} // namespace Engine
