#pragma once

#include <string>

namespace Kestrix::Util
{

// Game-wide switches on the running engine.
struct GameUtils
{
    // Pauses all sound and stops game time.
    static void PauseGame();
    static void ResumeGame();
    static std::string GetActiveSceneName();
};

} // namespace Kestrix::Util
