/*
 * Plays a cloud service with a local folder: uploads and deletions touch the disk during the call
 * and only their answers wait, while listing and deleting everything wait first and touch the disk
 * afterwards. Work that needs the object after a wait holds a weak pointer to alive_, which
 * expires with the object; the rest works on its own copies. A fetch parses the files into
 * bundles, skips the malformed ones and replaces the cached list at its end.
 */
#include "services/cloudsave/EditorCloudFiles.h"

#include "core/save/SavePath.h"
#include "platform/async/Yield.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/FileTime.h"
#include "services/cloudsave/LoggedId.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

namespace Kestrix::CloudSave
{

namespace
{
namespace fs = std::filesystem;
using Engine::Debug;

constexpr double Second = 1.0;

// A cloud file's name is a bundle's id: a plain file name, never a path.
bool IsPlainName(const std::string& name)
{
    // Both separators are refused on every platform, so "a/b", "a\b" and ".." all fail and a
    // joined path stays directly inside the folder.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

// The error_code overloads turn a missing folder into an empty list instead of an exception. Paths
// are gathered before the caller acts on them, so deleting files does not disturb a running
// iteration, and they are sorted because directory order is unspecified.
std::vector<fs::path> FilesOf(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error))
            files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

// Takes the answer by value: the coroutine's frame then owns it across the wait, after the
// caller's own copy has gone.
Async::Task<void> AnswerLater(double seconds, std::function<void()> answer)
{
    co_await Async::WaitForSecondsRealtime(seconds);
    answer();
}
} // namespace

EditorCloudFiles::EditorCloudFiles() : EditorCloudFiles(fs::path(SaveData::SavePath::Get()) / "CloudSave") {}

EditorCloudFiles::EditorCloudFiles(fs::path folder) : localCloudSavePath_(std::move(folder)) {}

EditorCloudFiles::~EditorCloudFiles() = default;

// The source is captured by value and shares its subscribers with the observable returned here, so
// the caller can subscribe before the answer comes: 1000 ms becomes a wait of 1.0 second. Being
// static, it uses nothing of the object and may answer after the back end is gone.
template <class T>
Async::Observable<T> EditorCloudFiles::SimulateTask(int delayMs, std::string logMessage, T response)
{
    Async::ObservableSource<T> source;
    AnswerLater(delayMs / 1000.0,
                [source, logMessage = std::move(logMessage), response = std::move(response)]() mutable
                {
                    Debug::Log(logMessage);
                    source.OnNext(response);
                })
        .Forget();
    return source.observable();
}

Async::Observable<bool> EditorCloudFiles::InitAsync()
{
    Async::ObservableSource<bool> source;
    AnswerLater(Second,
                [this, alive = std::weak_ptr<int>(alive_), source]() mutable
                {
                    // The answer writes to a member, so it first checks that the object still
                    // exists. If not, the observable stays silent.
                    if (alive.expired())
                        return;
                    // Set before the answer goes out, so that a subscriber asking IsInited or
                    // IsAuthenticated already gets true.
                    isInited_ = true;
                    Debug::Log("EditorCloudFiles.InitAsync");
                    source.OnNext(true);
                })
        .Forget();
    return source.observable();
}

Async::Observable<bool> EditorCloudFiles::AuthenticateAsync()
{
    // Changes no state: IsAuthenticated follows the flag that InitAsync sets.
    return SimulateTask(1000, "EditorCloudFiles.Authenticate", true);
}

Async::Observable<CloudFileResponse> EditorCloudFiles::SaveFile(const std::string& saveName,
                                                                CloudSaveBundle::Bytes data)
{
    // A refused name is answered without the simulated delay and before anything touches the disk.
    if (!IsPlainName(saveName))
        return Async::Observable<CloudFileResponse>::Return({false, "Not a file name", 0});
    std::error_code error;
    // The first upload creates the folder. An existing one is no error, and if creation fails the
    // stream below cannot open, which is what gets reported.
    fs::create_directories(localCloudSavePath_, error);
    {
        std::ofstream out(localCloudSavePath_ / saveName, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        if (!out)
            return Async::Observable<CloudFileResponse>::Return({false, "Could not write the file", 0});
    }
    return SimulateTask(1000, "EditorCloudFiles.SaveFile " + LoggedId(saveName), CloudFileResponse{true, {}, 0});
}

Async::Observable<bool> EditorCloudFiles::DeleteFile(const std::string& fileId)
{
    if (IsPlainName(fileId))
    {
        std::error_code error;
        fs::remove(localCloudSavePath_ / fileId, error);
    }
    // Answers true also when the file was not there or the name was refused, so the answer does
    // not tell whether something was removed.
    return SimulateTask(1000, "EditorCloudFiles.DeleteFile " + LoggedId(fileId), true);
}

Async::Task<bool> EditorCloudFiles::DeleteAllFiles(std::string excluded)
{
    // Runs to its end after the back end goes, so it keeps its own copy of the folder.
    const fs::path folder = localCloudSavePath_;
    co_await Async::WaitForSecondsRealtime(Second);
    for (const fs::path& file : FilesOf(folder))
        if (file.filename().string() != excluded)
        {
            std::error_code error;
            fs::remove(file, error);
        }
    co_return true;
}

Async::Task<std::shared_ptr<CloudSaveBundles>> EditorCloudFiles::GetAllFiles()
{
    const std::weak_ptr<int> alive = alive_;
    co_await Async::WaitForSecondsRealtime(Second);
    // Checked before the members are touched again. An empty list here would look like a cloud
    // without saves, so the fetch fails instead.
    if (alive.expired())
        throw std::runtime_error("The cloud files went away during a fetch");
    auto bundles = std::make_shared<CloudSaveBundles>();
    for (const fs::path& file : FilesOf(localCloudSavePath_))
    {
        std::ifstream in(file, std::ios::binary);
        const CloudSaveBundle::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file whose time cannot be read counts as written now. Local time is used because the
        // picker shows this date to the player.
        const Engine::DateTime written =
            Engine::LastWriteTimeUtc(file).value_or(Engine::DateTime::UtcNow()).ToLocalTime();
        // One malformed file costs only its own row. Exceptions of other types still end the whole
        // fetch.
        try
        {
            bundles->push_back(std::make_shared<CloudSaveBundle>(bytes, "Editor", written));
        }
        catch (const BundleFormatError& e)
        {
            Debug::LogWarning("Skipping cloud file " + LoggedId(file.filename().string()) + ": " + e.what());
        }
    }
    // Replaced only after the loop, so a fetch that throws leaves the previous list in place, and
    // holders of the old list keep it unchanged.
    cachedFiles_ = bundles;
    co_return bundles;
}

} // namespace Kestrix::CloudSave
