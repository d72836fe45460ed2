#pragma once

#include "core/save/QueuedWrite.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Kestrix::Util
{

// The one thread of the run that writes the save files, so that no flush to the disk happens on
// a frame. Every file service of the run hands its writes to it, and they are made one at a time
// in the order they were handed over. A write of a file that has not started when a newer one of
// the same file comes is dropped for the newer one, which holds everything it held and answers
// for both. A file service that touches a file itself waits for that file's writes first, so a
// read sees what was handed over before it. The writer's end waits for every write handed over.
class SaveWriter
{
public:
    // Makes the write; throws on failure.
    using Job = std::function<void()>;

    SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;
    ~SaveWriter();

    // Hands over a write of the file at path, made by job after every write handed over before.
    WriteTicket Submit(std::string path, Job job);
    // Waits until no write of the file at path is waiting or being made; the temporary and backup
    // files count as their file's. Answers at once on the writer's own thread.
    void WaitFor(std::string_view path);
    // Waits until every write handed over so far has ended.
    void Flush();

private:
    struct Entry
    {
        std::string path;
        Job job;
        // This write's handle first, then those of the writes it took the place of.
        std::vector<std::shared_ptr<QueuedWrite>> tickets;
    };

    void Run();
    bool Busy(std::string_view file) const;

    mutable std::mutex mutex_;
    std::condition_variable wake_;  // a write came, or the end
    std::condition_variable ended_; // a write ended
    std::deque<Entry> queue_;
    std::string running_; // the file being written, when writing
    bool writing_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace Kestrix::Util
