/*
 * Declares a small command that links one bus signal to the world selector. Initialize()
 * subscribes, a signal then passes through Invoke(), and Dispose() ends the subscription.
 */
#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"

namespace Di
{
class SignalBus;
}

namespace Zoravel::Views
{
class IWorldSelectorView;
}

namespace Zoravel::Commands
{

struct WorldUnlockCriteriaChangedSignal;

// Redraws the world selector whenever a requirement table, the price table or the active rule
// changes.
class WorldUnlockCriteriaChangedCommand final : public Di::IInitializable, public Di::IDisposable
{
public:
    using Interfaces = Di::Implements<Di::IInitializable, Di::IDisposable>;
    using Inject = Di::Deps<Di::SignalBus&, Views::IWorldSelectorView&>;

    WorldUnlockCriteriaChangedCommand(Di::SignalBus& signals, Views::IWorldSelectorView& worldSelector)
        : signals_(signals), worldSelector_(worldSelector)
    {
    }

    void Initialize() override;
    void Dispose() override;
    // The signal only says that something changed; its content is not used.
    void Invoke(const WorldUnlockCriteriaChangedSignal& signal);

private:
    // The bus and the selector are references owned elsewhere and must outlive the command.
    Di::SignalBus& signals_;
    Views::IWorldSelectorView& worldSelector_;
    Engine::ScopedConnection subscription_;
};

} // namespace Zoravel::Commands
