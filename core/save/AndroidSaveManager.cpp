/*
 * Passes its arguments on to SaveManager and adds the application's persistent-data path as text,
 * which is the older folder the load also looks in. The body is empty: loading, saving and
 * deleting all run in the base class.
 */
#include "core/save/AndroidSaveManager.h"

#include "platform/engine/Application.h"

namespace Kestrix::SaveData
{

AndroidSaveManager::AndroidSaveManager(Util::IExceptionHandler& exceptionHandler, Util::IFileIO& fileIO,
                                       std::vector<IPlayerDataFix*> playerDataFixes,
                                       Util::ErrorEvents& errorEvents,
                                       std::vector<IPlayerSettingsFix*> playerSettingsFixes,
                                       Engine::SceneManager& scenes, Engine::Application& application)
    : SaveManager(exceptionHandler, fileIO, std::move(playerDataFixes), errorEvents,
                  std::move(playerSettingsFixes), scenes, application,
                  application.persistentDataPath().string())
{
}

} // namespace Kestrix::SaveData
