/*
 * Checks the store against a local folder that stands in for the cloud, with a cache folder under
 * the same data root. Put fills the buckets, Await steps the harness until a task ends and turns a
 * fault into an empty optional, and CachedNames shows what the cache holds. The tests cover bucket
 * choice, cache hits, failed downloads, the naming of cached files and downloads to a path.
 */
#include "services/cloudstore/HostedCloudStore.h"

#include "platform/runtime/Sha256.h"
#include "platform/services/cloudstorage/LocalCloudStorage.h"
#include "platform/testing/FakeHttpClient.h"
#include "platform/testing/Harness.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Kestrix::Storage
{
namespace
{

using Bytes = std::vector<std::uint8_t>;

// An optional, so it compares directly with what Await returns; an empty result never equals it.
std::optional<Bytes> BytesOf(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

class HostedCloudStoreTest : public ::testing::Test
{
protected:
    // Two buckets each hold a banner.png with different text, so a result shows which bucket was
    // read.
    HostedCloudStoreTest()
    {
        Put("tarnwick/feed/en/banner.png", "day banner");
        Put("events/promo/banner.png", "event banner");
        Put("tarnwick/feed/en/settings.json", "object named like a save file");
    }

    void Put(const std::string& relative, const std::string& text)
    {
        const auto file = harness.dataRoot() / "cloud" / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // The bytes, or nothing when the task faulted.
    template <class T>
    std::optional<T> Await(const Async::Task<T>& task)
    {
        // The task advances only while the harness steps, so waiting without stepping would not
        // finish it. The limit keeps a stuck task from hanging the test.
        harness.StepUntil([&] { return task.IsCompleted(); }, 30);
        EXPECT_TRUE(task.IsCompleted());
        if (!task.IsCompleted() || task.IsFaulted())
            return std::nullopt;
        return task.Result();
    }

    // A folder that was never created counts as empty. Directory order is unspecified, so the
    // names are sorted before they are compared.
    std::vector<std::string> CachedNames() const
    {
        std::vector<std::string> names;
        if (std::filesystem::exists(cache()))
            for (const auto& entry : std::filesystem::directory_iterator(cache()))
                names.push_back(entry.path().filename().string());
        std::ranges::sort(names);
        return names;
    }

    std::filesystem::path cache() const { return harness.dataRoot() / "files" / "feedCache" / "en"; }

    // Declared first because storage takes its root from the harness, and store in turn refers to
    // storage.
    Engine::Testing::Harness harness;
    Engine::Testing::FakeHttpClient http;
    ::Services::LocalCloudStorage storage{harness.dataRoot() / "cloud", http};
    HostedCloudStore store{storage};
};

TEST_F(HostedCloudStoreTest, TheUrlsHostPicksTheBucket)
{
    EXPECT_EQ(Await(store.GetBytes("gs://tarnwick/feed/en/banner.png")), BytesOf("day banner"));
    EXPECT_EQ(Await(store.GetBytes("gs://events/promo/banner.png")), BytesOf("event banner"));
    // Three ways to fail: a missing object, text that is no URL, and a URL without a host.
    EXPECT_FALSE(Await(store.GetBytes("gs://tarnwick/feed/en/missing.png")));
    EXPECT_FALSE(Await(store.GetBytes("not a url")));
    EXPECT_FALSE(Await(store.GetBytes("gs:/feed/en/banner.png")));
}

TEST_F(HostedCloudStoreTest, ACachedCopyAnswersWithoutTheNetworkAndPlainNamesShareOneFile)
{
    EXPECT_EQ(Await(store.GetBytesWithCaching("gs://tarnwick/feed/en/banner.png", cache().string())),
              BytesOf("day banner"));
    EXPECT_EQ(storage.requestCount(), 1);
    EXPECT_EQ(CachedNames(), std::vector<std::string>{"banner.png"});

    // The object changes after it was cached, so the old text below can only come from the cached
    // file.
    Put("tarnwick/feed/en/banner.png", "changed in the cloud");
    EXPECT_EQ(Await(store.GetBytesWithCaching("gs://tarnwick/feed/en/banner.png", cache().string())),
              BytesOf("day banner"));
    EXPECT_EQ(Await(store.GetBytesWithCaching("gs://events/promo/banner.png", cache().string())),
              BytesOf("day banner"))
        << "another URL ending in the same name finds the first's file";
    // Still the one request of the first download: neither later call went to the storage.
    EXPECT_EQ(storage.requestCount(), 1);
    EXPECT_TRUE(http.requests.empty());
}

TEST_F(HostedCloudStoreTest, AFailedDownloadLeavesNoFile)
{
    // One download fails by injection and the next for want of the object; both must fault before
    // anything is written.
    storage.InjectFailure("gs://tarnwick/feed/en/banner.png");
    EXPECT_FALSE(Await(store.GetBytesWithCaching("gs://tarnwick/feed/en/banner.png", cache().string())));
    EXPECT_FALSE(Await(store.GetBytesWithCaching("gs://tarnwick/feed/en/missing.png", cache().string())));
    EXPECT_TRUE(CachedNames().empty()) << "no file, no temporary file";
}

TEST_F(HostedCloudStoreTest, AHostileNameIsCachedUnderTheUrlsDigestInsideTheFolder)
{
    const std::string url = "gs://tarnwick/feed/en/..%2F..%2Fsettings.json";
    EXPECT_FALSE(Await(store.GetBytesWithCaching(url, cache().string()))) << "no such object in the bucket";
    // The query is part of neither the object's path nor the cached name, so this URL reads
    // settings.json and is cached under that plain name.
    const std::string reachable = "gs://tarnwick/feed/en/settings.json?v=%2F..";
    Put("tarnwick/feed/en/settings.json", "object");
    EXPECT_EQ(Await(store.GetBytesWithCaching(reachable, cache().string())), BytesOf("object"));
    EXPECT_EQ(CachedNames(), std::vector<std::string>{"settings.json"});
    // From files/feedCache/en, two steps up would lead to files/settings.json, so that file must
    // not appear.
    EXPECT_FALSE(std::filesystem::exists(harness.dataRoot() / "files" / "settings.json"));
    for (const auto& entry : harness.logs())
        EXPECT_EQ(entry.condition.find("v=%2F.."), std::string::npos) << "a query may carry a token";

    Put("tarnwick/feed/en/.hidden", "dot file");
    const std::string dotted = "gs://tarnwick/feed/en/.hidden";
    EXPECT_EQ(Await(store.GetBytesWithCaching(dotted, cache().string())), BytesOf("dot file"));
    // A name with a leading dot is replaced by the digest of the whole URL. Hex digits sort before
    // "s", so the digest comes first.
    EXPECT_EQ(CachedNames(), (std::vector<std::string>{Engine::Sha256Hex(dotted), "settings.json"}));
}

TEST_F(HostedCloudStoreTest, AFileIsWrittenIntoAnExistingFolderOrTheTaskFaults)
{
    const auto file = harness.dataRoot() / "promoCache.mp4";
    EXPECT_EQ(Await(store.GetFile("gs://events/promo/banner.png", file.string())), true);
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "event banner");
    // The download doesn't create the parent folder, so the missing one faults the task.
    const auto nowhere = harness.dataRoot() / "missing" / "promoCache.mp4";
    EXPECT_EQ(Await(store.GetFile("gs://events/promo/banner.png", nowhere.string())), std::nullopt);
    EXPECT_EQ(Await(store.GetFile("gs://events/promo/none.mp4", file.string())), std::nullopt);
}

} // namespace
} // namespace Kestrix::Storage
