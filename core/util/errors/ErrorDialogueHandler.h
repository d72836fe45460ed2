#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"

namespace Kestrix::Util
{

class ErrorEvents;

// Listens to the world scene's failed-save event. A failed save shows the player nothing.
class ErrorDialogueHandler final : public Di::IInitializable
{
public:
    using Interfaces = Di::Implements<Di::IInitializable>;
    using Inject = Di::Deps<ErrorEvents&>;

    explicit ErrorDialogueHandler(ErrorEvents& errorEvents) : errorEvents_(errorEvents) {}

    void Initialize() override;

private:
    ErrorEvents& errorEvents_;
    Engine::ScopedConnection saveException_;
};

} // namespace Kestrix::Util
