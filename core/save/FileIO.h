#pragma once

#include "core/save/IFileIO.h"

namespace Kestrix::Util
{

// The file service on the local file system. Writes go through path + ".tmp", flushed to the
// disk, and replace the file in one rename after the old file has become path + ".backup"
// (a hard link, or a copy where links are not possible), so that a crash at any moment leaves
// the old or the new text readable. Failures of the file system itself throw
// std::system_error or std::filesystem::filesystem_error; the size checks only log.
class FileIO final : public IFileIO
{
public:
    bool TryWriteFile(const std::string& path, std::string_view contents) override;
    void Delete(const std::string& path) override;
    bool Exists(const std::string& path) const override;
    bool ReadJsonWithBackup(const std::string& path, std::string_view typeName, const Parser& parse) override;
    void WriteAllTextWithBackup(const std::string& path, const std::string* contents) override;

private:
    // One file through the parser, with the logs of a failure; true when parsed.
    bool ReadJsonObject(const std::string& path, std::string_view typeName, const Parser& parse);
};

} // namespace Kestrix::Util
