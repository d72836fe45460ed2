#pragma once

#include "core/save/record/SaveManager.h"
#include "platform/engine/Application.h"

namespace Kestrix::SaveData::Record
{

// The record save manager bound in this build: its load also looks in the engine's
// persistent-data folder, where older builds saved, and moves a record found there into the save
// folder, so it never loads nothing; its deletes remove the file from both folders.
template <SavedRecord T>
class AndroidSaveManager final : public SaveManager<T>
{
public:
    using Inject = Di::Deps<Util::IExceptionHandler&, Util::IFileIO&, std::vector<IDataFix<T>*>,
                            Util::ErrorEvents&, Engine::Application&>;

    AndroidSaveManager(Util::IExceptionHandler& exceptionHandler, Util::IFileIO& fileIO,
                       std::vector<IDataFix<T>*> dataFixes, Util::ErrorEvents& errorEvents,
                       Engine::Application& application)
        : SaveManager<T>(exceptionHandler, fileIO, std::move(dataFixes), errorEvents, application,
                         application.persistentDataPath().string())
    {
    }
};

} // namespace Kestrix::SaveData::Record
