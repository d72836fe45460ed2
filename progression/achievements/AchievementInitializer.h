#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"

namespace Di
{
class SignalBus;
}

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Kestrix::Data
{
class NotificationsData;
}

namespace Zoravel::Game
{
class IExperienceTracker;
}

namespace Kestrix::Achievement
{

// Switches achievements on in the world scene once the remote switch allows it and this world's
// experience level reaches the remote unlock level (at the start, or at a later level-up).
class AchievementInitializer final : public Di::IInitializable
{
public:
    using Interfaces = Di::Implements<Di::IInitializable>;
    using Inject = Di::Deps<Util::IServerSettings&, Zoravel::Game::IExperienceTracker&, Di::SignalBus&,
                            Data::NotificationsData&>;

    AchievementInitializer(Util::IServerSettings& settings, Zoravel::Game::IExperienceTracker& experience,
                           Di::SignalBus& signals, Data::NotificationsData& notifications);

    void Initialize() override;
    void CheckTrigger(int level);

private:
    Util::IServerSettings& settings_;
    Zoravel::Game::IExperienceTracker& experience_;
    Di::SignalBus& signals_;
    Data::NotificationsData& notifications_;
    Engine::ScopedConnection levelUp_;
};

} // namespace Kestrix::Achievement
