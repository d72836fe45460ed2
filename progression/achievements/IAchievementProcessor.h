#pragma once

#include <cstdint>

namespace Kestrix::Achievement
{

class IAchievementProcessorMetadata;

// Measures one active achievement against its target, from the snapshot it keeps in the record.
class IAchievementProcessor
{
public:
    virtual ~IAchievementProcessor() = default;

    // Takes the saved snapshot, or a new one when there is none.
    virtual void Initialize() = 0;
    // Drops the snapshot: the next activation starts afresh.
    virtual void Destroy() = 0;
    virtual bool IsCompleted() = 0;
    virtual void GetProgress(std::int64_t& current, std::int64_t& max) = 0;
    virtual IAchievementProcessorMetadata* GetMetadata() = 0;
};

} // namespace Kestrix::Achievement
