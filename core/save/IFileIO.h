#pragma once

#include "core/save/QueuedWrite.h"
#include "platform/json/Serializer.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrix::Util
{

// What parsing one file's text came to.
enum class ParseOutcome
{
    Parsed,
    Nothing, // an empty text or null: no record, no error
    Failed,
};

// What the read protocol found under one file's name and its ".backup".
struct ReadReport
{
    enum class Source
    {
        None,   // neither gave a record
        File,   // the file itself
        Backup, // the file was missing or unusable; its backup answered
    };
    Source source = Source::None;
    // The names that hold something but gave no record: not a regular file, unreadable, empty or
    // not a record of the type. Nothing else is looked at once a record is found.
    std::vector<std::string> unreadable;

    bool Found() const { return source != Source::None; }
};

// A record read with the read protocol, with what the protocol met on the way.
template <class T>
struct LoadedRecord
{
    std::optional<T> record;
    ReadReport report;
};

// The file service of the save records. The typed operations stand on a few type-free steps
// that an implementation (or a test fake) provides: the read protocol with its backup fallback,
// the write protocol through a temporary file, and moving an unreadable file out of the way.
// Every file-system call of the save path goes through here.
//
// The save managers hand their writes over (the Queue operations) so that the disk is never
// waited for on a frame; the service may make them on a writer of its own, in the order handed
// over. Every other operation first waits for the writes of the file it touches. Without a
// writer, a write handed over is made at once.
class IFileIO
{
public:
    using Parser = std::function<ParseOutcome(std::string_view text, std::string& error)>;

    virtual ~IFileIO() = default;

    // The record read by LoadFromJson when the file or its backup is there (which may be
    // nothing); otherwise a new record, written to the path first.
    template <class T>
    std::optional<T> LoadOrCreateFromJson(const std::string& jsonFilePath);
    // The record in the file (or its backup), or nothing.
    template <class T>
    std::optional<T> LoadFromJson(const std::string& jsonFilePath);
    // LoadFromJson with what the read met: where the record came from and what was unreadable.
    template <class T>
    LoadedRecord<T> ReadRecord(const std::string& jsonFilePath);
    // Writes the record in its save form with the write protocol and answers the same record.
    template <class T>
    const T& SaveDataToFile(const T& data, const std::string& filepath);

    // SaveDataToFile handed over: the text is made here, the write may come later, after every
    // write handed over before it. A service may leave a file that holds that very text already
    // as it is.
    template <class T>
    WriteTicket QueueSaveDataToFile(const T& data, const std::string& filepath);
    // The write protocol handed over, as above.
    virtual WriteTicket QueueWriteAllTextWithBackup(const std::string& path, std::string contents);
    // TryWriteFile handed over, in the same order as the writes; its answer goes nowhere.
    virtual void QueueTryWriteFile(const std::string& path, std::string contents);
    // Waits until every write handed over has ended.
    virtual void Flush() {}

    // Writes the text into a new or truncated file, through to the disk; false on any failure.
    // A link under the name is never followed.
    virtual bool TryWriteFile(const std::string& path, std::string_view contents) = 0;
    // Deletes the file; a missing file is not an error.
    virtual void Delete(const std::string& path) = 0;

    // Whether a regular file (not a link, folder or device) is under the name.
    virtual bool Exists(const std::string& path) const = 0;
    // Whether anything at all is under the name.
    virtual bool Occupied(const std::string& path) const = 0;
    // The size of the regular file under the name; nothing for anything else.
    virtual std::optional<std::uintmax_t> FileSize(const std::string& path) const = 0;
    // The whole text of the regular file under the name, read as the read protocol reads (no
    // link followed, no wait on a pipe, within the size of a save file); throws when it cannot.
    virtual std::string ReadAllText(const std::string& path) const = 0;
    // The read protocol: which of the file and its backup the parser accepted, if any. typeName
    // goes in the logs. Only regular files are read, and reading never blocks.
    virtual ReadReport ReadJsonWithBackup(const std::string& path, std::string_view typeName,
                                          const Parser& parse) = 0;
    // The write protocol; a null text is refused with a log.
    virtual void WriteAllTextWithBackup(const std::string& path, const std::string* contents) = 0;
    // The whole file replaced by the text at once (a temporary file renamed over it); no backup
    // is made, an existing one is left as it is.
    virtual void ReplaceFile(const std::string& path, std::string_view contents) = 0;
    // Moves the file to the other name in one step, replacing what is there; throws when it
    // cannot.
    virtual void Move(const std::string& from, const std::string& to) = 0;
    // Moves what is under the name aside as "<name>.corrupt-<UTC yyyyMMddTHHmmss>", keeping only
    // the newest few such copies of each name, and logs it as an error. Answers the new path;
    // throws when it cannot be moved.
    virtual std::string SetAside(const std::string& path) = 0;

    // The full name of a record type, as the logs give it.
    template <class T>
    static std::string_view FullTypeName()
    {
        return Json::RecordOf<T>.fullName;
    }
};

template <class T>
LoadedRecord<T> IFileIO::ReadRecord(const std::string& jsonFilePath)
{
    LoadedRecord<T> result;
    const Parser parse = [&result](std::string_view text, std::string& error)
    {
        T value{};
        if (Json::ReadInto(text, value, error))
        {
            result.record = std::move(value);
            return ParseOutcome::Parsed;
        }
        return error.empty() ? ParseOutcome::Nothing : ParseOutcome::Failed;
    };
    result.report = ReadJsonWithBackup(jsonFilePath, FullTypeName<T>(), parse);
    return result;
}

template <class T>
std::optional<T> IFileIO::LoadFromJson(const std::string& jsonFilePath)
{
    return ReadRecord<T>(jsonFilePath).record;
}

namespace Detail
{
void LogCreatingDataFile(std::string_view typeName);
} // namespace Detail

template <class T>
std::optional<T> IFileIO::LoadOrCreateFromJson(const std::string& jsonFilePath)
{
    if (Occupied(jsonFilePath) || Occupied(jsonFilePath + ".backup"))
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

template <class T>
WriteTicket IFileIO::QueueSaveDataToFile(const T& data, const std::string& filepath)
{
    return QueueWriteAllTextWithBackup(filepath, Json::Write(data));
}

} // namespace Kestrix::Util
