#pragma once

#include "platform/runtime/DateTime.h"

#include <filesystem>

namespace Zoravel::App
{

// The timeline of headless runs that step frames faster than real time. Such a run's wall clock
// runs ahead of the real one, so the next run on the same data folder must not start before the
// last one ended: the game would see the clock set back (no offline bundles, expiries undone).
// The end of each run is kept in a small file beside the save folders, and kept a little ahead
// of the clock while the run goes on, so that a run that is killed leaves it too.
class SimulatedClock
{
public:
    explicit SimulatedClock(std::filesystem::path file) : file_(std::move(file)) {}

    // The later of now and the end of the last run; now when the file is missing or unreadable.
    Engine::DateTime Start(Engine::DateTime now) const;
    // Best effort: a run whose end is not kept only starts the next one at the real now.
    void Save(Engine::DateTime end) const;

private:
    std::filesystem::path file_;
};

} // namespace Zoravel::App
