#pragma once

namespace Async
{

// Something that completes over frames (a scene load, a bundle load, an asset load): routines and
// tasks can co_await a std::shared_ptr to one, and go on once it is done.
class Operation
{
public:
    Operation() = default;
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;
    virtual ~Operation() = default;

    bool isDone() const { return done_; }
    // 0 to 1; 1 once done.
    float progress() const { return progress_; }

protected:
    void SetProgress(float progress) { progress_ = progress; }
    // False when it was done already.
    bool MarkDone()
    {
        if (done_)
            return false;
        done_ = true;
        progress_ = 1.0f;
        return true;
    }

private:
    bool done_ = false;
    float progress_ = 0.0f;
};

} // namespace Async
