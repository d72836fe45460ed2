#pragma once

#include "platform/json/Serializer.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Kestrix::Util
{

// What parsing one file's text came to.
enum class ParseOutcome
{
    Parsed,
    Nothing, // an empty text or null: no record, no error
    Failed,
};

// The file service of the save records. The typed operations stand on a few type-free steps
// that an implementation (or a test fake) provides: the read protocol with its backup fallback
// and the write protocol through a temporary file.
class IFileIO
{
public:
    using Parser = std::function<ParseOutcome(std::string_view text, std::string& error)>;

    virtual ~IFileIO() = default;

    // The record read by LoadFromJson when the file exists (which may be nothing); otherwise a
    // new record, written to the path first.
    template <class T>
    std::optional<T> LoadOrCreateFromJson(const std::string& jsonFilePath);
    // The record in the file (or its backup), or nothing.
    template <class T>
    std::optional<T> LoadFromJson(const std::string& jsonFilePath);
    // Writes the record in its save form with the write protocol and answers the same record.
    template <class T>
    const T& SaveDataToFile(const T& data, const std::string& filepath);

    // Writes the text into a new or truncated file, through to the disk; false on any failure.
    virtual bool TryWriteFile(const std::string& path, std::string_view contents) = 0;
    // Deletes the file; a missing file is not an error.
    virtual void Delete(const std::string& path) = 0;

    virtual bool Exists(const std::string& path) const = 0;
    // The read protocol: true when parse accepted the file or its backup. typeName goes in the logs.
    virtual bool ReadJsonWithBackup(const std::string& path, std::string_view typeName,
                                    const Parser& parse) = 0;
    // The write protocol; a null text is refused with a log.
    virtual void WriteAllTextWithBackup(const std::string& path, const std::string* contents) = 0;

    // The full name of a record type, as the logs give it.
    template <class T>
    static std::string_view FullTypeName()
    {
        return Json::RecordOf<T>.fullName;
    }
};

template <class T>
std::optional<T> IFileIO::LoadFromJson(const std::string& jsonFilePath)
{
    std::optional<T> record;
    const Parser parse = [&record](std::string_view text, std::string& error)
    {
        T value{};
        if (Json::ReadInto(text, value, error))
        {
            record = std::move(value);
            return ParseOutcome::Parsed;
        }
        return error.empty() ? ParseOutcome::Nothing : ParseOutcome::Failed;
    };
    ReadJsonWithBackup(jsonFilePath, FullTypeName<T>(), parse);
    return record;
}

namespace Detail
{
void LogCreatingDataFile(std::string_view typeName);
} // namespace Detail

template <class T>
std::optional<T> IFileIO::LoadOrCreateFromJson(const std::string& jsonFilePath)
{
    if (Exists(jsonFilePath))
        return LoadFromJson<T>(jsonFilePath);
    Detail::LogCreatingDataFile(FullTypeName<T>());
    T created{};
    SaveDataToFile(created, jsonFilePath);
    return created;
}

template <class T>
const T& IFileIO::SaveDataToFile(const T& data, const std::string& filepath)
{
    const std::string text = Json::Write(data);
    WriteAllTextWithBackup(filepath, &text);
    return data;
}

} // namespace Kestrix::Util
