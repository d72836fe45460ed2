#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/render/TimelineAsset.h"

#include <memory>

namespace Engine
{

// Plays a timeline in game time (or real time). Evaluate shows the timeline at the current time
// without playing. At the end it holds the last frame (and keeps playing), loops, or stops, as
// its wrap mode says. It raises played, paused and stopped notices.
class PlayableDirector final : public Behaviour
{
public:
    enum class State
    {
        Paused,
        Playing,
    };

    enum class WrapMode
    {
        Hold,
        Loop,
        None,
    };

    const std::shared_ptr<TimelineAsset>& playableAsset() const { return asset_; }
    void SetPlayableAsset(std::shared_ptr<TimelineAsset> asset) { asset_ = std::move(asset); }
    WrapMode extrapolationMode() const { return wrapMode_; }
    void SetExtrapolationMode(WrapMode mode) { wrapMode_ = mode; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
    bool useUnscaledTime() const { return unscaled_; }
    void SetUseUnscaledTime(bool value) { unscaled_ = value; }

    // The asset's duration (0 without one).
    double duration() const;
    double time() const { return time_; }
    // Moves the play head; Evaluate (or playing on) shows the frame.
    void SetTime(double seconds) { time_ = seconds; }
    // Where Play starts from a stop.
    double initialTime() const { return initialTime_; }
    void SetInitialTime(double seconds) { initialTime_ = seconds; }

    State state() const { return playing_ && !paused_ ? State::Playing : State::Paused; }
    bool isPlaying() const { return playing_ && !paused_; }

    // From the initial time after a stop, or on from a pause.
    void Play();
    void Pause();
    void Resume();
    // Ends play; the play head stays where it was.
    void Stop();
    void Evaluate();

    Sink<PlayableDirector&> played() { return played_; }
    Sink<PlayableDirector&> paused() { return paused_event_; }
    Sink<PlayableDirector&> stopped() { return stopped_; }

    // One step of play; the frame runs it.
    void Advance(double deltaTime);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void FireMarkers(double from, double to);
    void Notify(Event<PlayableDirector&>& event);

    std::shared_ptr<TimelineAsset> asset_;
    WrapMode wrapMode_ = WrapMode::Hold;
    bool playOnAwake_ = true;
    bool unscaled_ = false;
    double time_ = 0.0;
    double initialTime_ = 0.0;
    bool playing_ = false;
    bool paused_ = false;
    Event<PlayableDirector&> played_;
    Event<PlayableDirector&> paused_event_;
    Event<PlayableDirector&> stopped_;
};

} // namespace Engine
