#pragma once

#include "platform/engine/Event.h"

#include <exception>

namespace Kestrix::Util
{

// The failed-save event: the save managers raise it after a write fails, with the exception.
class ErrorEvents
{
public:
    Engine::Sink<const std::exception&> OnSaveException() { return onSaveException_; }
    void RaiseSaveException(const std::exception& exception) { onSaveException_.Invoke(exception); }

private:
    Engine::Event<const std::exception&> onSaveException_;
};

} // namespace Kestrix::Util
