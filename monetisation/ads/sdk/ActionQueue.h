#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace Kestrix::Util::Ads::Mediation::Sdk
{

// A first-in first-out queue of actions that any thread may add to while the main thread takes
// them off: the one structure the ad adapter shares between threads.
class ActionQueue
{
public:
    void Enqueue(std::function<void()> action)
    {
        std::lock_guard lock(mutex_);
        actions_.push_back(std::move(action));
    }

    // Runs actions in order until the queue is empty, each outside the lock, so that an action
    // may itself enqueue.
    void RunAll()
    {
        for (;;)
        {
            std::function<void()> action;
            {
                std::lock_guard lock(mutex_);
                if (actions_.empty())
                    return;
                action = std::move(actions_.front());
                actions_.pop_front();
            }
            action();
        }
    }

    std::size_t Size() const
    {
        std::lock_guard lock(mutex_);
        return actions_.size();
    }

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> actions_;
};

} // namespace Kestrix::Util::Ads::Mediation::Sdk
