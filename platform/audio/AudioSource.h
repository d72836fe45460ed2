#pragma once

#include "platform/engine/Behaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{

class AudioClip;
class AudioMixer;

// Plays a clip (looping or not) and any number of one-shots over it, in real time, pitched. It
// holds while the listener is paused. No sound device is needed: it keeps the state, and the
// runtime's Audio reports what starts.
class AudioSource final : public Behaviour
{
public:
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    bool loop() const { return loop_; }
    void SetLoop(bool value) { loop_ = value; }
    float pitch() const { return pitch_; }
    void SetPitch(float pitch) { pitch_ = pitch; }
    float volume() const { return volume_; }
    void SetVolume(float volume) { volume_ = volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume; }
    bool mute() const { return mute_; }
    void SetMute(bool value) { mute_ = value; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
    // The mixer (and its group) the source plays through.
    const std::shared_ptr<AudioMixer>& outputAudioMixer() const { return mixer_; }
    void SetOutputAudioMixer(std::shared_ptr<AudioMixer> mixer, std::string group = "Master");
    const std::string& outputAudioMixerGroup() const { return group_; }

    // The clip from its start (again, if it was playing).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    // The clip or a one-shot is sounding (paused counts as not).
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }

    // One step of playback; the frame runs it with the real delta.
    void Advance(float deltaTime);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Started(const AudioClip& clip);

    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float pitch_ = 1.0f;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool playOnAwake_ = false;
    std::shared_ptr<AudioMixer> mixer_;
    std::string group_;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    // Seconds left of each one-shot.
    std::vector<float> oneShots_;
};

} // namespace Engine
