#include "core/save/WriteSchedule.h"

#include "platform/runtime/TimeSpan.h"

namespace Kestrix::SaveData
{

bool WriteSchedule::Admit(Engine::DateTime now)
{
    if (IntervalPassed(lastWrite_, now))
        return true;
    pending_ = true;
    return false;
}

bool WriteSchedule::Due(Engine::DateTime now) const
{
    return pending_ && IntervalPassed(lastWrite_, now) && IntervalPassed(lastAttempt_, now);
}

void WriteSchedule::Written(Engine::DateTime now)
{
    lastWrite_ = now;
    lastAttempt_ = now;
    pending_ = false;
    failing_ = false;
}

bool WriteSchedule::Failed(Engine::DateTime now)
{
    lastAttempt_ = now;
    pending_ = true;
    const bool first = !failing_;
    failing_ = true;
    return first;
}

bool WriteSchedule::IntervalPassed(Engine::DateTime last, Engine::DateTime now)
{
    return last > now || now - last >= Engine::TimeSpan::FromSeconds(MaxSaveIntervalSeconds);
}

} // namespace Kestrix::SaveData
