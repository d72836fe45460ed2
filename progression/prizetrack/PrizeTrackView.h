/*
 * Declares a queued screen that lives in stages: injection fills services_, Start builds the rows
 * and connections, and events then drive the refresh methods. Animal levels passed between these
 * methods are indexes from 0, whereas step thresholds count from 1, so each comparison adds one to
 * the level. The scene references are optional, and the code tests each one before using it.
 */
#pragma once

#include "core/views/AbstractQueuedView.h"
#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/timer/Timer.h"
#include "progression/prizetrack/PrizeTrackItemView.h"

#include <optional>
#include <vector>

namespace Di
{
class SignalBus;
}

namespace Engine::UI
{
class Button;
class Image;
class Text;
} // namespace Engine::UI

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
class NumberFormatter;
}

namespace Kestrix::Views
{
class IPurchasesView;
}

namespace Timers
{
class TimerManager;
}

namespace Zoravel::Commands
{
class IConfirmPurchaseCommand;
}

namespace Zoravel::Game
{
class ICurrencyTracker;
class ISnapGrid;
} // namespace Zoravel::Game

namespace Zoravel::Game
{
class PrizeTrackSettings;
}

namespace Zoravel::Views
{

// The party-pass screen: the steps of the current event world's track, the progress to the next
// step, the time left and the pass's gem price with its buy button.
class PrizeTrackView final : public Kestrix::Views::AbstractQueuedView, public Di::IInjectable
{
public:
    // The period of the repeating timer that calls UpdateTimer.
    static constexpr float TimerSeconds = 1.0f;

    // Apart from view, these are references, so the objects behind them must outlive the screen.
    // InjectConstruct lists the same services in the same order, except that its first three types
    // have no field of their own here.
    struct Services
    {
        Kestrix::Views::AbstractView::Services view;
        Kestrix::SaveData::ISaveManager& saveManager;
        Game::PrizeTrackSettings& settings;
        PrizeTrackItemView::Pool& itemPool;
        Game::ISnapGrid& board;
        Game::ICurrencyTracker& wallet;
        Kestrix::Views::IPurchasesView& purchasesView;
        Commands::IConfirmPurchaseCommand& confirmPurchase;
        Di::SignalBus& signals;
        const Data::GameData& gameData;
        const Kestrix::Util::NumberFormatter& numberFormatter;
        const Kestrix::Localization::ILocalizedTextProvider& texts;
        Timers::TimerManager& timers;
    };
    using InjectConstruct =
        Di::Deps<Kestrix::Views::ISharedOverlayView&, Kestrix::Views::AudioClips&,
                 Kestrix::Views::IViewDisplayManager&, Kestrix::SaveData::ISaveManager&,
                 Game::PrizeTrackSettings&, PrizeTrackItemView::Pool&, Game::ISnapGrid&, Game::ICurrencyTracker&,
                 Kestrix::Views::IPurchasesView&, Commands::IConfirmPurchaseCommand&, Di::SignalBus&,
                 const Data::GameData&, const Kestrix::Util::NumberFormatter&,
                 const Kestrix::Localization::ILocalizedTextProvider&, Timers::TimerManager&>;
    // Also subscribes to animal unlocks. Start does nothing if this has not run.
    void Construct(Services services);

    // Set by the scene.
    Engine::Ref<Engine::GameObject> ScrollContent;
    Engine::Ref<Engine::UI::Button> CloseButton;
    Engine::Ref<Engine::UI::Button> BuyButton;
    Engine::Ref<Engine::UI::Text> GemPriceText;
    // Shows how many animals are still missing and the number of the next step.
    Engine::Ref<Engine::UI::Text> NextMilestoneText;
    Engine::Ref<Engine::UI::Text> TimeRemainingText;
    Engine::Ref<Engine::UI::Image> ProgressBar;
    // Hidden once no further step is left.
    Engine::Ref<Engine::GameObject> ProgressInner;

    // L is the world's highest unlocked animal level.
    void Refresh(int animalLevel);
    // Rewrites both the time left and the price, and needs services_ to be set.
    void UpdateTimer();
    void RefreshItems();
    // Asks for confirmation, or sends a player with too few gems to the purchases view; it takes
    // no gems itself.
    void PurchasePartyPass();
    void PurchaseConfirmed();

    // The progress bar's fill towards the next step: (L + 1 - prev) / (next - prev).
    static float Progress(int animalLevel, int previousThreshold, int nextThreshold);

protected:
    void Start() override;

private:
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    // The saved index of the highest animal, one below the number that thresholds are compared
    // with.
    int HighestLevel() const;

    // Empty until Construct. The optional is needed because a struct of references has no default
    // state.
    std::optional<Services> services_;
    // One entry per step, in track order, added in Start. RefreshItems skips an entry that has
    // become null.
    std::vector<Engine::Ref<PrizeTrackItemView>> items_;
    Timers::Timer timer_;
    // Made in Construct, whereas the two button connections wait for Start.
    Engine::ScopedConnection newAnimal_;
    Engine::ScopedConnection close_;
    Engine::ScopedConnection buy_;
};

} // namespace Zoravel::Views
