#pragma once

#include "board/worldunlock/IActiveWorldUnlockStrategy.h"
#include "core/data/WorldUnlockStrategyType.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"

#include <vector>

namespace Di
{
class SignalBus;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Zoravel::WorldUnlock
{

// Holds the one world-unlock rule in force. The rule is chosen once per install, from remote
// WorldUnlockStrategyType at the first settings that are ready, and kept in the global settings;
// every scene start activates the saved rule. A remote value without a bound rule is logged and
// the merge-point rule serves. Everyone reaches the rule through Get.
class ActiveWorldUnlockStrategy final : public IActiveWorldUnlockStrategy,
                                        public Di::IInitializable,
                                        public Di::IDisposable
{
public:
    static constexpr WorldUnlockStrategyType DefaultUnlockStrategy = WorldUnlockStrategyType::MergePoint;

    using Interfaces = Di::Implements<IActiveWorldUnlockStrategy, Di::IInitializable, Di::IDisposable>;
    using Inject = Di::Deps<Kestrix::Util::IServerSettings&, std::vector<IWorldUnlockStrategy*>,
                            Di::SignalBus&, Kestrix::SaveData::ISaveManager&>;

    ActiveWorldUnlockStrategy(Kestrix::Util::IServerSettings& serverSettings,
                              std::vector<IWorldUnlockStrategy*> strategies, Di::SignalBus& signals,
                              Kestrix::SaveData::ISaveManager& saveManager);

    // The rule in force, or none before the first activation.
    IWorldUnlockStrategy* Get() const override { return active_; }

    void Initialize() override;
    // The active rule stops with its scene: its timer and every subscription go.
    void Dispose() override;

    // Deactivates every rule, then activates this one and tells the world selector.
    void Activate(IWorldUnlockStrategy& strategy);

private:
    void SetWorldUnlockStrategy();
    IWorldUnlockStrategy* Find(WorldUnlockStrategyType type) const;

    Kestrix::Util::IServerSettings& serverSettings_;
    std::vector<IWorldUnlockStrategy*> strategies_;
    Di::SignalBus& signals_;
    Kestrix::SaveData::ISaveManager& saveManager_;
    IWorldUnlockStrategy* active_ = nullptr;
    Engine::ScopedConnection settingsUpdated_;
};

} // namespace Zoravel::WorldUnlock
