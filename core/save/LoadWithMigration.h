#pragma once

#include "core/save/IFileIO.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Kestrix::SaveData
{

// What the load with migration answers when neither folder holds a readable record.
enum class WhenNoRecord
{
    Create,  // a new record, written into the save folder
    Nothing, // nothing
};

// What the load with migration came to.
template <class T>
struct Migrated
{
    std::optional<T> record;
    // The unreadable files of the save folder that were moved aside, by their new paths.
    std::vector<std::string> setAside;
    // False when an unreadable file could not be moved aside: a write of the record would bury
    // it, so the record must not be written under this name.
    bool writable = true;
    // The record was brought over from the older folder or made new, and is not in the save
    // folder yet: the caller writes it there (once, after its fixes).
    bool unwritten = false;
};

// Reads fileName from the save folder; failing that from the folder older builds saved into, the
// record found there to be written into the save folder; failing that creates one (or answers
// nothing). Whatever under the name in the save folder could not be read is moved aside first,
// so no write ever replaces it. The older folder is never written.
template <class T>
Migrated<T> LoadWithMigration(Util::IFileIO& files, const std::string& saveFolder,
                              const std::string& oldFolder, const std::string& fileName,
                              WhenNoRecord whenNone)
{
    Migrated<T> result;
    const std::string path = (std::filesystem::path(saveFolder) / fileName).string();
    Util::LoadedRecord<T> found = files.ReadRecord<T>(path);
    for (const std::string& unreadable : found.report.unreadable)
    {
        try
        {
            result.setAside.push_back(files.SetAside(unreadable));
        }
        catch (const std::exception&)
        {
            result.writable = false;
        }
    }
    if (found.record)
    {
        result.record = std::move(found.record);
        return result;
    }
    if (auto old = files.LoadFromJson<T>((std::filesystem::path(oldFolder) / fileName).string()))
    {
        result.record = std::move(old);
        result.unwritten = true;
        return result;
    }
    if (whenNone == WhenNoRecord::Nothing)
        return result;
    result.record.emplace();
    result.unwritten = true;
    return result;
}

} // namespace Kestrix::SaveData
