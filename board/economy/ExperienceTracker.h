#pragma once

#include "board/economy/IExperienceTracker.h"
#include "platform/di/Deps.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"

namespace Di
{
class SignalBus;
}

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class IApplicationLifecycle;
class IServerSettings;
} // namespace Kestrix::Util

namespace Zoravel::Game
{

// Experience and level of the current world, kept in its record. An award raises at most one
// level; a level-up writes both records at once before anyone hears of it. Platforms opened by
// rewarded adverts (the extended level) are limited per period of the device's clock.
class ExperienceTracker final : public IExperienceTracker, public Di::IInitializable
{
public:
    // Fired on the signal bus after every level-up.
    struct LevelUpSignal
    {
        int Level = 0;
    };

    using Interfaces = Di::Implements<IExperienceTracker, Di::IInitializable>;
    using Inject =
        Di::Deps<Kestrix::Analytics::IAnalyticsProvider&, Kestrix::SaveData::ISaveManager&, Di::SignalBus&,
                 Kestrix::Util::IServerSettings&, Kestrix::Util::IApplicationLifecycle&>;

    ExperienceTracker(Kestrix::Analytics::IAnalyticsProvider& analytics,
                      Kestrix::SaveData::ISaveManager& saveManager, Di::SignalBus& signals,
                      Kestrix::Util::IServerSettings& serverSettings,
                      Kestrix::Util::IApplicationLifecycle& lifecycle);

    // floor(5.375 L² − 3.125 L + 35.125), in single precision.
    static int XpForNextLevel(int currentLevel);

    int CurrentLevel() const override;
    int ExperiencePoints() const override;
    int ExtendedLevel() const override;
    bool ExtendedLevelsAvailable() const override;
    int GetXpForNextLevel(int currentLevel) const override { return XpForNextLevel(currentLevel); }
    void AddExperiencePoints(int numPoints) override;
    void AddFreePlatform() override;

    Engine::Sink<int> OnLevelUp() override { return levelUp_; }
    Engine::Sink<int, int> OnExperiencePointsAdded() override { return pointsAdded_; }
    Engine::Sink<int, int> OnFreePlatformAdded() override { return freePlatformAdded_; }
    Engine::Sink<> OnUpdatePlatforms() override { return updatePlatforms_; }

    // Listens for focus changes, which end an advert period that has run out.
    void Initialize() override;

private:
    void SendEvent(int level);
    void ResetAdvertPeriodIfOver();

    Kestrix::Analytics::IAnalyticsProvider& analytics_;
    Kestrix::SaveData::ISaveManager& saveManager_;
    Di::SignalBus& signals_;
    Kestrix::Util::IServerSettings& serverSettings_;
    Kestrix::Util::IApplicationLifecycle& lifecycle_;
    Engine::Event<int> levelUp_;
    Engine::Event<int, int> pointsAdded_;
    Engine::Event<int, int> freePlatformAdded_;
    Engine::Event<> updatePlatforms_;
    Engine::ScopedConnection focus_;
};

} // namespace Zoravel::Game
