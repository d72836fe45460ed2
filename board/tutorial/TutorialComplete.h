#pragma once

namespace Zoravel::Tutorial
{

// Fired once the first-run tutorial is finished or skipped; a project-wide signal.
struct TutorialComplete
{
};

} // namespace Zoravel::Tutorial
