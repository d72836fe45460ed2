#pragma once

namespace Kestrix::Testing
{

// Whether nobody can press the start screen's buttons in this run (a headless run), so the
// runner must.
struct AutoplayOption
{
    bool chooseStartingWorld = false;
};

} // namespace Kestrix::Testing
