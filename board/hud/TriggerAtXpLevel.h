#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"

#include <optional>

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
}

namespace Zoravel::UI
{

// Scene art of the higher levels: while enabled it raises OnTrigger at its start and on every
// level-up from TriggerAtLevel on, and in any world but the starting one on every level. It also
// keeps the analytics' experience-level parameter current.
class TriggerAtXpLevel final : public Engine::Behaviour, public Di::IInjectable
{
public:
    struct Services
    {
        Kestrix::SaveData::ISaveManager& saveManager;
        Game::IExperienceTracker& experience;
        Kestrix::Analytics::IAnalyticsProvider& analytics;
    };
    using InjectConstruct = Di::Deps<Kestrix::SaveData::ISaveManager&, Game::IExperienceTracker&,
                                     Kestrix::Analytics::IAnalyticsProvider&>;
    void Construct(Services services);

    bool IsEnabled = false;
    int TriggerAtLevel = 10;
    Engine::Sink<> OnTrigger() { return onTrigger_; }

    void TryTrigger();
    // Raises OnTrigger whatever the level.
    void Trigger();
    void LevelUp(int level);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    void SetLevelParameter();

    std::optional<Services> services_;
    Engine::ScopedConnection levelUp_;
    Engine::Event<> onTrigger_;
};

} // namespace Zoravel::UI
