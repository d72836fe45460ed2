/*
 * Declares the view that offers a pending hearts bonus and lets the player pick how to collect it.
 * A caller sets the amount through the interface and then queues the view; the button handlers
 * turn it into a payout and reset it to zero. The services arrive through Construct, the buttons
 * and labels from the scene, and the handlers need the services while the scene parts may be
 * absent. Most dependencies are only forward declared here, which is why the injection hook is
 * defined in the source file.
 */
#pragma once

#include "board/butterflies/IDoubleButterflyBonusView.h"
#include "core/util/ads/AdSignals.h"
#include "core/views/AbstractQueuedView.h"
#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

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

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class IServerSettings;
class NumberFormatter;
} // namespace Kestrix::Util

namespace Kestrix::Views
{
class IPurchasesView;
}

namespace Zoravel::Commands
{
class IShowFancyUnlockCommand;
}

namespace Zoravel::Game
{
class ICurrencyTracker;
}

namespace Zoravel::Views
{

class CommonUISprites;

// The frenzy's hearts, doubled for a rewarded advert, tripled for a few gems, or collected as
// they are. It opens only for a positive amount.
class DoubleButterflyBonusView final : public Kestrix::Views::AbstractQueuedView,
                                       public IDoubleButterflyBonusView,
                                       public Di::IInjectable
{
public:
    // Handed to the celebration command with each payout.
    static constexpr int CelebrationPriority = 2;

    // Apart from the base view's part these are references, so the view owns none of them and they
    // must outlive it. InjectConstruct lists the types in the same order, after three for the base
    // view; keep the two in step.
    struct Services
    {
        Kestrix::Views::AbstractView::Services view;
        Kestrix::SaveData::ISaveManager& saveManager;
        Di::SignalBus& signals;
        Kestrix::Analytics::IAnalyticsProvider& analytics;
        Kestrix::Util::IServerSettings& serverSettings;
        Game::ICurrencyTracker& wallet;
        Kestrix::Views::IPurchasesView& purchasesView;
        Commands::IShowFancyUnlockCommand& celebrations;
        const Kestrix::Localization::ILocalizedTextProvider& texts;
        const Kestrix::Util::NumberFormatter& numberFormatter;
        const CommonUISprites& sprites;
    };
    using InjectConstruct =
        Di::Deps<Kestrix::Views::ISharedOverlayView&, Kestrix::Views::AudioClips&,
                 Kestrix::Views::IViewDisplayManager&, Kestrix::SaveData::ISaveManager&, Di::SignalBus&,
                 Kestrix::Analytics::IAnalyticsProvider&, Kestrix::Util::IServerSettings&, Game::ICurrencyTracker&,
                 Kestrix::Views::IPurchasesView&, Commands::IShowFancyUnlockCommand&,
                 const Kestrix::Localization::ILocalizedTextProvider&, const Kestrix::Util::NumberFormatter&,
                 const CommonUISprites&>;
    // Must run before the handlers below, which read the services without a check. Start and Show
    // cope without it.
    void Construct(Services services);

    // Set by the scene.
    Engine::Ref<Engine::UI::Button> doItButton;
    Engine::Ref<Engine::UI::Button> doItWithGemsButton;
    // Collects the plain amount.
    Engine::Ref<Engine::UI::Button> claimBaseButton;
    Engine::Ref<Engine::UI::Text> gemCostLabel;
    Engine::Ref<Engine::UI::Text> bonusText;
    Engine::Ref<Engine::UI::Text> videoBonusText;
    Engine::Ref<Engine::UI::Text> gemBonusText;

    float BonusAmount() const override { return bonusAmount_; }
    // Only stores the amount. The labels are written in Show, so a change made while the view is
    // open does not reach them.
    void SetBonusAmount(float amount) override { bonusAmount_ = amount; }

    void Show() override;
    // Starts the wait for a rewarded advert; the payout comes later, or within this call when the
    // answer is immediate.
    void Watch();
    void PayWithGems();
    void ClaimBaseBonus();

    // A bonus of 0 never enters the queue, where it would stand on top unseen.
    void QueueForDisplay() override;
    // Both the queued view and the interface are bases, so these forwarders send calls made
    // through either to the one implementation in AbstractQueuedView.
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
    // Takes the amount with its factor already applied, so callers multiply before the pending
    // bonus is cleared.
    void Collect(float amount);
    void SetWatchInteractable(bool interactable);

    // Empty until Construct has run.
    std::optional<Services> services_;
    // Zero means there is nothing to collect: such a view is neither queued nor shown.
    float bonusAmount_ = 0.0f;
    // Held only while an advert is awaited; ends with the view.
    Engine::ScopedConnection videoCompleted_;
    // Click connections made in Start, one for each button the scene provides.
    Engine::ScopedConnection watch_;
    Engine::ScopedConnection gems_;
    Engine::ScopedConnection claim_;
};

} // namespace Zoravel::Views
