#pragma once

#include "core/storage/ICloudStore.h"
#include "monetisation/promo/BasePromoProvider.h"
#include "platform/async/TaskCompletionSource.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kestrix::Util::Promo::Tests
{

// A cloud store over a table of objects, answering at once; anything else faults. GetFile writes
// the object to the file asked for.
class TableCloudStore final : public Storage::ICloudStore
{
public:
    using Bytes = std::vector<std::uint8_t>;

    void Publish(const std::string& url, std::string_view text) { objects[url] = Bytes(text.begin(), text.end()); }

    Async::Task<Bytes> GetBytes(std::string contentUrl) override
    {
        asked.push_back(contentUrl);
        return Answer(contentUrl);
    }
    Async::Task<Bytes> GetBytesWithCaching(std::string url, std::string) override { return GetBytes(url); }
    Async::Task<bool> GetFile(std::string contentUrl, std::string localFile) override
    {
        files.push_back({contentUrl, localFile});
        const Bytes bytes = co_await Answer(contentUrl);
        std::ofstream(localFile, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                        static_cast<std::streamsize>(bytes.size()));
        co_return true;
    }

    std::map<std::string, Bytes> objects;
    std::vector<std::string> asked;
    std::vector<std::pair<std::string, std::string>> files;

private:
    Async::Task<Bytes> Answer(const std::string& url)
    {
        const auto found = objects.find(url);
        if (found == objects.end())
            throw std::runtime_error("Object does not exist at location " + url);
        co_return found->second;
    }
};

// A provider that is ready when the test says, with the document the test parses into it; its
// video downloads answer what the test published, or fault.
class FakePromoProvider final : public BasePromoProvider
{
public:
    void Initialize() override {}
    Engine::Sink<> OnConfigUpdated() override { return configUpdated; }
    bool IsReady() const override { return ready; }
    Engine::DateTime LastUpdated() const override { return Engine::DateTime::MinValue(); }
    Async::Task<bool> DownloadAndCachePromoVideo(std::string contentUrl, std::string localFile) override
    {
        return store.GetFile(std::move(contentUrl), std::move(localFile));
    }
    Async::Task<std::vector<std::uint8_t>> DownloadBytes(std::string contentUrl) override
    {
        return store.GetBytes(std::move(contentUrl));
    }

    bool ready = false;
    TableCloudStore store;
    Engine::Event<> configUpdated;
};

} // namespace Kestrix::Util::Promo::Tests
