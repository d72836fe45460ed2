#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"

namespace Di
{
class SignalBus;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Zoravel::Commands
{

struct WorldUnlockSignal;

// Stands in for the unlock command until world unlocking lands: it records the world as
// unlocked with fresh per-world values and writes the settings at once. No rule bookkeeping,
// analytics or celebration yet.
class WorldUnlockCommand final : public Di::IInitializable, public Di::IDisposable
{
public:
    using Interfaces = Di::Implements<Di::IInitializable, Di::IDisposable>;
    using Inject = Di::Deps<Di::SignalBus&, Kestrix::SaveData::ISaveManager&>;

    WorldUnlockCommand(Di::SignalBus& signals, Kestrix::SaveData::ISaveManager& saveManager);

    void Initialize() override;
    void Dispose() override;
    void WorldUnlockSignalInvoke(const WorldUnlockSignal& signal);

private:
    Di::SignalBus& signals_;
    Kestrix::SaveData::ISaveManager& saveManager_;
    Engine::ScopedConnection subscription_;
};

} // namespace Zoravel::Commands
