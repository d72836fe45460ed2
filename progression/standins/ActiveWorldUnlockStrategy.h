#pragma once

#include "board/worldunlock/IActiveWorldUnlockStrategy.h"
#include "platform/di/Deps.h"
#include "platform/di/IInitializable.h"

#include <vector>

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Zoravel::WorldUnlock
{

class IWorldUnlockStrategy;

// Stands in for the holder of the world-unlock rule until the rules land: it activates the bound
// rule that the global record names, the merge-point rule while it names none, and changes no
// record. Made without rules (in tests), it holds what is handed over.
class ActiveWorldUnlockStrategy final : public IActiveWorldUnlockStrategy, public Di::IInitializable
{
public:
    using Interfaces = Di::Implements<IActiveWorldUnlockStrategy, Di::IInitializable>;
    using Inject = Di::Deps<std::vector<IWorldUnlockStrategy*>, Kestrix::SaveData::ISaveManager&>;

    ActiveWorldUnlockStrategy() = default;
    ActiveWorldUnlockStrategy(std::vector<IWorldUnlockStrategy*> rules, Kestrix::SaveData::ISaveManager& saveManager)
        : rules_(std::move(rules)), saveManager_(&saveManager)
    {
    }

    IWorldUnlockStrategy* Get() const override { return active_; }
    void Activate(IWorldUnlockStrategy& rule) { active_ = &rule; }
    void Initialize() override;

private:
    std::vector<IWorldUnlockStrategy*> rules_;
    Kestrix::SaveData::ISaveManager* saveManager_ = nullptr;
    IWorldUnlockStrategy* active_ = nullptr;
};

} // namespace Zoravel::WorldUnlock
