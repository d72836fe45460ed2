#pragma once

#include "core/storage/ICloudStore.h"
#include "platform/di/Deps.h"

namespace Services
{
class ICloudStorage;
}

namespace Kestrix::Storage
{

// The cloud file store over the hosted cloud storage: a URL's scheme and host pick the bucket,
// its path the object. It keeps nothing between calls. Cached copies are written whole, through
// a temporary file, so a download cut short is never taken for a cached file.
class HostedCloudStore final : public ICloudStore
{
public:
    using Interfaces = Di::Implements<ICloudStore>;
    using Inject = Di::Deps<::Services::ICloudStorage&>;

    explicit HostedCloudStore(::Services::ICloudStorage& storage) : storage_(storage) {}

    Async::Task<std::vector<std::uint8_t>> GetBytes(std::string contentUrl) override;
    Async::Task<std::vector<std::uint8_t>> GetBytesWithCaching(std::string url, std::string cachePath) override;
    Async::Task<bool> GetFile(std::string contentUrl, std::string localFile) override;

private:
    ::Services::ICloudStorage& storage_;
};

} // namespace Kestrix::Storage
