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

namespace Zoravel::Data
{
struct WorldSet;
}

namespace Zoravel::Views
{
class INewBiomePopup;
class IWorldSelectorView;
} // namespace Zoravel::Views

namespace Zoravel::Commands
{

struct WorldUnlockSignal;

// Stands in for the unlock command until world unlocking lands: it records the world as
// unlocked with fresh per-world values, writes the records at once, celebrates the world (when
// asked, after the first-run tutorial, never an event world) and redraws the world selector. No
// rule bookkeeping or analytics yet.
class WorldUnlockCommand final : public Di::IInitializable, public Di::IDisposable
{
public:
    using Interfaces = Di::Implements<Di::IInitializable, Di::IDisposable>;
    using Inject = Di::Deps<Di::SignalBus&, Kestrix::SaveData::ISaveManager&, Views::IWorldSelectorView&,
                            Views::INewBiomePopup&, const Data::WorldSet&>;

    WorldUnlockCommand(Di::SignalBus& signals, Kestrix::SaveData::ISaveManager& saveManager,
                       Views::IWorldSelectorView& worldSelector, Views::INewBiomePopup& newBiomePopup,
                       const Data::WorldSet& worlds);

    void Initialize() override;
    void Dispose() override;
    void WorldUnlockSignalInvoke(const WorldUnlockSignal& signal);

private:
    Di::SignalBus& signals_;
    Kestrix::SaveData::ISaveManager& saveManager_;
    Views::IWorldSelectorView& worldSelector_;
    Views::INewBiomePopup& newBiomePopup_;
    const Data::WorldSet& worlds_;
    Engine::ScopedConnection subscription_;
};

} // namespace Zoravel::Commands
