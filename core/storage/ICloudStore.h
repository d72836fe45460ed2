#pragma once

#include "platform/async/Task.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Kestrix::Storage
{

// The read-only door to the game's data files in the hosted cloud storage. A storage URL's scheme
// and host name the bucket ("gs://bucket/feed/en/Feed-dev.json"). Every failure (a bad URL, a
// missing object, a failed transfer, a file error) faults the task; callers decide what to do.
class ICloudStore
{
public:
    virtual ~ICloudStore() = default;

    // The whole object.
    [[nodiscard]] virtual Async::Task<std::vector<std::uint8_t>> GetBytes(std::string contentUrl) = 0;
    // The cached copy in the caller's cache folder (made when missing) when there is one, without
    // asking the network; otherwise the object, downloaded and kept there. Cached files are trusted
    // as they are and never expire.
    [[nodiscard]] virtual Async::Task<std::vector<std::uint8_t>> GetBytesWithCaching(std::string url,
                                                                                   std::string cachePath) = 0;
    // True once the object has been written to the local file; never false: a failure faults.
    [[nodiscard]] virtual Async::Task<bool> GetFile(std::string contentUrl, std::string localFile) = 0;
};

} // namespace Kestrix::Storage
