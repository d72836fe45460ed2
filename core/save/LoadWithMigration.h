#pragma once

#include "core/save/IFileIO.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Kestrix::SaveData
{

// What the load with migration answers when neither folder holds a readable record.
enum class WhenNoRecord
{
    Create,  // a new record, written into the save folder
    Nothing, // nothing
};

// Reads fileName from the save folder; failing that from the folder older builds saved into,
// moving a record found there into the save folder; failing that creates one (or answers
// nothing). The older folder is never written.
template <class T>
std::optional<T> LoadWithMigration(Util::IFileIO& files, const std::string& saveFolder,
                                   const std::string& oldFolder, const std::string& fileName,
                                   WhenNoRecord whenNone)
{
    const std::string path = (std::filesystem::path(saveFolder) / fileName).string();
    if (auto record = files.LoadFromJson<T>(path))
        return record;
    if (auto old = files.LoadFromJson<T>((std::filesystem::path(oldFolder) / fileName).string()))
    {
        files.SaveDataToFile(*old, path);
        return old;
    }
    if (whenNone == WhenNoRecord::Nothing)
        return std::nullopt;
    std::optional<T> created(std::in_place);
    files.SaveDataToFile(*created, path);
    return created;
}

} // namespace Kestrix::SaveData
