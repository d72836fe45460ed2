#pragma once

#include "board/worlds/IMaxUnlockLevelValidator.h"
#include "platform/di/Deps.h"

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Zoravel::Game
{

// Reports when the global record's copy of a world's highest unlocked animal level disagrees
// with the world record's own. It repairs nothing: which copy is right is not known here.
class MaxUnlockLevelValidator final : public IMaxUnlockLevelValidator
{
public:
    using Interfaces = Di::Implements<IMaxUnlockLevelValidator>;
    using Inject = Di::Deps<Kestrix::SaveData::ISaveManager&, Kestrix::Analytics::IAnalyticsProvider&>;

    MaxUnlockLevelValidator(Kestrix::SaveData::ISaveManager& saveManager,
                            Kestrix::Analytics::IAnalyticsProvider& analytics)
        : saveManager_(saveManager), analytics_(analytics)
    {
    }

    void Validate(WorldId worldId) override;

private:
    Kestrix::SaveData::ISaveManager& saveManager_;
    Kestrix::Analytics::IAnalyticsProvider& analytics_;
};

} // namespace Zoravel::Game
