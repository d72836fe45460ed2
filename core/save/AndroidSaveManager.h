#pragma once

#include "core/save/SaveManager.h"

namespace Engine
{
class Application;
}

namespace Kestrix::SaveData
{

// The player save manager bound in this build. Its load also looks in the engine's
// persistent-data folder, where older builds saved, and moves a record found there into the save
// folder; when neither folder holds a readable file it creates a record, so it never loads
// nothing. Its deletes remove the name from both folders. Nothing is ever written into the older
// folder.
class AndroidSaveManager final : public SaveManager
{
public:
    using Inject =
        Di::Deps<Util::IExceptionHandler&, Util::IFileIO&, std::vector<IPlayerDataFix*>, Util::ErrorEvents&,
                 std::vector<IPlayerSettingsFix*>, Engine::SceneManager&, Engine::Application&>;

    AndroidSaveManager(Util::IExceptionHandler& exceptionHandler, Util::IFileIO& fileIO,
                       std::vector<IPlayerDataFix*> playerDataFixes, Util::ErrorEvents& errorEvents,
                       std::vector<IPlayerSettingsFix*> playerSettingsFixes, Engine::SceneManager& scenes,
                       Engine::Application& application);
};

} // namespace Kestrix::SaveData
