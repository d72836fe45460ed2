#pragma once

#include "core/util/localization/Language.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "services/feed/IFeedData.h"

#include <memory>
#include <string>

namespace Kestrix::Storage
{
class ICloudStore;
}

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Kestrix::Feed
{

// Reads the news feed of a language from the cloud file store, with its pictures (kept in the
// language's cache folder, "feedCache/<language>" in the save folder).
class Feed final
{
public:
    using Inject = Di::Deps<Util::IServerSettings&, Storage::ICloudStore&>;

    Feed(Util::IServerSettings& settings, Storage::ICloudStore& cloudStore);

    // The document with its banners and images, or null when FeedUrl is empty. Faults on any
    // download, parse or picture error: a feed comes whole or not at all.
    [[nodiscard]] Async::Task<std::shared_ptr<IFeedData>> FetchAsync(Localization::Language language);
    // A picture of the feed, or null for an empty path; faults when it cannot be had or decoded.
    [[nodiscard]] Async::Task<TexturePtr> FetchFeedImage(std::string imagePath, std::string cachePath);

    // "feedCache/<language>" in the save folder.
    static std::string CachePath(Localization::Language language);

private:
    Util::IServerSettings& settings_;
    Storage::ICloudStore& cloudStore_;
};

} // namespace Kestrix::Feed
