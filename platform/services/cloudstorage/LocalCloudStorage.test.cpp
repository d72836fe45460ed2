/*
 * Runs the local storage against real folders under the harness's data root and, in the last test,
 * against a loopback HTTP server. The fixture lays out two buckets and one file outside both.
 * Tests start a read and pass its task to an Await overload, which steps the harness until the
 * task ends and turns the outcome into a value, so that bytes or a fault kind can be compared
 * directly. Asking the variant for the alternative it does not hold throws, so a wrong kind of
 * outcome fails the test too.
 */
#include "platform/services/cloudstorage/LocalCloudStorage.h"

#include "platform/net/HttpClient.h"
#include "platform/testing/FakeHttpClient.h"
#include "platform/testing/Harness.h"
#include "platform/testing/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>
#include <variant>

namespace Services
{
namespace
{

using Kind = CloudStorageError::Kind;
using Bytes = std::vector<std::uint8_t>;

Bytes BytesOf(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

class LocalCloudStorageTest : public ::testing::Test
{
protected:
    LocalCloudStorageTest()
    {
        // Both buckets hold the same path with different text, so a read from the wrong bucket
        // shows. secret.txt lies beside the bucket folders, exactly where one ".." out of a bucket
        // would lead.
        Put("tarnwick/feed/en/Feed-dev.json", "feed");
        Put("other/feed/en/Feed-dev.json", "other bucket");
        Put("tarnwick/images/a b.png", "spaced");
        Put("secret.txt", "outside every bucket");
    }

    void Put(const std::string& relative, const std::string& text)
    {
        const auto file = root() / relative;
        // An ofstream makes no folders, so the parents come first. The stream is a temporary that
        // closes at the end of its statement, which puts the text on disk before a test reads it.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    std::filesystem::path root() const { return harness.dataRoot() / "cloud"; }

    // Steps frames until the task ends or ten seconds have passed. ASSERT_TRUE compiles only in a
    // function that returns void, so this cannot be folded into the Await overloads that return
    // values.
    template <class T>
    void Wait(const Async::Task<T>& task)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < end)
        {
            harness.Step();
            // The pause gives other threads, such as those of a real HTTP exchange, time to run
            // between frames.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(task.IsCompleted()) << "no result in time";
    }

    // The task's bytes, or the kind of its fault.
    std::variant<Bytes, Kind> Await(const Async::Task<Bytes>& task)
    {
        Wait(task);
        try
        {
            // Result throws the task's fault. Only a CloudStorageError becomes a kind; another
            // exception leaves Await and fails the test.
            return task.Result();
        }
        catch (const CloudStorageError& error)
        {
            return error.kind();
        }
    }

    // Nothing, or the kind of the fault.
    std::optional<Kind> Await(const Async::Task<void>& task)
    {
        Wait(task);
        try
        {
            task.Result();
            return std::nullopt;
        }
        catch (const CloudStorageError& error)
        {
            return error.kind();
        }
    }

    Engine::Testing::Harness harness;
    Engine::Testing::FakeHttpClient http;
};

TEST_F(LocalCloudStorageTest, ABucketIsTheFolderOfItsHost)
{
    LocalCloudStorage storage(root(), http);
    EXPECT_EQ(std::get<Bytes>(Await(storage.GetBytes("gs://tarnwick", "/feed/en/Feed-dev.json"))), BytesOf("feed"));
    EXPECT_EQ(std::get<Bytes>(Await(storage.GetBytes("gs://other", "/feed/en/Feed-dev.json"))),
              BytesOf("other bucket"));
    // The file on disk is named "a b.png", so this read succeeds only when "%20" is decoded to a
    // space.
    EXPECT_EQ(std::get<Bytes>(Await(storage.GetBytes("gs://tarnwick", "/images/a%20b.png"))), BytesOf("spaced"));
    EXPECT_EQ(std::get<Kind>(Await(storage.GetBytes("gs://tarnwick", "/feed/en/missing.json"))), Kind::NotFound);
    // The folder "feed" exists, but only a file counts as an object.
    EXPECT_EQ(std::get<Kind>(Await(storage.GetBytes("gs://tarnwick", "/feed"))), Kind::NotFound) << "a folder";
    EXPECT_TRUE(http.requests.empty());
}

TEST_F(LocalCloudStorageTest, APathNeverLeavesItsBucket)
{
    LocalCloudStorage storage(root(), http);
    const std::vector<std::pair<std::string, std::string>> hostile = {
        {"gs://tarnwick", "/../secret.txt"},      {"gs://tarnwick", "/%2e%2e/secret.txt"},
        {"gs://tarnwick", "/feed/../../secret.txt"}, {"gs://tarnwick", "/./feed/en/Feed-dev.json"},
        {"gs://tarnwick", "//feed/en/Feed-dev.json"}, {"gs://tarnwick", "/feed/en/"},
        {"gs://tarnwick", "/..%2fsecret.txt"},    {"gs://tarnwick", "/..%5csecret.txt"},
        {"gs://tarnwick", "/feed\\..\\..\\secret.txt"}, {"gs://tarnwick", "/feed%00/en/Feed-dev.json"},
        {"gs://..", "/secret.txt"},               {"gs://", "/secret.txt"},
        {"tarnwick", "/feed/en/Feed-dev.json"},   {"gs://tarnwick", ""},
    };
    for (const auto& [bucket, path] : hostile)
        EXPECT_EQ(std::get<Kind>(Await(storage.GetBytes(bucket, path))), Kind::NotFound) << bucket << path;
}

TEST_F(LocalCloudStorageTest, MissingObjectsFailuresAndLatencyCanBeInjected)
{
    LocalCloudStorage storage(root(), http);
    // Objects are named by bucket and path joined. Both files exist on disk, so the two faults
    // below can only come from the injection.
    storage.InjectMissing("gs://tarnwick/feed/en/Feed-dev.json");
    storage.InjectFailure("gs://other/feed/en/Feed-dev.json");
    EXPECT_EQ(std::get<Kind>(Await(storage.GetBytes("gs://tarnwick", "/feed/en/Feed-dev.json"))), Kind::NotFound);
    EXPECT_EQ(std::get<Kind>(Await(storage.GetBytes("gs://other", "/feed/en/Feed-dev.json"))), Kind::Failed);

    storage.SetLatencyFrames(3);
    const auto task = storage.GetBytes("gs://tarnwick", "/images/a%20b.png");
    // With a latency of three frames the task is still open after two steps and done after four;
    // the test leaves open whether the third or the fourth step ends it.
    harness.Step(2);
    EXPECT_FALSE(task.IsCompleted());
    harness.Step(2);
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(LocalCloudStorageTest, AFileIsWrittenWholeIntoAFolderThatExists)
{
    LocalCloudStorage storage(root(), http);
    const auto file = harness.dataRoot() / "promoCache.mp4";
    EXPECT_EQ(Await(storage.GetFile("gs://tarnwick", "/feed/en/Feed-dev.json", file)), std::nullopt);
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "feed");
    // The name with ".download" added must not be left behind once the file is in place.
    EXPECT_FALSE(std::filesystem::exists(harness.dataRoot() / "promoCache.mp4.download"));

    // The object exists here and only the local folder is missing, so the fault is Failed, where a
    // missing object gives NotFound. GetFile does not make the folder.
    const auto nowhere = harness.dataRoot() / "no" / "such" / "folder" / "promoCache.mp4";
    const Async::Task<void> failed = storage.GetFile("gs://tarnwick", "/feed/en/Feed-dev.json", nowhere);
    EXPECT_EQ(Await(failed), Kind::Failed);
    const Async::Task<void> missing = storage.GetFile("gs://tarnwick", "/nothing.mp4", harness.dataRoot() / "x.mp4");
    EXPECT_EQ(Await(missing), Kind::NotFound);
    // A missing object must not leave an empty local file behind.
    EXPECT_FALSE(std::filesystem::exists(harness.dataRoot() / "x.mp4"));
}

TEST_F(LocalCloudStorageTest, WithABaseUrlTheBucketIsAPathBelowIt)
{
    auto server = Engine::Testing::LoopbackServer::Http();
    // The folder holds "feed" for this same object, so reading "served" shows that the base URL
    // takes the place of the folder.
    server->Route("GET", "/storage/tarnwick/feed/en/Feed-dev.json", Engine::Testing::ScriptedReply(200, "served"));
    server->Route("GET", "/storage/tarnwick/broken.json", Engine::Testing::ScriptedReply(500));
    Net::HttpClientOptions local;
    local.loopbackOnly = true;
    Net::HttpClient client(local);
    // The base URL ends in a slash and the route has a single slash before "tarnwick", so joining
    // the two must not double it.
    LocalCloudStorage storage(root(), client, server->Url("/storage/"));
    EXPECT_EQ(std::get<Bytes>(Await(storage.GetBytes("gs://tarnwick", "/feed/en/Feed-dev.json"))), BytesOf("served"));
    EXPECT_EQ(std::get<Kind>(Await(storage.GetBytes("gs://tarnwick", "/gone.json"))), Kind::NotFound);
    EXPECT_EQ(std::get<Kind>(Await(storage.GetBytes("gs://tarnwick", "/broken.json"))), Kind::Failed);
    EXPECT_EQ(std::get<Kind>(Await(storage.GetBytes("gs://tarnwick", "/%2e%2e/x"))), Kind::NotFound);
    // The three requests are the served, the gone and the broken object, one each, so a failed
    // read is not tried again.
    EXPECT_EQ(server->Requests().size(), 3u) << "a hostile path is never asked for";
}

} // namespace
} // namespace Services
