#pragma once

#include <string>

namespace Kestrix::Util
{

// Whole-game switches of the current runtime.
struct GameUtils
{
    // Stops all sound and game time.
    static void PauseGame();
    static void ResumeGame();
    static std::string GetActiveSceneName();
};

} // namespace Kestrix::Util
