/*
 * Judges a downloaded bundle by a dry run: each file name is matched to an entry of the save map,
 * and the entry's key decides which record its text must read as. Nothing is written or kept, and
 * the first failure ends the check with its reason.
 */
#include "services/cloudsave/RestoreCheck.h"

#include "core/save/PlayerData.h"
#include "core/save/PlayerSettings.h"
#include "platform/json/Serializer.h"

#include <filesystem>

namespace Kestrix::CloudSave
{

namespace
{

// The achievement record is not part of this build yet, so its file is held to the form every
// saved record has: one object naming that record's type.
constexpr std::string_view AchievementType = "Kestrix.SaveData.AchievementState";

// Reads into a throwaway record, so the live data stays untouched. A failed read may leave no
// message, and the fallback then supplies one, because an empty reason would tell the caller
// nothing.
template <class Record>
std::optional<std::string> RecordRefusal(std::string_view text)
{
    Record record{};
    std::string error;
    if (Json::ReadInto(text, record, error))
        return std::nullopt;
    return error.empty() ? std::string("holds no record") : error;
}

std::optional<std::string> AchievementRefusal(std::string_view text)
{
    Json::Document document;
    std::string error;
    if (!document.Parse(text, error))
        return error;
    const Json::Reader reader(document);
    if (reader.KindOf(0) != Json::Reader::Kind::Object)
        return std::string("holds no record");
    const std::string_view type = reader.TypeOf(0);
    // A type name may be followed by a comma and more text, so only the part before the comma is
    // compared. Without a comma, find gives npos and substr keeps the whole name.
    if (type.substr(0, type.find(',')) != AchievementType)
        return std::string("holds another record");
    return std::nullopt;
}

} // namespace

std::optional<std::string> RestoreRefusal(const CloudSaveBundle& bundle,
                                          const std::vector<std::pair<std::string, std::string>>& saveMap)
{
    for (const auto& [fileName, text] : bundle.JsonBlobs())
    {
        const std::string* key = nullptr;
        // Only the last component of the map's path is compared, so a blob name that contains a
        // folder matches no entry.
        for (const auto& [name, path] : saveMap)
            if (std::filesystem::path(path).filename().string() == fileName)
                key = &name;
        // The name comes from the download, so at most 60 characters of it go into the message.
        if (key == nullptr)
            return "the file name '" + fileName.substr(0, 60) + "' is not a save file";
        std::optional<std::string> refusal;
        // Two keys have records of their own; the remaining keys are worlds, which share the
        // PlayerData form.
        if (*key == "Settings")
            refusal = RecordRefusal<SaveData::PlayerSettings>(text);
        else if (*key == "Achievements")
            refusal = AchievementRefusal(text);
        else
            refusal = RecordRefusal<SaveData::PlayerData>(text);
        if (refusal)
            return fileName + " " + *refusal;
    }
    return std::nullopt;
}

} // namespace Kestrix::CloudSave
