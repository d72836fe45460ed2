/*
 * Runs save jobs on one background thread fed by a queue. Submit puts an entry at the back and
 * wakes Run, which takes entries from the front, runs each job outside the lock and passes its
 * outcome to the tickets. WaitFor and Flush sleep until Run reports an end that meets their
 * condition. One mutex guards the queue, the flags and the running path.
 */
#include "core/save/SaveWriter.h"

#include <algorithm>
#include <utility>

namespace Kestrix::Util
{

namespace
{
// The file a name belongs to: a temporary or backup file is its file's.
std::string_view FileOf(std::string_view path)
{
    // At most one suffix comes off: "a.json.tmp" gives "a.json", but "a.backup.tmp" gives
    // "a.backup".
    for (const std::string_view suffix : {std::string_view(".tmp"), std::string_view(".backup")})
        if (path.ends_with(suffix))
            return path.substr(0, path.size() - suffix.size());
    return path;
}
} // namespace

SaveWriter::SaveWriter() : thread_([this] { Run(); }) {}

SaveWriter::~SaveWriter()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

WriteTicket SaveWriter::Submit(std::string path, Job job)
{
    auto ticket = std::make_shared<QueuedWrite>(path);
    {
        std::lock_guard lock(mutex_);
        Entry entry{std::move(path), std::move(job), {ticket}};
        const auto older = std::find_if(queue_.begin(), queue_.end(),
                                        [&](const Entry& queued) { return queued.path == entry.path; });
        if (older != queue_.end())
        {
            // The newer text holds all the older one did; it goes where the newest write goes, so
            // that nothing lands before what was handed over ahead of it.
            std::move(older->tickets.begin(), older->tickets.end(), std::back_inserter(entry.tickets));
            // With A, B queued, a new A leaves B, A. A write already running has left the queue,
            // so it is not replaced.
            queue_.erase(older);
        }
        queue_.push_back(std::move(entry));
    }
    wake_.notify_one();
    return ticket;
}

bool SaveWriter::Busy(std::string_view file) const
{
    if (writing_ && FileOf(running_) == file)
        return true;
    return std::any_of(queue_.begin(), queue_.end(),
                       [&](const Entry& queued) { return FileOf(queued.path) == file; });
}

void SaveWriter::WaitFor(std::string_view path)
{
    // Run clears writing_ only after the job returns, so a job waiting here for its own file would
    // never wake.
    if (std::this_thread::get_id() == thread_.get_id())
        return;
    const std::string_view file = FileOf(path);
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [&] { return !Busy(file); });
}

void SaveWriter::Flush()
{
    if (std::this_thread::get_id() == thread_.get_id())
        return;
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [&] { return queue_.empty() && !writing_; });
}

void SaveWriter::Run()
{
    std::unique_lock lock(mutex_);
    for (;;)
    {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        // When stopping with work still queued, the loop goes on writing; the thread leaves only
        // once the queue is empty.
        if (queue_.empty())
            return;
        Entry entry = std::move(queue_.front());
        queue_.pop_front();
        running_ = entry.path;
        writing_ = true;
        lock.unlock();

        std::exception_ptr failure;
        try
        {
            entry.job();
        }
        catch (...)
        {
            failure = std::current_exception();
        }
        // Tickets finish before writing_ drops, so a caller returning from WaitFor or Flush finds
        // them finished.
        for (const auto& ticket : entry.tickets)
            ticket->Finish(failure);
        entry = {};

        lock.lock();
        writing_ = false;
        ended_.notify_all();
    }
}

} // namespace Kestrix::Util
