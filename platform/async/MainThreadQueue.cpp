/*
 * Hands work from other threads to the main one through a mutex-guarded list that is swapped out
 * whole, so queued work is neither run nor destroyed under the lock.
 */
#include "platform/async/MainThreadQueue.h"

#include <utility>

namespace Async
{

MainThreadQueue::MainThreadQueue() : mainThread_(std::this_thread::get_id()) {}

bool MainThreadQueue::Post(std::function<void()> work)
{
    std::lock_guard lock(mutex_);
    if (closed_)
        return false;
    pending_.push_back(std::move(work));
    return true;
}

std::size_t MainThreadQueue::RunPending(const std::function<void(std::exception_ptr)>& onError)
{
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
    }
    for (auto& work : batch)
    {
        try
        {
            work();
        }
        catch (...)
        {
            onError(std::current_exception());
        }
    }
    return batch.size();
}

void MainThreadQueue::Close()
{
    // Declared before the lock, so it is destroyed after the mutex is released: a dropped item's
    // destructor may call Post without deadlock.
    std::vector<std::function<void()>> dropped;
    std::lock_guard lock(mutex_);
    closed_ = true;
    dropped.swap(pending_);
}

std::size_t MainThreadQueue::pendingCount() const
{
    std::lock_guard lock(mutex_);
    return pending_.size();
}

} // namespace Async
