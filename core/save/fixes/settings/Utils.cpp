/*
 * Reads a world's saved record for the settings fixes. Both readers build on the save folder and
 * the world number, pass what they find through KeepInRange and return an empty optional when
 * there is no record. LoadPlayerData also migrates and may write to disk, while ReadPlayerData
 * looks at one path only.
 */
#include "core/save/fixes/settings/Utils.h"

#include "core/save/IFileIO.h"
#include "core/save/LoadWithMigration.h"
#include "core/save/RecordRanges.h"
#include "core/save/SaveManager.h"
#include "core/save/SavePath.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"

#include <filesystem>
#include <stdexcept>

namespace Zoravel::SaveData::PlayerSettingsFix
{

std::string Utils::GetDataFilePath(const std::string& folder, int worldIndex)
{
    return (std::filesystem::path(folder) / Kestrix::SaveData::SaveManager::GetDataFileName(worldIndex))
        .string();
}

std::optional<Kestrix::SaveData::PlayerData> Utils::LoadPlayerData(Kestrix::Util::IFileIO& fileIO,
                                                                   int worldIndex)
{
    // The persistent-data folder comes from the running engine, so a call before the runtime
    // exists throws instead of returning nothing.
    const Engine::Runtime* runtime = Engine::Runtime::Current();
    if (runtime == nullptr)
        throw std::logic_error("world records are read before the engine runs");
    auto loaded = Kestrix::SaveData::LoadWithMigration<Kestrix::SaveData::PlayerData>(
        fileIO, Kestrix::SaveData::SavePath::Get(), runtime->application().persistentDataPath().string(),
        Kestrix::SaveData::SaveManager::GetDataFileName(worldIndex),
        Kestrix::SaveData::WhenNoRecord::Nothing);
    // A record of an older build is brought into the save folder; one that cannot be is brought
    // over by the world's own load later.
    if (loaded.record && loaded.unwritten && loaded.writable)
    {
        // A failed write is logged and swallowed, so the caller still gets the record.
        try
        {
            fileIO.SaveDataToFile(*loaded.record, GetDataFilePath(Kestrix::SaveData::SavePath::Get(), worldIndex));
        }
        catch (...)
        {
            Engine::Debug::LogException(std::current_exception());
        }
    }
    // Runs after the write, so the file receives the record as loaded and only the returned one is
    // adjusted.
    if (loaded.record)
        Kestrix::SaveData::KeepInRange(*loaded.record);
    // The move is spelled out because a member of a local is not moved implicitly on return.
    return std::move(loaded.record);
}

std::optional<Kestrix::SaveData::PlayerData> Utils::ReadPlayerData(Kestrix::Util::IFileIO& fileIO,
                                                                   int worldIndex)
{
    auto record = fileIO.LoadFromJson<Kestrix::SaveData::PlayerData>(
        GetDataFilePath(Kestrix::SaveData::SavePath::Get(), worldIndex));
    if (record)
        Kestrix::SaveData::KeepInRange(*record);
    return record;
}

} // namespace Zoravel::SaveData::PlayerSettingsFix
