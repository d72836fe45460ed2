#pragma once

#include "core/util/errors/IExceptionHandler.h"

#include <functional>
#include <utility>

namespace Zoravel::Installer
{

// The exception handler as the save managers receive it: the real handler itself needs the
// core-settings save manager, whose failures it must take, so they reach it through this
// forwarder, which looks the handler up on the first failure rather than at construction.
class DeferredExceptionHandler final : public Kestrix::Util::IExceptionHandler
{
public:
    explicit DeferredExceptionHandler(std::function<Kestrix::Util::IExceptionHandler&()> handler)
        : handler_(std::move(handler))
    {
    }

    void FatalErrorScreen(const std::string& reason, const std::string& message) override
    {
        handler_().FatalErrorScreen(reason, message);
    }
    void LogException(const std::string& condition, const std::exception& x) override
    {
        handler_().LogException(condition, x);
    }

private:
    std::function<Kestrix::Util::IExceptionHandler&()> handler_;
};

} // namespace Zoravel::Installer
