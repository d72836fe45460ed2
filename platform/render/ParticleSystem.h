#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"

#include <cstdint>
#include <vector>

namespace Engine
{

// A particle effect's state: it emits particles at its rate while it plays, each living its
// lifetime, and runs for its duration (again and again when looping). Headless it keeps counts
// and times only; the window front end draws the particles. Play, Stop and Clear reach the
// particle systems of the children too unless told otherwise.
class ParticleSystem final : public Behaviour
{
public:
    enum class StopBehavior
    {
        StopEmitting,
        StopEmittingAndClear,
    };

    float duration() const { return duration_; }
    void SetDuration(float seconds);
    bool loop() const { return loop_; }
    void SetLoop(bool value) { loop_ = value; }
    float startLifetime() const { return startLifetime_; }
    void SetStartLifetime(float seconds) { startLifetime_ = seconds; }
    Color startColor() const { return startColor_; }
    void SetStartColor(Color color) { startColor_ = color; }
    int maxParticles() const { return maxParticles_; }
    void SetMaxParticles(int count) { maxParticles_ = count; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
    bool useUnscaledTime() const { return unscaled_; }
    void SetUseUnscaledTime(bool value) { unscaled_ = value; }
    // Particles per second while emitting.
    float emissionRateOverTime() const { return rate_; }
    void SetEmissionRateOverTime(float rate) { rate_ = rate; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Runs the effect for the seconds at once (from the start with restart) and leaves it paused.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_ && ages_.empty(); }
    bool isEmitting() const { return playing_ && emitting_; }
    // Playing, or with particles still alive.
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(ages_.size()); }
    // Seconds into the current run of the duration.
    float time() const { return time_; }
    // The living particles' ages, oldest first, and the emission serial of the oldest (each
    // particle keeps its serial for life, so a front end can give it a stable path).
    const std::vector<float>& particleAges() const { return ages_; }
    std::uint64_t firstParticleSerial() const { return emitted_ - ages_.size(); }

    // One step of the effect; the frame runs it while playing.
    void Advance(float deltaTime);

protected:
    void OnEnable() override;
    void Update() override;

private:
    template <class Call>
    void ForEach(bool withChildren, Call call);

    float duration_ = 5.0f;
    bool loop_ = true;
    float startLifetime_ = 5.0f;
    Color startColor_ = Color::white();
    int maxParticles_ = 1000;
    bool playOnAwake_ = true;
    bool unscaled_ = false;
    float rate_ = 10.0f;

    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float toEmit_ = 0.0f;
    std::vector<float> ages_;
    std::uint64_t emitted_ = 0;
};

} // namespace Engine
