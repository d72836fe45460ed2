/*
 * Runs the card bonus screen from the deal to the closing celebration. Show deals shuffled cards
 * if the bonus is due; a picked card reports to SelectionMade, then to RevealFinished, which opens
 * the way to Claim, and the celebration's end comes back through ClaimComplete. AnotherGift and
 * AnotherGiftGems both lead to DoAnotherGift, which replaces the cards. giftsClaimed_ ties the
 * steps together: it picks the event names, closes the screen after the second claim and goes back
 * to zero when a new bonus is due. Construct must run before the other steps, as they read
 * services_.
 */
#include "progression/daily/DailyBonusView.h"

#include "board/achievements/AchievementSignals.h"
#include "board/economy/GemRewardReason.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/purchases/IPurchasesView.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/DailyBonusSettings.h"
#include "core/save/IPlayerData.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/AudioClips.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/IRandomSource.h"
#include "platform/runtime/Invariant.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/daily/DailyBonusAwarder.h"
#include "progression/daily/DailyBonusCelebration.h"

#include <algorithm>
#include <utility>

namespace Zoravel::Views
{

using Kestrix::Util::Ads::AdPlacementType;
using Kestrix::Util::Ads::Mediation::AdErrorState;

namespace
{
void ShowPart(Engine::Component* part, bool active)
{
    if (part != nullptr)
        part->gameObject().SetActive(active);
}

void SetUsable(const Engine::Ref<Engine::UI::Button>& button, bool usable)
{
    if (Engine::UI::Button* target = button.Get())
    {
        target->gameObject().SetActive(usable);
        target->SetInteractable(usable);
    }
}
} // namespace

void DailyBonusView::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void DailyBonusView::Construct(Services services)
{
    // The view services are read before the next line moves the whole struct away.
    AbstractView::Construct(services.view);
    services_.emplace(std::move(services));
    // Nine prizes are needed to fill the grid. Fewer are only logged as an error, and ShowCards
    // then deals a smaller hand.
    if (services_->bonusSettings.bonuses.size() <= 8)
        Engine::Debug::LogError("Not Enough Daily Awards Defined");
}

Engine::Vector3 DailyBonusView::CardPosition(int k, int size, int spacing)
{
    // With size 140 and spacing 40, start is 40 - 140 - 70 = -170 and step is 180, so columns and
    // rows lie at -170, 10 and 190; card 5 is column 2, row 1, at (190, 10). The halving is
    // integer division, so an odd size loses its half unit.
    const int start = spacing - size - size / 2;
    const int step = size + spacing;
    const int column = k % Columns;
    const int row = k / Columns;
    return {static_cast<float>(start + column * step), static_cast<float>(start + row * step), 0.0f};
}

void DailyBonusView::Start()
{
    // A button the scene has not set is skipped. The handlers capture this, so their connections
    // are held in members of the view.
    if (Engine::UI::Button* button = anotherGiftButtonVideo.Get())
        video_ = button->onClick().Add([this] { AnotherGift(); });
    if (Engine::UI::Button* button = anotherGiftButtonGem.Get())
        gems_ = button->onClick().Add([this] { AnotherGiftGems(); });
    if (Engine::UI::Button* button = claimButton.Get())
        claim_ = button->onClick().Add([this] { Claim(); });
    if (Engine::UI::Button* button = closeButton.Get())
        close_ = button->onClick().Add([this] { Hide(); });
}

bool DailyBonusView::BonusAvailable() const
{
    // Needs services_ to be filled; Show checks that before it calls this.
    const Services& s = *services_;
    return Engine::DateTime::Now() >
           s.saveManager.PlayerData().LastBonusGiftTime.AddHours(s.serverSettings.BonusGiftIntervalHours());
}

void DailyBonusView::Show()
{
    if (!services_)
        return;
    // Asked once and kept, so that the reset here and the deal further down follow the same answer
    // even if the interval runs out in between.
    const bool available = BonusAvailable();
    if (available)
    {
        giftsClaimed_ = 0;
        SetUsable(claimButton, false);
        SetAnotherGiftEnabled(false);
        ShowPart(closeButton.Get(), true);
    }
    // Tested after the reset above, so two claims block the screen only until the next bonus is
    // due. With fewer claims and nothing due, the screen opens without a new deal.
    if (giftsClaimed_ > 1)
    {
        Hide();
        return;
    }
    AbstractQueuedView::Show();
    if (available)
    {
        LogEvent("BonusGiftViewOpened");
        for (Kestrix::Util::DailyBonus::DailyBonusAwarder* awarder : services_->awarders)
            awarder->Reset();
        ShowCards();
    }
}

void DailyBonusView::Hide()
{
    AbstractQueuedView::Hide();
    DestroyCards();
}

void DailyBonusView::ShowCards()
{
    const Services& s = *services_;
    const auto& bonuses = s.bonusSettings.bonuses;
    // A shuffle by one fresh draw per prize; equal draws keep the list's order.
    std::vector<std::pair<double, const Kestrix::Data::DailyBonusData*>> order;
    order.reserve(bonuses.size());
    // Each prize takes a draw, even those that will not be dealt: ten prizes use ten draws for
    // nine cards. The entries point into the settings' own list.
    for (const Kestrix::Data::DailyBonusData& bonus : bonuses)
        order.emplace_back(s.random.NextDouble(), &bonus);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Fewer prizes than cards deal what there is.
    const std::size_t count = std::min<std::size_t>(CardCount, order.size());
    Engine::GameObject* grid = GridParent.Get();
    for (std::size_t k = 0; k < count; ++k)
    {
        BonusBox& box = s.boxFactory.Create(this, order[k].second);
        // Parented before it is placed, so that the position counts from the grid.
        if (grid != nullptr)
            box.transform().SetParent(&grid->transform(), false);
        box.transform().SetLocalPosition(CardPosition(static_cast<int>(k), size, spacing));
        boxes_.emplace_back(box);
    }
}

void DailyBonusView::DestroyCards()
{
    // A card may already be gone, in which case its reference gives null and is passed over.
    for (const Engine::Ref<BonusBox>& box : boxes_)
        if (BonusBox* card = box.Get())
            Engine::Destroy(card->gameObject());
    boxes_.clear();
}

BonusBox* DailyBonusView::SelectedBox() const
{
    for (const Engine::Ref<BonusBox>& box : boxes_)
        if (BonusBox* card = box.Get(); card != nullptr && card->Selected())
            return card;
    return nullptr;
}

void DailyBonusView::SelectionMade()
{
    const Services& s = *services_;
    // The count still stands at the claims made before this pick: 0 on the first deal, 1 on the
    // second.
    LogEvent(giftsClaimed_ <= 0 ? "BonusGiftSelected" : "AnotherBonusGiftSelected");
    s.view.audioClips.PlayRewardSound();
    // The interval runs from the pick: a pick never claimed loses the period's prize.
    s.saveManager.PlayerData().LastBonusGiftTime = Engine::DateTime::Now();
    s.saveManager.RequestSave();
    // No way out by the close button between pick and claim; Claim brings it back.
    ShowPart(closeButton.Get(), false);
    float delay = MissedFlipDelay;
    // The other cards turn over one after another. With nine cards the eight missed ones start at
    // 1.0, 1.15 and so on up to 2.05 seconds. The picked card must already report Selected here,
    // or it would be turned as a missed one; skipped cards use up no delay.
    for (const Engine::Ref<BonusBox>& box : boxes_)
    {
        BonusBox* card = box.Get();
        if (card == nullptr || card->Selected())
            continue;
        card->Flip(delay, BonusBox::MissedSize);
        delay += MissedFlipStep;
    }
}

void DailyBonusView::RevealFinished(BonusBox&)
{
    SetUsable(claimButton, true);
}

void DailyBonusView::Claim()
{
    const Services& s = *services_;
    BonusBox* selected = SelectedBox();
    if (selected == nullptr)
        return;
    if (Engine::AudioSource* tally = s.view.audioClips.Tally.Get())
        tally->Play();
    // Switched off before the grant, because the card stays selected after a claim and a second
    // tap would pay the prize again.
    SetUsable(claimButton, false);

    const Kestrix::Data::DailyBonusData& prize = selected->BonusData();
    Kestrix::Util::DailyBonus::DailyBonusAwarder* awarder = prize.Awarder();
    // A prize without an awarder grants nothing and is celebrated with an empty description, but
    // it still counts as a claim.
    if (awarder != nullptr)
        awarder->GrantAward(prize);
    s.signals.Fire(Kestrix::Achievement::DailyBonusSignal{prize.bonusType});

    ShowPart(closeButton.Get(), true);
    SetAnotherGiftEnabled(true);
    if (Engine::UI::Text* label = gemCostLabel.Get())
        label->SetText(Engine::Invariant::ToString(static_cast<std::int64_t>(s.serverSettings.GemCostAnotherDailyGift())));

    const Kestrix::Analytics::AnalyticsParameters parameters{{"Type", Engine::EnumToString(prize.bonusType)},
                                                             {"Rarity", Engine::EnumToString(prize.valueType)}};
    // Raised before the event is named, so the first claim is compared as 1.
    ++giftsClaimed_;
    s.analytics.LogEvent(giftsClaimed_ == 1 ? "BonusGiftClaimed" : "AnotherBonusGiftClaimed", parameters);

    std::string description;
    // Awards with a number are shown as a shortened figure, the others by their awarder's own
    // words.
    if (awarder != nullptr)
        description = awarder->AwardHasNumericalValue(prize)
                          ? s.numberFormatter.ToKmb(awarder->CalculateAward(prize), false, false)
                          : awarder->AwardDescription(prize);
    celebrationHidden_ = s.celebration.Show(s.texts.GetLocalString("BONUS_TITLE"), description,
                                            selected->RewardSprite(), [this] { ClaimComplete(); });
}

void DailyBonusView::ClaimComplete()
{
    // The overlay goes back to its pool and serves others next.
    celebrationHidden_.Disconnect();
    // After the first claim the screen stays open for the offer of another deal; after the second
    // it closes.
    if (giftsClaimed_ > 1)
        Hide();
}

void DailyBonusView::AnotherGift()
{
    const Services& s = *services_;
    // Subscribed before asking: the ad pass answers within the request.
    videoCompleted_ = s.signals.Subscribe<AdSignals::VideoCompleted>(
        [this](const AdSignals::VideoCompleted& completed) { OnVideoCompleted(completed); });
    LogEvent("AnotherBonusGiftRequested");
    // This too has to come before the request: an answer arriving inside Fire may switch the offer
    // back on, and switching it off afterwards would undo that.
    SetAnotherGiftEnabled(false);
    s.signals.Fire(AdSignals::TryShowRewardedVideo{AdPlacementType::AnotherBonusGift});
}

void DailyBonusView::OnVideoCompleted(const AdSignals::VideoCompleted& completed)
{
    // The first answer decides; a watched advert's second answer (closed, no reward) finds no one.
    videoCompleted_.Disconnect();
    // Only a granted, error-free answer for this placement deals again. Anything else, even an
    // answer for another placement, ends the wait and gives the offer back.
    if (completed.type == AdPlacementType::AnotherBonusGift && completed.grantReward &&
        completed.error == AdErrorState::None)
        DoAnotherGift();
    else
        SetAnotherGiftEnabled(true);
}

void DailyBonusView::AnotherGiftGems()
{
    const Services& s = *services_;
    const int price = s.serverSettings.GemCostAnotherDailyGift();
    // A balance equal to the price is enough: at a price of 2, 2 gems buy the deal and 1 gem leads
    // to the shop, with nothing spent.
    if (s.wallet.GemBalance() < price)
    {
        LogEvent("NotEnoughGems");
        s.purchasesView.FilterGems();
        s.purchasesView.QueueForDisplay();
        return;
    }
    LogEvent("AnotherBonusGiftGems");
    // Spending is a reward of a negative amount, with its own reason.
    s.wallet.RewardGems(-price, Game::GemRewardReason::AnotherDailyGift);
    SetAnotherGiftEnabled(false);
    DoAnotherGift();
}

void DailyBonusView::DoAnotherGift()
{
    LogEvent("AnotherBonusGiftGranted");
    ShowPart(closeButton.Get(), false);
    // The old cards must go first, since both calls work on boxes_ and the reverse order would
    // destroy the new deal. giftsClaimed_ is left alone, so the next pick counts as another gift.
    DestroyCards();
    ShowCards();
}

void DailyBonusView::RewardClosed()
{
    SetAnotherGiftEnabled(true);
}

void DailyBonusView::SetAnotherGiftEnabled(bool enabled)
{
    if (Engine::GameObject* panel = anotherGift.Get())
        panel->SetActive(enabled);
    // Only made usable: the remote button layout decides which of the two are shown.
    for (const Engine::Ref<Engine::UI::Button>* button : {&anotherGiftButtonVideo, &anotherGiftButtonGem})
        if (Engine::UI::Button* target = button->Get())
            target->SetInteractable(enabled);
}

void DailyBonusView::LogEvent(const char* name)
{
    // One empty set shared by the events that carry no parameters.
    static const Kestrix::Analytics::AnalyticsParameters none;
    services_->analytics.LogEvent(name, none);
}

} // namespace Zoravel::Views
