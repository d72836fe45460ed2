/*
 * Builds the party-pass screen and keeps it current. Construct has to run before Start, because
 * the later methods draw on the services it stores. Start spawns one row per step, wires the
 * buttons and registers a repeating timer that renews the countdown and the price. Refresh redraws
 * the milestone, the bar and the rows at start, on an animal unlock and after a purchase. A
 * purchase runs from PurchasePartyPass through the confirm command to PurchaseConfirmed, which
 * takes the gems and fires the signal.
 */
#include "progression/prizetrack/PrizeTrackView.h"

#include "board/economy/GemRewardReason.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/grid/ISnapGrid.h"
#include "board/hud/IInfoView.h"
#include "board/purchases/IConfirmPurchaseCommand.h"
#include "board/purchases/IPurchasesView.h"
#include "core/data/CostData.h"
#include "core/data/GameData.h"
#include "core/save/IPlayerData.h"
#include "core/save/ISaveManager.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/IconSprite.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Invariant.h"
#include "platform/timer/TimerManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/prizetrack/PrizeTrack.h"
#include "progression/prizetrack/PrizeTrackSettings.h"

namespace Zoravel::Views
{

void PrizeTrackView::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void PrizeTrackView::Construct(Services services)
{
    AbstractView::Construct(services.view);
    services_.emplace(services);
    // An unlock that arrives before Start finds items_ empty, so Refresh then has no rows to
    // update.
    newAnimal_ = services_->board.OnNewAnimalUnlock().Add([this](int level) { Refresh(level); });
}

float PrizeTrackView::Progress(int animalLevel, int previousThreshold, int nextThreshold)
{
    // Equal thresholds would divide by zero; they read as a full bar.
    if (nextThreshold == previousThreshold)
        return 1.0f;
    // The level is an index from 0 while thresholds count from 1, hence the + 1. Index 4 between
    // thresholds 3 and 8 gives (5 - 3) / (8 - 3) = 0.4.
    return static_cast<float>(animalLevel + 1 - previousThreshold) /
           static_cast<float>(nextThreshold - previousThreshold);
}

int PrizeTrackView::HighestLevel() const
{
    return services_->saveManager.PlayerData().MaxUnlockLevel;
}

void PrizeTrackView::Start()
{
    if (!services_)
        return;
    Services& s = *services_;
    const auto& steps = s.settings.GetPrizeTrack();
    Engine::GameObject* content = ScrollContent.Get();
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        // The row receives the address of the element inside the settings' own vector, plus its
        // index from 0.
        PrizeTrackItemView& item = s.itemPool.Spawn(&steps[i], static_cast<int>(i));
        if (content != nullptr)
            item.transform().SetParent(&content->transform(), false);
        items_.emplace_back(item);
    }
    if (Engine::UI::Button* button = CloseButton.Get())
        close_ = button->onClick().Add([this] { Hide(); });
    if (Engine::UI::Button* button = BuyButton.Get())
        buy_ = button->onClick().Add([this] { PurchasePartyPass(); });
    if (Engine::UI::Text* price = GemPriceText.Get())
        price->SetText(Engine::Invariant::ToString(static_cast<std::int32_t>(s.settings.GetEventPassPrice())));
    timer_ = s.timers.Register(TimerSeconds, [this] { UpdateTimer(); }, {.looped = true, .owner = &gameObject()});
    // Comes last so that the rows exist when RefreshItems walks them.
    Refresh(HighestLevel());
}

void PrizeTrackView::Refresh(int animalLevel)
{
    if (!services_)
        return;
    Services& s = *services_;
    if (Engine::UI::Button* button = BuyButton.Get())
        button->gameObject().SetActive(!s.saveManager.PlayerData().PurchasedPartyPass);
    const auto& steps = s.settings.GetPrizeTrack();
    std::size_t next = 0;
    // Stops at the first step not yet reached, which relies on ascending thresholds. With 3, 8, 12
    // and index 4, 3 <= 5 passes and 8 stops the loop, so next is 1.
    while (next < steps.size() && steps[next].Threshold <= animalLevel + 1)
        ++next;
    if (next < steps.size())
    {
        // Before the first step the bar starts from animal 1, so index 0 shows it empty.
        const int previous = next == 0 ? 1 : steps[next - 1].Threshold;
        const int threshold = steps[next].Threshold;
        // For index 4 and threshold 8 the text gets 8 - 4 - 1 = 3 animals to go, and the step's
        // number counted from 1.
        if (Engine::UI::Text* text = NextMilestoneText.Get())
            text->SetText(Engine::Format(s.texts.GetLocalString("PARTY_PASS_DISCOVER"), threshold - animalLevel - 1,
                                         static_cast<int>(next) + 1));
        if (Engine::UI::Image* bar = ProgressBar.Get())
            bar->SetFillAmount(Progress(animalLevel, previous, threshold));
    }
    else if (Engine::GameObject* inner = ProgressInner.Get())
    {
        // Reached when the last step is behind the player or the track has no steps.
        inner->SetActive(false);
    }
    RefreshItems();
}

void PrizeTrackView::RefreshItems()
{
    for (const Engine::Ref<PrizeTrackItemView>& ref : items_)
        if (PrizeTrackItemView* item = ref.Get())
            item->Refresh();
}

void PrizeTrackView::UpdateTimer()
{
    Services& s = *services_;
    const Engine::TimeSpan left = s.settings.GetEventEndDate() - Engine::DateTime::Now();
    if (Engine::UI::Text* text = TimeRemainingText.Get())
        text->SetText(s.texts.GetLocalString("TIME_REMAINING") + " " + s.numberFormatter.FormatDurationWithSeconds(left));
    // Read again on each tick because a settings update can change the price while the screen is
    // open.
    if (Engine::UI::Text* price = GemPriceText.Get())
        price->SetText(Engine::Invariant::ToString(static_cast<std::int32_t>(s.settings.GetEventPassPrice())));
}

void PrizeTrackView::PurchasePartyPass()
{
    Services& s = *services_;
    const int price = s.settings.GetEventPassPrice();
    // A balance equal to the price is enough. With less, the gem offers are queued and no
    // confirmation is asked.
    if (s.wallet.GemBalance() < price)
    {
        s.purchasesView.FilterGems();
        s.purchasesView.QueueForDisplay();
        return;
    }
    s.confirmPurchase.Invoke("Party Pass", Kestrix::Views::IconSprite(s.gameData.PartyPassIcon),
                             Data::CostData{Kestrix::Data::CurrencyType::Gems, static_cast<float>(price)},
                             [this] { PurchaseConfirmed(); });
}

void PrizeTrackView::PurchaseConfirmed()
{
    Services& s = *services_;
    s.wallet.RewardGems(-s.settings.GetEventPassPrice(), Game::GemRewardReason::PartyPass);
    Hide();
    // Refresh reads PurchasedPartyPass, which this method does not set itself. Firing first lets a
    // handler record the purchase before the buy button is redrawn.
    s.signals.Fire(Game::PrizeTrack::PurchasePartyPassSignal{});
    Refresh(HighestLevel());
}

} // namespace Zoravel::Views
