/*
 * Fetches objects from cloud storage by URL, as bytes or straight into a local file, and can keep
 * the bytes in a cache folder. Each request first splits its URL with MakeReference; the caching
 * call looks for a file in the folder and, on a miss, goes through GetBytes and then WriteWhole.
 * Errors are thrown, and inside the coroutines they fault the returned task.
 */
#include "services/cloudstore/HostedCloudStore.h"

#include "core/storage/CacheFileName.h"
#include "core/storage/UrlForLog.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Uri.h"
#include "platform/services/cloudstorage/ICloudStorage.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace Kestrix::Storage
{
namespace
{

// The bucket ("scheme://host") and the object's path of a storage URL.
struct Reference
{
    std::string bucket;
    std::string path;
};

Reference MakeReference(const std::string& url)
{
    const std::optional<Engine::Uri> uri = Engine::Uri::TryCreate(url);
    if (!uri || uri->Host().empty())
        throw std::invalid_argument("Invalid storage URL: " + UrlForLog(url));
    return {uri->Scheme() + "://" + uri->Host(), uri->AbsolutePath()};
}

void Fail(const std::string& what, const std::filesystem::path& path, const std::error_code& error)
{
    throw std::filesystem::filesystem_error(what, path, error);
}

std::vector<std::uint8_t> ReadWhole(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty file gives an empty vector, so the stream itself has to tell whether the file was
    // opened and read.
    if (!in.is_open() || in.bad())
        Fail("Could not read the cached file", file, std::make_error_code(std::errc::io_error));
    return bytes;
}

// Into a temporary file beside it, then renamed over it. The temporary name begins with a dot,
// which no cache file's name does.
void WriteWhole(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes)
{
    // In the same folder as the target, so the rename stays within one file system: "banner.png"
    // is first written as ".banner.png.download".
    const std::filesystem::path partial = file.parent_path() / ("." + file.filename().string() + ".download");
    std::error_code error;
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffered bytes, so the check below also sees an error that appears
        // only then.
        out.close();
        if (!out)
        {
            std::filesystem::remove(partial, error);
            Fail("Could not write the cached file", file, std::make_error_code(std::errc::io_error));
        }
    }
    std::filesystem::rename(partial, file, error);
    if (error)
    {
        // A separate code, so that the clean-up doesn't overwrite the rename error reported below.
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        Fail("Could not write the cached file", file, error);
    }
}

} // namespace

Async::Task<std::vector<std::uint8_t>> HostedCloudStore::GetBytes(std::string contentUrl)
{
    const Reference reference = MakeReference(contentUrl);
    co_return co_await storage_.GetBytes(reference.bucket, reference.path);
}

Async::Task<std::vector<std::uint8_t>> HostedCloudStore::GetBytesWithCaching(std::string url, std::string cachePath)
{
    const std::filesystem::path folder(cachePath);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        Fail("Could not create the cache folder", folder, error);
    const std::filesystem::path file = folder / CacheFileName(url);
    // An existing file is returned as it is, with no check against the cloud, so a later change
    // there isn't noticed.
    if (std::filesystem::exists(file, error))
    {
        Engine::Debug::Log("Found cached image " + file.string());
        co_return ReadWhole(file);
    }
    Engine::Debug::Log("Fetch from cloud storage " + UrlForLog(url));
    std::vector<std::uint8_t> bytes = co_await GetBytes(url);
    // Reached only after a complete download; a failed one throws at the await and leaves the
    // folder without a new file.
    WriteWhole(file, bytes);
    co_return bytes;
}

Async::Task<bool> HostedCloudStore::GetFile(std::string contentUrl, std::string localFile)
{
    Engine::Debug::Log(UrlForLog(contentUrl));
    const Reference reference = MakeReference(contentUrl);
    co_await storage_.GetFile(reference.bucket, reference.path, localFile);
    co_return true;
}

} // namespace Kestrix::Storage
