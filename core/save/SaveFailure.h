#pragma once

#include "platform/runtime/DateTime.h"

#include <exception>
#include <string>

namespace Kestrix::Util
{
class ErrorEvents;
class IExceptionHandler;
class IFileIO;
} // namespace Kestrix::Util

namespace Kestrix::SaveData
{

// The failure of a save manager's last write attempt, and how every save manager reports one:
// the crash log with the condition "ErrorSaving", the failure's type name in the side file
// "saveexception", and the failed-save event on the tick.
class SaveFailure
{
public:
    // Keeps the failure being handled (call from inside a catch block) and reports it.
    void Record(Util::IExceptionHandler& handler, Util::IFileIO& files, const std::string& savePath);
    // Raises the failed-save event with the kept failure, if any, and forgets it.
    void RaiseTo(Util::ErrorEvents& events);
    void Clear() { failure_ = nullptr; }
    bool Stored() const { return failure_ != nullptr; }

    // The least time between two writes of one record from requests.
    static constexpr int MaxSaveIntervalSeconds = 15;
    // Whether a request at now may write a record last written at lastWrite. A last write later
    // than now (the clock was set back) counts as long ago, so a changed clock never stops saving.
    static bool IntervalPassed(Engine::DateTime lastWrite, Engine::DateTime now);

private:
    std::exception_ptr failure_;
};

} // namespace Kestrix::SaveData
