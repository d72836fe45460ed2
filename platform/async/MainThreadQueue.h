#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Async
{

// Work handed to the main thread; the only structure of the runtime that other threads touch.
// Any thread may Post; the runtime runs what is queued once per frame, in its phase, in posting
// order. Work posted while the queue runs waits for the next frame. Workers may keep the queue
// (it is shared) beyond the runtime: once closed, posts are dropped.
class MainThreadQueue
{
public:
    MainThreadQueue();
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // False when the queue is closed and the work was dropped.
    bool Post(std::function<void()> work);
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

    // Main thread: runs what was queued before the call. An exception from one item goes to
    // onError and the others still run.
    std::size_t RunPending(const std::function<void(std::exception_ptr)>& onError);
    void Close();
    std::size_t pendingCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    bool closed_ = false;
    std::thread::id mainThread_;
};

} // namespace Async
