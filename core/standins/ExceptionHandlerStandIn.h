#pragma once

#include "core/util/errors/IExceptionHandler.h"
#include "platform/di/Deps.h"

namespace Kestrix::StandIns
{

// Stands in for the exception handler until the crash reporter and the error scene exist: it only
// logs.
class ExceptionHandlerStandIn final : public Util::IExceptionHandler
{
public:
    using Interfaces = Di::Implements<Util::IExceptionHandler>;
    using Inject = Di::Deps<>;

    void FatalErrorScreen(const std::string& reason, const std::string& message) override;
    void LogException(const std::string& condition, const std::exception& x) override;
};

} // namespace Kestrix::StandIns
