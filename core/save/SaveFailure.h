#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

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
// "saveexception", the engine log once per run of failures of a record, and the failed-save
// event on the tick.
class SaveFailure
{
public:
    // Reports the failure to the crash log and the side file (handed to the file service's
    // writer, after the writes before it), and keeps it for the failed-save event unless the
    // write was one that raises none.
    void Record(Util::IExceptionHandler& handler, Util::IFileIO& files, const std::string& savePath,
                std::exception_ptr failure, bool raise = true);
    // Raises the failed-save event with the kept failure, if any, and forgets it.
    void RaiseTo(Util::ErrorEvents& events);
    void Clear() { failure_ = nullptr; }
    bool Stored() const { return failure_ != nullptr; }

    // "ErrorSaving" in the engine log, with the file's name and the failure.
    static void LogToEngine(std::string_view fileName, const std::exception_ptr& failure);

private:
    std::exception_ptr failure_;
};

// The files a save manager moved aside while it was being built. They reach the crash log on the
// manager's first tick, not at once, because the crash log's own services may be waiting for this
// manager (the core settings' one) to be built. (The writes of the load report on the ticks, as
// every write does.)
class LoadReports
{
public:
    void SetAside(const std::string& fileName, const std::string& keptAs);
    void Flush(Util::IExceptionHandler& handler);

private:
    std::vector<std::string> setAside_;
};

} // namespace Kestrix::SaveData
