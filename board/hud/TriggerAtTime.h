#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"

#include <optional>

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Zoravel::UI
{

// Scene art that follows a timed gift: while the gift is due it has raised OnTrigger, and when
// the gift has been picked it raises OnUnTrigger. A new player of the starting world's first
// level, and anyone without a level-2 animal yet, sees nothing.
class TriggerAtTime final : public Engine::Behaviour, public Di::IInjectable
{
public:
    enum class TimeValue
    {
        LastBonusGiftTime = 0,
    };

    struct Services
    {
        Kestrix::SaveData::ISaveManager& saveManager;
        Kestrix::Util::IServerSettings& settings;
    };
    using InjectConstruct = Di::Deps<Kestrix::SaveData::ISaveManager&, Kestrix::Util::IServerSettings&>;
    void Construct(Services services);

    TimeValue timeValue = TimeValue::LastBonusGiftTime;
    bool IsEnabled = false;
    Engine::Sink<> OnTrigger() { return onTrigger_; }
    Engine::Sink<> OnUnTrigger() { return onUnTrigger_; }
    bool Triggered() const { return triggered_; }

    // The time's interval has passed.
    bool TimeElapsed() const;
    void TryTrigger();
    void Trigger();
    void UnTrigger();

protected:
    void Update() override;

private:
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;

    std::optional<Services> services_;
    bool triggered_ = false;
    Engine::Event<> onTrigger_;
    Engine::Event<> onUnTrigger_;
};

} // namespace Zoravel::UI
