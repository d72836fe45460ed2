#pragma once

#include "core/save/PlayerData.h"

#include <optional>
#include <string>

namespace Kestrix::Util
{
class IFileIO;
}

namespace Zoravel::SaveData::PlayerSettingsFix
{

// How the global fixes read world files: the global record is fixed before any world is loaded.
struct Utils
{
    // The folder joined with the world's file name: "data.json" for 0, else "data" + id + ".json".
    static std::string GetDataFilePath(const std::string& folder, int worldIndex);
    // The world's record from the save folder, else from the engine's persistent-data folder (and
    // then moved into the save folder), else nothing. The record is neither fixed nor kept.
    static std::optional<Kestrix::SaveData::PlayerData> LoadPlayerData(Kestrix::Util::IFileIO& fileIO,
                                                                       int worldIndex);
    // The world's record from the save folder only (the read protocol with its backup), or nothing.
    static std::optional<Kestrix::SaveData::PlayerData> ReadPlayerData(Kestrix::Util::IFileIO& fileIO,
                                                                       int worldIndex);
};

} // namespace Zoravel::SaveData::PlayerSettingsFix
