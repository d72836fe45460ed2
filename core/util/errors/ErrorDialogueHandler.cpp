/*
 * Initialize subscribes an empty handler to the failed-save event and keeps the connection.
 */
#include "core/util/errors/ErrorDialogueHandler.h"

#include "core/util/errors/ErrorEvents.h"

namespace Kestrix::Util
{

void ErrorDialogueHandler::Initialize()
{
    saveException_ = errorEvents_.OnSaveException().Add([](const std::exception&) {});
}

} // namespace Kestrix::Util
