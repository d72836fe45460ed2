#pragma once

#include "core/save/record/SaveManager.h"
#include "platform/engine/Application.h"

namespace Kestrix::SaveData::Kestrix
{

// The record save manager bound in this build: its load also looks in the engine's
// persistent-data folder, where older builds saved, and moves a record found there into the save
// folder, so it never loads nothing; its deletes remove the file from both folders.
template <SavedRecord T>
class AndroidSaveManager final : public SaveManager<T>
{
public:
    using Inject = Di::Deps<::Kestrix::Util::IExceptionHandler&, ::Kestrix::Util::IFileIO&,
                            std::vector<IDataFix<T>*>, ::Kestrix::Util::ErrorEvents&, Engine::Application&>;

    AndroidSaveManager(::Kestrix::Util::IExceptionHandler& exceptionHandler, ::Kestrix::Util::IFileIO& fileIO,
                       std::vector<IDataFix<T>*> dataFixes, ::Kestrix::Util::ErrorEvents& errorEvents,
                       Engine::Application& application)
        : SaveManager<T>(exceptionHandler, fileIO, std::move(dataFixes), errorEvents,
                         application.persistentDataPath().string())
    {
    }
};

} // namespace Kestrix::SaveData::Kestrix
