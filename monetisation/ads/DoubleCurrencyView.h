/*
 * Declares the offer that lengthens the hearts doubler, together with the upkeep of its end time
 * for owners of the permanent upgrade. Construct supplies the services, Initialize then starts
 * listening for settings changes, and Start wires the scene's buttons. The doubler's end time is
 * not kept here but in the player data, so the view holds only its services, scene parts and
 * connections. Most dependencies are forward declared, and the code that needs their full types
 * sits in the source file.
 */
#pragma once

#include "board/economy/IDoubleCurrencyView.h"
#include "core/util/ads/AdSignals.h"
#include "core/views/AbstractQueuedView.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"

#include <optional>

namespace Di
{
class SignalBus;
}

namespace Engine::UI
{
class Button;
class Text;
} // namespace Engine::UI

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::Notifications
{
class INotificationManager;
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
class IPurchasesView;
}

namespace Zoravel::Commands
{
class IShowFancyUnlockCommand;
}

namespace Zoravel::Data
{
class GameData;
}

namespace Zoravel::Game
{
class ICurrencyTracker;
}

namespace Zoravel::Views
{

// The hearts doubler offer: a rewarded advert or a few gems push the world's doubler end time
// forward by the game data's duration, never beyond its cap from now. While the double-hearts
// upgrade is owned the doubler never ends.
class DoubleCurrencyView final : public Kestrix::Views::AbstractQueuedView,
                                 public IDoubleCurrencyView,
                                 public Di::IInitializable,
                                 public Di::IDisposable,
                                 public Di::IInjectable
{
public:
    // Handed to the celebration command with each reward.
    static constexpr int CelebrationPriority = 2;
    // What the achievements count for one doubler reward.
    static constexpr int AdRewardAmount = 5;

    // References except for the base view's part, so what they name must outlive the view.
    // InjectConstruct follows the same order after three types for the base view, and a new member
    // needs its entry at the matching place.
    struct Services
    {
        Kestrix::Views::AbstractView::Services view;
        Kestrix::SaveData::ISaveManager& saveManager;
        const Data::GameData& gameData;
        Kestrix::Analytics::IAnalyticsProvider& analytics;
        Kestrix::Util::IServerSettings& serverSettings;
        Game::ICurrencyTracker& wallet;
        Kestrix::Views::IPurchasesView& purchasesView;
        Di::SignalBus& signals;
        Commands::IShowFancyUnlockCommand& celebrations;
        const Kestrix::Localization::ILocalizedTextProvider& texts;
        Kestrix::Notifications::INotificationManager& notifications;
    };
    using InjectConstruct =
        Di::Deps<Kestrix::Views::ISharedOverlayView&, Kestrix::Views::AudioClips&,
                 Kestrix::Views::IViewDisplayManager&, Kestrix::SaveData::ISaveManager&, const Data::GameData&,
                 Kestrix::Analytics::IAnalyticsProvider&, Kestrix::Util::IServerSettings&, Game::ICurrencyTracker&,
                 Kestrix::Views::IPurchasesView&, Di::SignalBus&, Commands::IShowFancyUnlockCommand&,
                 const Kestrix::Localization::ILocalizedTextProvider&, Kestrix::Notifications::INotificationManager&>;
    // Has to precede Initialize and the button handlers, which use the services without checking
    // that they are there.
    void Construct(Services services);

    // Set by the scene.
    Engine::Ref<Engine::UI::Button> doItButton;
    Engine::Ref<Engine::UI::Button> doItWithGemsButton;
    Engine::Ref<Engine::UI::Text> gemCostLabel;
    Engine::Ref<Engine::UI::Button> closeButton;
    // Shown by the celebration that follows a reward.
    Engine::SpritePtr BoostIcon;

    // Subscribes to settings changes apart from Start and Show, so the upgrade is noticed without
    // the offer being opened. Dispose ends that.
    void Initialize() override;
    void Dispose() override;
    void Show() override;
    // Asks for a rewarded advert and waits for the answer, which may arrive before this call
    // returns.
    void Watch();
    void PayWithGems();

    // The queued view and the interface are both bases; these forwarders lead calls through either
    // to the single implementation in AbstractQueuedView.
    void QueueForDisplay() override { AbstractQueuedView::QueueForDisplay(); }
    void Hide() override { AbstractQueuedView::Hide(); }
    bool DestroyOnClose() const override { return AbstractQueuedView::DestroyOnClose(); }
    void SetDestroyOnClose(bool destroyOnClose) override { AbstractQueuedView::SetDestroyOnClose(destroyOnClose); }
    void Destroy() override { AbstractQueuedView::Destroy(); }

protected:
    void Start() override;

private:
    // Construct with what InjectConstruct names; defined where the dependencies are complete.
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    using AdSignals = Kestrix::Util::Ads::Mediation::AdSignals;

    void OnVideoCompleted(const AdSignals::VideoCompleted& completed);
    // Common end of both ways to pay. It takes no payment itself, so callers must have charged the
    // gems or checked the advert's answer first.
    void ApplyReward();
    // Needs the services to be present; callers that may run without them check beforehand.
    bool DoubleHeartsOwned() const;
    void SetWatchInteractable(bool interactable);

    // Empty until Construct has run, which Start and Show allow for.
    std::optional<Services> services_;
    // Held from Initialize to Dispose, independent of whether the offer is on screen.
    Engine::ScopedConnection settingsChanged_;
    // Held only while an advert is awaited; ends with the view.
    Engine::ScopedConnection videoCompleted_;
    // Click connections made in Start for the buttons the scene provides.
    Engine::ScopedConnection watch_;
    Engine::ScopedConnection gems_;
    Engine::ScopedConnection close_;
};

} // namespace Zoravel::Views
