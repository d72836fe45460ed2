#pragma once

#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"

#include <memory>
#include <optional>

namespace Di
{
class SignalBus;
}

namespace Engine::UI
{
class Image;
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
class IServerSettings;
}

namespace Kestrix::Views
{
class Tab;
}

namespace Zoravel::Game
{
class IExperienceTracker;
}

namespace Zoravel::Views
{
class ReferralCodeView;
}

namespace Zoravel::UI::Tabs
{

// The referral side tab. It shows itself while its red dot is lit, and during the first hours
// after it first started (ReferralTabForceShowHours) when the player is in another world than the
// first one or has done the tutorial and reached ReferralTabLevel. In the first
// ReferralViewForceExpiryHours it opens the referral screen by itself, at most once per
// ReferralViewForceCooldownHours, once the screen is ready and shows no error. It never hides.
class ReferralTab final : public Engine::Behaviour, public Di::IInjectable
{
public:
    using InjectConstruct = Di::Deps<Kestrix::Analytics::IAnalyticsProvider&, Views::ReferralCodeView&,
                                     Kestrix::Util::IServerSettings&, Kestrix::SaveData::ISaveManager&, Di::SignalBus&,
                                     Game::IExperienceTracker&>;
    void Construct(Kestrix::Analytics::IAnalyticsProvider& analytics, Views::ReferralCodeView& referralView,
                   Kestrix::Util::IServerSettings& settings, Kestrix::SaveData::ISaveManager& saveManager,
                   Di::SignalBus& signals, Game::IExperienceTracker& experience);

    // The tab's icon.
    Engine::Ref<Engine::UI::Image> tabImage;

    // The tab check, then the screen check.
    void CheckConditions();
    void SetTabImage(Engine::SpritePtr sprite);
    Engine::Sink<> OnClickEvent() { return onClick_; }

protected:
    void Start() override;

private:
    struct Services
    {
        Kestrix::Analytics::IAnalyticsProvider& analytics;
        Views::ReferralCodeView& referralView;
        Kestrix::Util::IServerSettings& settings;
        Kestrix::SaveData::ISaveManager& saveManager;
        Di::SignalBus& signals;
        Game::IExperienceTracker& experience;
    };

    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    bool ProgressMade() const;
    void CheckTab();
    void CheckScreen();
    Async::Task<void> ForceOpen();
    void Clicked();

    std::optional<Services> services_;
    Engine::Ref<Kestrix::Views::Tab> tab_;
    Engine::Event<> onClick_;
    Engine::ScopedConnection click_;
    Engine::ScopedConnection levelUp_;
    Engine::ScopedConnection tutorialComplete_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace Zoravel::UI::Tabs
