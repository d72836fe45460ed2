#pragma once

#include "platform/services/cloudstorage/ICloudStorage.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Net
{
class IHttpClient;
}

namespace Services
{

// The cloud storage of a local run. The bucket "gs://tarnwick" is the folder "tarnwick" under
// the storage folder, or, with a web base URL, ".../tarnwick" below that URL (a 404 is a missing
// object). An object's path never leaves its bucket: a path with an empty, "." or ".." segment,
// a backslash or a NUL (percent-encoded or not) names nothing, and neither does a bucket host
// that is not a plain name. Tests can make objects missing or failing, and make every answer
// wait some frames.
class LocalCloudStorage final : public ICloudStorage
{
public:
    // folder: where the buckets' folders are (used when baseUrl is empty).
    LocalCloudStorage(std::filesystem::path folder, Net::IHttpClient& http, std::string baseUrl = {});

    Async::Task<std::vector<std::uint8_t>> GetBytes(std::string bucket, std::string path) override;
    Async::Task<void> GetFile(std::string bucket, std::string path, std::filesystem::path localFile) override;

    // object: the bucket and the path, as in "gs://tarnwick/feed/en/Feed.json".
    void InjectMissing(std::string object) { missing_.insert(std::move(object)); }
    void InjectFailure(std::string object) { failing_.insert(std::move(object)); }
    void SetLatencyFrames(int frames) { latencyFrames_ = frames; }
    int requestCount() const { return requests_; }

    // The bucket's host and the decoded segments of the path, or nothing when they name nothing
    // inside a bucket.
    struct Location
    {
        std::string host;
        std::vector<std::string> segments;
    };
    static std::optional<Location> Resolve(std::string_view bucket, std::string_view path);

private:
    Async::Task<std::vector<std::uint8_t>> Read(std::string bucket, std::string path);

    std::filesystem::path folder_;
    Net::IHttpClient& http_;
    std::string baseUrl_;
    std::set<std::string, std::less<>> missing_;
    std::set<std::string, std::less<>> failing_;
    int latencyFrames_ = 0;
    int requests_ = 0;
};

} // namespace Services
