#pragma once

#include "platform/async/Task.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Services
{

// Why an object could not be had: it is not there, or the transfer or the file failed.
class CloudStorageError : public std::runtime_error
{
public:
    enum class Kind
    {
        NotFound,
        Failed,
    };

    CloudStorageError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// The hosted cloud file storage, read only. A bucket is named "scheme://host"; an object by its
// path in the bucket, as a URL has it (percent-encoded, from its leading "/"). Failures fault the
// task with CloudStorageError.
class ICloudStorage
{
public:
    virtual ~ICloudStorage() = default;

    // The whole object.
    [[nodiscard]] virtual Async::Task<std::vector<std::uint8_t>> GetBytes(std::string bucket, std::string path) = 0;
    // Writes the whole object to the file, whose folder must exist; the file appears complete or
    // not at all.
    [[nodiscard]] virtual Async::Task<void> GetFile(std::string bucket, std::string path,
                                                    std::filesystem::path localFile) = 0;
};

} // namespace Services
