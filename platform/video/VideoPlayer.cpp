/*
 * Drives playback as a state machine over four flags, with no decoding. Prepare and Play record
 * what is wanted, and Advance, which Update calls with the frame's delta time, finishes a
 * preparation or moves the clock. Events are raised after the flags are set, so listeners may call
 * back into the player.
 */
#include "platform/video/VideoPlayer.h"

#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

#include <cmath>
#include <filesystem>
#include <system_error>

namespace Engine
{

void VideoPlayer::SetUrl(std::string url)
{
    url_ = std::move(url);
    prepared_ = preparing_ = playing_ = playWhenPrepared_ = false;
    time_ = 0.0;
}

// Hands a listener's exception to the runtime, so it does not cut short the step that raised the
// event.
void VideoPlayer::Notify(Event<VideoPlayer&>& event)
{
    try
    {
        event.Invoke(*this);
    }
    catch (...)
    {
        runtime().ReportException(std::current_exception());
    }
}

bool VideoPlayer::Readable(std::string& error) const
{
    if (url_.empty())
    {
        error = "VideoPlayer: no URL to play";
        return false;
    }
    constexpr std::string_view fileScheme = "file://";
    const bool web = url_.starts_with("http://") || url_.starts_with("https://");
    if (web)
        return true;
    const std::filesystem::path path = url_.starts_with(fileScheme) ? url_.substr(fileScheme.size()) : url_;
    std::error_code failure;
    // The error_code overload returns false instead of throwing, so a path that cannot be queried
    // also ends in the error message.
    if (!std::filesystem::is_regular_file(path, failure))
    {
        error = "VideoPlayer: cannot read file " + path.string();
        return false;
    }
    return true;
}

void VideoPlayer::Prepare()
{
    if (prepared_ || preparing_)
        return;
    preparing_ = true;
}

void VideoPlayer::Play()
{
    if (!prepared_)
    {
        playWhenPrepared_ = true;
        Prepare();
        return;
    }
    if (!playing_)
    {
        playing_ = true;
        Notify(started_);
    }
}

void VideoPlayer::Pause()
{
    playing_ = false;
    playWhenPrepared_ = false;
}

void VideoPlayer::Stop()
{
    playing_ = false;
    playWhenPrepared_ = false;
    prepared_ = preparing_ = false;
    time_ = 0.0;
}

void VideoPlayer::Advance(double deltaTime)
{
    if (preparing_)
    {
        // Cleared before any event, so an error listener that calls Play queues a fresh attempt
        // for the next step.
        preparing_ = false;
        std::string error;
        if (!Readable(error))
        {
            playWhenPrepared_ = false;
            try
            {
                errorReceived_.Invoke(*this, error);
            }
            catch (...)
            {
                runtime().ReportException(std::current_exception());
            }
            return;
        }
        prepared_ = true;
        Notify(prepareCompleted_);
        // Read after the listeners ran: one that calls Pause or Stop cancels the pending start.
        if (playWhenPrepared_)
        {
            playWhenPrepared_ = false;
            Play();
        }
        return;
    }
    if (!playing_ || deltaTime <= 0.0)
        return;
    time_ += deltaTime;
    if (time_ < length_)
        return;
    if (looping_ && length_ > 0.0)
    {
        // Keeps the overshoot: at length 2, a time of 2.25 becomes 0.25. A step spanning several
        // lengths still raises one event.
        time_ = std::fmod(time_, length_);
    }
    else
    {
        // A zero length ends here even when looping, since fmod by zero gives NaN.
        time_ = length_;
        playing_ = false;
    }
    Notify(loopPointReached_);
}

void VideoPlayer::OnEnable()
{
    if (playOnAwake_ && !url_.empty())
        Play();
}

void VideoPlayer::Update()
{
    Advance(runtime().time().deltaTime());
}

} // namespace Engine
