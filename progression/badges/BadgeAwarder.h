#pragma once

#include "core/data/RequirementType.h"
#include "core/data/badges/WorldBadge.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"

#include <map>
#include <vector>

namespace Di
{
class SignalBus;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Zoravel::Requirements
{
class RequirementProcessor;
}

namespace Zoravel::Badge
{

struct BadgeDataSet;

// Awards the current world's badges: at the scene's start both kinds, then the experience badge
// at every level-up and the discovery badge at every new animal. Each evaluation awards at most
// one tier, the highest met, and only when it is above the tier held.
class BadgeAwarder final : public Di::IInitializable, public Di::IDisposable
{
public:
    using Interfaces = Di::Implements<Di::IInitializable, Di::IDisposable>;
    using Inject = Di::Deps<Di::SignalBus&, const BadgeDataSet&, Kestrix::SaveData::ISaveManager&,
                            std::vector<Requirements::RequirementProcessor*>>;

    BadgeAwarder(Di::SignalBus& signals, const BadgeDataSet& badges, Kestrix::SaveData::ISaveManager& saveManager,
                 std::vector<Requirements::RequirementProcessor*> processors);

    void Initialize() override;
    void Dispose() override;

    void EvaluateAndAwardBadgeIfNecessary(WorldBadgeType type);
    bool ShouldAwardWorldBadge(const WorldBadge& candidate) const;

private:
    Di::SignalBus& signals_;
    const BadgeDataSet& badges_;
    Kestrix::SaveData::ISaveManager& saveManager_;
    std::map<Data::RequirementType, Requirements::RequirementProcessor*> processors_;
    Engine::ScopedConnection levelUps_;
    Engine::ScopedConnection newAnimals_;
};

} // namespace Zoravel::Badge
