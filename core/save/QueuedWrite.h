#pragma once

#include <atomic>
#include <exception>
#include <memory>
#include <string>
#include <utility>

namespace Kestrix::Util
{

// What became of one write handed to the file service: whether it has ended, and how. The writer
// finishes it; whoever handed the write over reads it, from any thread.
class QueuedWrite
{
public:
    explicit QueuedWrite(std::string path) : path_(std::move(path)) {}
    QueuedWrite(const QueuedWrite&) = delete;
    QueuedWrite& operator=(const QueuedWrite&) = delete;

    const std::string& Path() const { return path_; }
    bool Done() const { return done_.load(std::memory_order_acquire); }
    // Once done: the failure, or nothing when the text is on the disk.
    const std::exception_ptr& Failure() const { return failure_; }

    void Finish(std::exception_ptr failure)
    {
        failure_ = std::move(failure);
        done_.store(true, std::memory_order_release);
    }

private:
    std::string path_;
    std::exception_ptr failure_;
    std::atomic<bool> done_ = false;
};

// The handle that the file service answers for a write handed over.
using WriteTicket = std::shared_ptr<const QueuedWrite>;

} // namespace Kestrix::Util
