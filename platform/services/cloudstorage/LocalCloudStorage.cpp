/*
 * Serves cloud objects either from a folder or, when a base URL is given, over HTTP. GetBytes and
 * GetFile both go through Read, which waits out the set latency, applies the failures and missing
 * objects asked for, and has Resolve turn the bucket and path into a host and decoded segments.
 * Those segments are then joined to a file path or encoded again into a URL. Errors leave as
 * CloudStorageError, with a name that does not resolve reported as not found.
 */
#include "platform/services/cloudstorage/LocalCloudStorage.h"

#include "platform/async/Yield.h"
#include "platform/net/IHttpClient.h"
#include "platform/runtime/Uri.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Services
{
namespace
{

using Kind = CloudStorageError::Kind;

// The host becomes a folder name, so separators, colons and the two dot names are refused;
// "assets-1" passes, "assets:80" does not.
bool IsPlainName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '.' || c == '-' || c == '_'))
            return false;
    return true;
}

// Keeps the unreserved URL characters and writes every other byte as two hex digits: a space,
// 0x20, becomes "%20". The bytes are read as unsigned, because a negative char would be out of
// range for isalnum and for the Hex index.
std::string EncodeSegment(std::string_view segment)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char c : segment)
    {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~')
            encoded += static_cast<char>(c);
        else
        {
            encoded += '%';
            encoded += Hex[c >> 4];
            encoded += Hex[c & 0x0F];
        }
    }
    return encoded;
}

CloudStorageError NotFound(std::string_view object)
{
    return CloudStorageError(Kind::NotFound, "Object does not exist at location " + std::string(object));
}

} // namespace

LocalCloudStorage::LocalCloudStorage(std::filesystem::path folder, Net::IHttpClient& http, std::string baseUrl)
    : folder_(std::move(folder)), http_(http), baseUrl_(std::move(baseUrl))
{
    // The URL is later joined with "/", so trailing slashes would double it.
    while (!baseUrl_.empty() && baseUrl_.back() == '/')
        baseUrl_.pop_back();
}

std::optional<LocalCloudStorage::Location> LocalCloudStorage::Resolve(std::string_view bucket, std::string_view path)
{
    const auto separator = bucket.find("://");
    if (separator == std::string_view::npos || separator == 0)
        return std::nullopt;
    Location location{std::string(bucket.substr(separator + 3)), {}};
    if (!IsPlainName(location.host) || path.empty() || path.front() != '/' ||
        path.find('\\') != std::string_view::npos)
        return std::nullopt;
    std::string_view rest = path.substr(1);
    for (;;)
    {
        const auto slash = rest.find('/');
        // Split first and decoded after, so that an encoded slash cannot pass as a separator. The
        // tests below need the decoded text: "%2E%2E" is ".." only now. An empty segment, as from
        // "//" or a closing "/", is refused too.
        const std::string segment = Engine::Uri::PercentDecode(rest.substr(0, slash), false);
        // The length of 3 is given because the text holds a zero character, which would otherwise
        // end it early.
        if (segment.empty() || segment == "." || segment == ".." ||
            segment.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos)
            return std::nullopt;
        location.segments.push_back(segment);
        if (slash == std::string_view::npos)
            break;
        rest.remove_prefix(slash + 1);
    }
    return location;
}

Async::Task<std::vector<std::uint8_t>> LocalCloudStorage::GetBytes(std::string bucket, std::string path)
{
    return Read(std::move(bucket), std::move(path));
}

Async::Task<std::vector<std::uint8_t>> LocalCloudStorage::Read(std::string bucket, std::string path)
{
    ++requests_;
    // With a latency of zero there is no wait here. The bucket and path are held by value, so they
    // last across the frames.
    for (int frame = 0; frame < latencyFrames_; ++frame)
        co_await Async::NextFrame{};
    // Failing and missing objects are matched by this undecoded text, so "/a%20b" and "/a b" are
    // different keys. A failing object is reported as failed even if it is also missing or its
    // name does not resolve.
    const std::string object = bucket + path;
    if (failing_.contains(object))
        throw CloudStorageError(Kind::Failed, "The transfer of " + object + " failed");
    const std::optional<Location> location = Resolve(bucket, path);
    if (!location || missing_.contains(object))
        throw NotFound(object);

    if (baseUrl_.empty())
    {
        std::filesystem::path file = folder_ / location->host;
        for (const std::string& segment : location->segments)
            file /= segment;
        std::error_code error;
        const auto size = std::filesystem::file_size(file, error);
        // A folder at that path is no object, even where its size can be read.
        if (error || !std::filesystem::is_regular_file(file, error))
            throw NotFound(object);
        // The size is checked before reading, so a file over the limit is never loaded; one of
        // exactly the limit is accepted.
        if (size > Net::HttpRequest::DefaultMaxBodyBytes)
            throw CloudStorageError(Kind::Failed, "The object " + object + " is too large");
        std::ifstream in(file, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad())
            throw CloudStorageError(Kind::Failed, "The object " + object + " could not be read");
        co_return bytes;
    }

    std::string url = baseUrl_ + "/" + EncodeSegment(location->host);
    // Encoding by segment keeps the slashes between them as separators.
    for (const std::string& segment : location->segments)
        url += "/" + EncodeSegment(segment);
    const Net::HttpResponse response = co_await http_.Get(url);
    if (response.status == 404)
        throw NotFound(object);
    if (!response.IsSuccess())
        throw CloudStorageError(Kind::Failed,
                                "The transfer of " + object + " failed: " +
                                    (response.Answered() ? "status " + std::to_string(response.status) : response.error));
    co_return response.body;
}

Async::Task<void> LocalCloudStorage::GetFile(std::string bucket, std::string path, std::filesystem::path localFile)
{
    // The transfer ends before any file is opened, so a failed one leaves the local file as it
    // was.
    const std::vector<std::uint8_t> bytes = co_await Read(bucket, path);
    // A cut-short download never takes the file's name.
    std::filesystem::path partial = localFile;
    partial += ".download";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closed before the test because buffered bytes may fail only when they are flushed.
        out.close();
        if (!out)
        {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            throw CloudStorageError(Kind::Failed, "Could not write " + localFile.string());
        }
    }
    std::error_code error;
    // The partial file is in the same folder, so this is a plain rename, and it replaces an older
    // file of that name.
    std::filesystem::rename(partial, localFile, error);
    if (error)
    {
        std::filesystem::remove(partial, error);
        throw CloudStorageError(Kind::Failed, "Could not write " + localFile.string());
    }
}

} // namespace Services
