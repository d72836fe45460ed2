#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"

#include <memory>
#include <string>

namespace Engine
{

class RenderTexture;

// Plays a video from a URL (a local file path or file:// URL, or a web address) into a render
// texture, in game time. Preparing takes a frame and fails for a local file that does not exist.
// The engine decodes no video: the clip's length is a setting (10 s unless a front end or test
// sets it), and the picture is left to a front end that can decode.
class VideoPlayer final : public Behaviour
{
public:
    const std::string& url() const { return url_; }
    // A new URL unprepares the player.
    void SetUrl(std::string url);
    bool isLooping() const { return looping_; }
    void SetIsLooping(bool value) { looping_ = value; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
    const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { target_ = std::move(texture); }
    double length() const { return length_; }
    void SetLength(double seconds) { length_ = seconds < 0.0 ? 0.0 : seconds; }

    void Prepare();
    bool isPrepared() const { return prepared_; }
    // Prepares first when needed, then plays.
    void Play();
    void Pause();
    void Stop();
    bool isPlaying() const { return playing_; }
    double time() const { return time_; }
    void SetTime(double seconds) { time_ = seconds; }

    Sink<VideoPlayer&> prepareCompleted() { return prepareCompleted_; }
    Sink<VideoPlayer&> started() { return started_; }
    Sink<VideoPlayer&> loopPointReached() { return loopPointReached_; }
    Sink<VideoPlayer&, const std::string&> errorReceived() { return errorReceived_; }

    // One step: finishes a preparation, or plays on.
    void Advance(double deltaTime);

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool Readable(std::string& error) const;
    void Notify(Event<VideoPlayer&>& event);

    std::string url_;
    bool looping_ = false;
    bool playOnAwake_ = true;
    std::shared_ptr<RenderTexture> target_;
    double length_ = 10.0;
    bool preparing_ = false;
    bool prepared_ = false;
    bool playWhenPrepared_ = false;
    bool playing_ = false;
    double time_ = 0.0;
    Event<VideoPlayer&> prepareCompleted_;
    Event<VideoPlayer&> started_;
    Event<VideoPlayer&> loopPointReached_;
    Event<VideoPlayer&, const std::string&> errorReceived_;
};

} // namespace Engine
