/*
 * Turns a caught failure into reports in two steps: the crash log and the side file when it is
 * recorded, and the failed-save event later, when the owner asks for it. A single kept failure
 * links the steps, so a second one recorded in between replaces the first. Messages about files
 * set aside wait in a list in the same way until a flush.
 */
#include "core/save/SaveFailure.h"

#include "core/save/IFileIO.h"
#include "core/util/errors/ErrorEvents.h"
#include "core/util/errors/IExceptionHandler.h"
#include "platform/di/TypeName.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Logger.h"
#include "platform/runtime/Format.h"

#include <filesystem>
#include <stdexcept>
#include <typeinfo>
#include <utility>

namespace Kestrix::SaveData
{

namespace
{
// Calls f with the failure as a std::exception; other thrown values become a runtime_error.
template <class F>
void WithException(const std::exception_ptr& failure, F&& f)
{
    // An exception_ptr gives up its object only by rethrowing, so f runs inside the handler and
    // must not keep the reference.
    try
    {
        std::rethrow_exception(failure);
    }
    catch (const std::exception& exception)
    {
        f(exception);
    }
    catch (...)
    {
        f(std::runtime_error("a failure that is no exception"));
    }
}
} // namespace

void SaveFailure::Record(Util::IExceptionHandler& handler, Util::IFileIO& files, const std::string& savePath,
                         std::exception_ptr failure, bool raise)
{
    // Rethrowing a null pointer is undefined, so an empty failure ends here.
    if (!failure)
        return;
    WithException(failure,
                  [&](const std::exception& exception)
                  {
                      // typeid on the reference yields the thrown object's own type, such as
                      // filesystem_error.
                      handler.LogException("ErrorSaving", exception);
                      files.QueueTryWriteFile((std::filesystem::path(savePath) / "saveexception").string(),
                                              Di::TypeName(typeid(exception)));
                  });
    // Without raise, a failure kept earlier stays in place.
    if (raise)
        failure_ = std::move(failure);
}

void SaveFailure::RaiseTo(Util::ErrorEvents& events)
{
    if (!failure_)
        return;
    // Emptied before the event runs, so a failure recorded by a listener is not wiped afterwards.
    const std::exception_ptr failure = failure_;
    failure_ = nullptr;
    WithException(failure, [&](const std::exception& exception) { events.RaiseSaveException(exception); });
}

void SaveFailure::LogToEngine(std::string_view fileName, const std::exception_ptr& failure)
{
    Engine::Debug::LogError(
        Engine::Format("ErrorSaving {0}: {1}", fileName, Engine::Logger::Describe(failure)));
}

void LoadReports::SetAside(const std::string& fileName, const std::string& keptAs)
{
    setAside_.push_back(Engine::Format("{0} could not be read and is kept as {1}", fileName, keptAs));
}

void LoadReports::Flush(Util::IExceptionHandler& handler)
{
    if (setAside_.empty())
        return;
    for (const std::string& message : setAside_)
        handler.LogException("UnreadableSaveFile", std::runtime_error(message));
    setAside_.clear();
}

} // namespace Kestrix::SaveData
