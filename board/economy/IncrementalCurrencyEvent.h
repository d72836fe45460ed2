#pragma once

#include "platform/di/Deps.h"
#include "platform/engine/Event.h"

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

class IExperienceTracker;

// Reports the hearts moved through the wallet during each level ("GrindCurrencyPerLevel") and
// starts the count again. The save that ends the level's award carries the reset.
class IncrementalCurrencyEvent final
{
public:
    using Inject = Di::Deps<IExperienceTracker&, Kestrix::SaveData::ISaveManager&,
                            Kestrix::Analytics::IAnalyticsProvider&>;

    IncrementalCurrencyEvent(IExperienceTracker& experience, Kestrix::SaveData::ISaveManager& saveManager,
                             Kestrix::Analytics::IAnalyticsProvider& analytics);

private:
    void OnLevelUp();

    Kestrix::SaveData::ISaveManager& saveManager_;
    Kestrix::Analytics::IAnalyticsProvider& analytics_;
    Engine::ScopedConnection levelUp_;
};

} // namespace Zoravel::Game
