/*
 * Switches sound and game time together and names the active scene, on whichever engine is current
 * at the call. Running looks it up each time and throws std::logic_error when there is none.
 */
#include "core/util/lifecycle/GameUtils.h"

#include "platform/engine/Audio.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

#include <stdexcept>

namespace Kestrix::Util
{

namespace
{

Engine::Runtime& Running()
{
    Engine::Runtime* runtime = Engine::Runtime::Current();
    if (runtime == nullptr)
        throw std::logic_error("GameUtils needs a running engine");
    return *runtime;
}

} // namespace

void GameUtils::PauseGame()
{
    Engine::Runtime& runtime = Running();
    runtime.audio().SetPaused(true);
    runtime.time().SetTimeScale(0.0f);
}

// Nothing is remembered from PauseGame: the time scale becomes 1 even if it was, say, 0.5 before
// the pause.
void GameUtils::ResumeGame()
{
    Engine::Runtime& runtime = Running();
    runtime.audio().SetPaused(false);
    runtime.time().SetTimeScale(1.0f);
}

std::string GameUtils::GetActiveSceneName()
{
    return Running().scenes().activeScene().name();
}

} // namespace Kestrix::Util
