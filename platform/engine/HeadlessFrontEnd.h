#pragma once

#include <cstdint>

namespace Engine
{

class Runtime;

// Drives a runtime without a window: frames with a fixed step as fast as possible, or paced in
// real time at the application's target frame rate (60 when unset), until the app asks to quit
// or the frame limit is reached. It then raises the quit events.
class HeadlessFrontEnd
{
public:
    struct Options
    {
        double step = 1.0 / 60.0;
        bool paced = false;
        // 0: no limit.
        std::int64_t maxFrames = 0;
    };

    explicit HeadlessFrontEnd(Runtime& runtime) : runtime_(runtime) {}

    // The number of frames run.
    std::int64_t Run(const Options& options);

private:
    Runtime& runtime_;
};

} // namespace Engine
