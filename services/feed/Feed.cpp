/*
 * Downloads the feed document of a language, parses it and attaches its decoded pictures.
 * FetchAsync builds the address from the server settings, reads the document without the cache,
 * then starts a FetchFeedImage for each picture address, which does go through the cache folder.
 * An exception in a picture task comes out at its co_await and ends the whole fetch, so callers
 * never get a half-filled feed.
 */
#include "services/feed/Feed.h"

#include "core/save/SavePath.h"
#include "core/settings/IServerSettings.h"
#include "core/storage/CacheFileName.h"
#include "core/storage/ICloudStore.h"
#include "core/storage/UrlForLog.h"
#include "platform/engine/Debug.h"
#include "platform/json/Serializer.h"
#include "platform/render/Texture2D.h"
#include "platform/runtime/Enum.h"
#include "services/feed/JsonFeedData.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

namespace Kestrix::Feed
{
namespace
{

constexpr std::string_view LanguagePlaceholder = "{language}";
constexpr int TextureSide = 512;

std::string LanguageName(Localization::Language language)
{
    return Engine::EnumToString(language);
}

} // namespace

Feed::Feed(Util::IServerSettings& settings, Storage::ICloudStore& cloudStore)
    : settings_(settings), cloudStore_(cloudStore)
{
}

std::string Feed::CachePath(Localization::Language language)
{
    return (std::filesystem::path(SaveData::SavePath::Get()) / "feedCache" / LanguageName(language)).string();
}

Async::Task<std::shared_ptr<IFeedData>> Feed::FetchAsync(Localization::Language language)
{
    std::string url = settings_.FeedUrl();
    // Each occurrence is replaced, so "a/{language}/b-{language}" becomes "a/en/b-en" for en. The
    // search starts over after each replacement.
    for (auto at = url.find(LanguagePlaceholder); at != std::string::npos; at = url.find(LanguagePlaceholder))
        url.replace(at, LanguagePlaceholder.size(), LanguageName(language));
    const std::string cache = CachePath(language);
    Engine::Debug::Log("Feed Url: " + Storage::UrlForLog(url));
    // An empty address means no feed, which callers see as null and not as an error.
    if (url.empty())
        co_return nullptr;

    const std::vector<std::uint8_t> bytes = co_await cloudStore_.GetBytes(url);
    auto feed = std::make_shared<JsonFeedData>();
    std::string error;
    // A view into bytes, which stays alive in the coroutine while the document is read.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!Json::ReadInto(text, *feed, error))
        throw std::runtime_error("The feed " + Storage::UrlForLog(url) +
                                 " could not be read: " + (error.empty() ? "it is empty" : error));

    // Every picture is asked for at once; the results are taken in entry order.
    std::vector<std::pair<std::size_t, Async::Task<TexturePtr>>> images;
    // The entry index travels with its task, since entries without a picture leave gaps: pictures
    // on entries 0 and 2 give the pairs 0 and 2.
    std::vector<std::pair<std::size_t, Async::Task<TexturePtr>>> banners;
    for (std::size_t i = 0; i < feed->entries.size(); ++i)
    {
        const JsonFeedEntryData& entry = feed->entries[i];
        if (!entry.imageUrl.empty())
            images.emplace_back(i, FetchFeedImage(entry.imageUrl, cache));
        if (!entry.bannerUrl.empty())
            banners.emplace_back(i, FetchFeedImage(entry.bannerUrl, cache));
    }
    for (auto& [index, image] : images)
        feed->entries[index].SetImage(co_await image);
    for (auto& [index, banner] : banners)
        feed->entries[index].SetBanner(co_await banner);
    co_return feed;
}

// The strings are taken by value so that the coroutine owns them across its suspension.
Async::Task<TexturePtr> Feed::FetchFeedImage(std::string imagePath, std::string cachePath)
{
    if (imagePath.empty())
        co_return nullptr;
    const std::vector<std::uint8_t> bytes = co_await cloudStore_.GetBytesWithCaching(imagePath, cachePath);
    // The side of 512 is only a starting size; LoadImage gives the texture the size of the decoded
    // picture.
    auto texture = std::make_shared<Engine::Texture2D>(TextureSide, TextureSide, Engine::TextureFormat::ARGB32);
    if (!texture->LoadImage(bytes))
    {
        // A damaged copy would fail every later feed: it goes, and the next fetch downloads anew.
        std::error_code ignored;
        // The name must come from the same CacheFileName as the stored copy. The error code keeps
        // a failed removal from throwing in place of the picture error below.
        std::filesystem::remove(std::filesystem::path(cachePath) / Storage::CacheFileName(imagePath), ignored);
        throw std::runtime_error("The feed picture " + Storage::UrlForLog(imagePath) +
                                 " is no PNG or JPEG that can be shown");
    }
    co_return texture;
}

} // namespace Kestrix::Feed
