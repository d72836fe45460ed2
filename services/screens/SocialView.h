#pragma once

#include "core/save/PlayerFlag.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <map>
#include <optional>
#include <string>

namespace Di
{
class SignalBus;
}

namespace Engine::UI
{
class Button;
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
class AppFinder;
}

namespace Zoravel::Commands
{
class FollowSocialGiftCommand;
}

namespace Kestrix::Views
{

class RewardButton;

// The follow buttons of the three social networks: each opens the game's page in the network's
// app when it is installed, else on its web site, pays the one-time follow gift, and shows its
// gift badge until that gift was paid.
class SocialView final : public Engine::Behaviour,
                         public Di::IInitializable,
                         public Di::IDisposable,
                         public Di::Injectable<SocialView>
{
public:
    // Fired when the follow flags may have changed.
    struct Update
    {
    };

    struct Link
    {
        std::string appLink;
        std::string webLink;
        SaveData::PlayerFlag flag;
    };

    struct Services
    {
        Util::AppFinder& appFinder;
        Zoravel::Commands::FollowSocialGiftCommand& followGiftCommand;
        Di::SignalBus& signals;
        SaveData::ISaveManager& saveData;
        Analytics::IAnalyticsProvider& analytics;
    };
    using Interfaces = Di::Implements<Di::IInitializable, Di::IDisposable>;
    using InjectConstruct = Di::Deps<Util::AppFinder&, Zoravel::Commands::FollowSocialGiftCommand&, Di::SignalBus&,
                                     SaveData::ISaveManager&, Analytics::IAnalyticsProvider&>;
    void Construct(Services services);

    // Parts of the scene: the follow buttons, each with its gift badge.
    Engine::Ref<Engine::UI::Button> FacebookButton;
    Engine::Ref<Engine::UI::Button> TwitterButton;
    Engine::Ref<Engine::UI::Button> InstagramButton;
    Engine::Ref<RewardButton> FacebookReward;
    Engine::Ref<RewardButton> TwitterReward;
    Engine::Ref<RewardButton> InstagramReward;

    void Initialize() override;
    void Dispose() override;

    void Follow(const std::string& serviceName);
    void OnUpdate();

    const std::map<std::string, Link>& socialLookup() const { return socialLookup_; }

protected:
    void OnEnable() override;

private:
    void BuildLookup();

    std::optional<Services> services_;
    std::map<std::string, Link> socialLookup_;
    bool hooked_ = false;
    Engine::ScopedConnection facebook_;
    Engine::ScopedConnection twitter_;
    Engine::ScopedConnection instagram_;
    Engine::ScopedConnection updates_;
};

} // namespace Kestrix::Views
