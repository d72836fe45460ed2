/*
 * Each report becomes a single error log entry and control returns to the caller, even after a
 * fatal error. For an exception the entry holds the text of what().
 */
#include "core/standins/ExceptionHandlerStandIn.h"

#include "platform/engine/Debug.h"

namespace Kestrix::StandIns
{

void ExceptionHandlerStandIn::FatalErrorScreen(const std::string& reason, const std::string& message)
{
    Engine::Debug::LogError("FatalErrorScreen " + reason + ": " + message);
}

void ExceptionHandlerStandIn::LogException(const std::string& condition, const std::exception& x)
{
    Engine::Debug::LogError("ExceptionDuring " + condition + ": " + x.what());
}

} // namespace Kestrix::StandIns
