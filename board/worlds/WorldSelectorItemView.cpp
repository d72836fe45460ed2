/*
 * Draws one world's card and handles its buttons. Configure reads the save, the world's record and
 * the unlock rule in force, hides the state panels and then shows those of the first state that
 * matches. A click on enter goes straight to the switch command, while a click on buy only raises
 * an event with the world and the last price drawn, leaving the payment to the selector. The offer
 * banner lives apart from these states: EnableOfferBanner starts it together with a one-second
 * timer, and DisableOfferBanner or destruction stops it. Configure tolerates a card that has not
 * been constructed; the other drawing methods take the services and the world for granted.
 */
#include "board/worlds/WorldSelectorItemView.h"

#include "board/badges/IBadgeItemViewFactory.h"
#include "board/purchases/ICatalogItem.h"
#include "board/purchases/IPurchaseUpgradeCommand.h"
#include "board/worlds/ISwitchBiomeCommand.h"
#include "board/worlds/PriceText.h"
#include "board/worlds/WorldSelectorView.h"
#include "board/worldunlock/IActiveWorldUnlockStrategy.h"
#include "board/worldunlock/IWorldUnlockGemCostCalculator.h"
#include "board/worldunlock/IWorldUnlockStrategy.h"
#include "core/data/PackData.h"
#include "core/data/badges/BadgeDataSet.h"
#include "core/data/worlds/WorldData.h"
#include "core/data/worlds/WorldSet.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/save/session/IPlayerSessionData.h"
#include "core/settings/IServerSettings.h"
#include "core/settings/WorldSelectorOfferData.h"
#include "core/util/extensions/SceneUtil.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/IconSprite.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Invariant.h"
#include "platform/runtime/TimeSpan.h"
#include "platform/timer/TimerManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Zoravel::Views
{

namespace
{

// The saved progress has to go past this number: 5 still counts as unfinished, 6 as finished.
constexpr int FinishedTutorialStep = 5;
constexpr const char* WorldChooserScene = "WorldChooser";

// Template references may be left unset, so an absent object is skipped and the rest of the card
// still draws.
void Show(const Engine::Ref<Engine::GameObject>& object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

// Replaces each occurrence and resumes behind the inserted text, so a replacement that contains
// the placeholder is not expanded again. The placeholder must not be empty, or the search would
// keep matching and the text would grow without end.
void ReplaceAll(std::string& text, std::string_view what, const std::string& with)
{
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

bool Contains(const std::vector<Game::WorldId>& worlds, Game::WorldId world)
{
    return std::find(worlds.begin(), worlds.end(), world) != worlds.end();
}

} // namespace

// Keeps the references and the record only; nothing is drawn until Configure is called. The world
// is held by pointer, so its record has to outlive the card.
void WorldSelectorItemView::Construct(Services services, const Data::WorldData* world)
{
    services_.emplace(services);
    world_ = world;
}

Engine::UI::Text* WorldSelectorItemView::Title() const
{
    return name.Get();
}

// Gates both entering and buying: until it holds, only the starting world gets an enter button and
// the gem button stays hidden.
bool WorldSelectorItemView::TutorialComplete() const
{
    return services_->saveManager.PlayerData().TutorialProgress > FinishedTutorialStep;
}

// Can be called again whenever the save changes. The order of the tests matters, as the first
// match wins: a world marked as coming soon is drawn that way even if it is in the unlocked list.
void WorldSelectorItemView::Configure()
{
    if (!services_ || world_ == nullptr)
        return;
    const Services& s = *services_;
    const Data::WorldData& w = *world_;
    const Kestrix::SaveData::IPlayerSettings& settings = s.saveManager.Settings();

    if (name)
    {
        std::string title = s.texts.GetLocalString(w.NameToken);
        // Only the first space becomes a line break, so "Old Pine World" is set as "Old" above
        // "Pine World". A name of one word stays on one line.
        if (const auto blank = title.find(' '); blank != std::string::npos)
            title[blank] = '\n';
        name->SetText(title);
    }
    if (door)
        door->SetSprite(Kestrix::Views::IconSprite(w.Door));
    if (animal)
        animal->SetSprite(Kestrix::Views::IconSprite(w.Animal));
    if (background)
        background->SetSprite(Kestrix::Views::IconSprite(w.Background));
    if (banner)
        banner->gameObject().SetActive(w.IsEvent);

    // The branches below only switch panels on, so those left from an earlier state must go off
    // first; otherwise a world unlocked since the last draw would still show its lock.
    for (const auto* panel : {&pnlComingSoon, &pnlDoorLock, &pnlNoProgress, &pnlProgress, &pnlUnlocked,
                              &pnlWorldProgress, &pnlLockedMessage})
        Show(*panel, false);
    // Follows the stored offer rather than the world's state, so a redraw does not drop a running
    // offer.
    Show(purhcaseOfferBanner, specialOfferItem_ != nullptr);

    WorldUnlock::IWorldUnlockStrategy* rule = s.unlockStrategy.Get();
    if (w.IsComingSoon)
    {
        Show(pnlComingSoon, true);
        ShowLockImage(false);
        // A world that is coming soon keeps its full colours, unlike the locked states.
        SetGreyed(false);
        if (comingSoonText)
            comingSoonText->SetText(s.texts.GetLocalString("COMING_SOON_TARNWICK_TITLE"));
        if (eventText)
            eventText->SetText(s.texts.GetLocalString("NEW_EVENT_TITLE"));
    }
    else if (Contains(settings.UnlockedWorlds, w.WorldId))
    {
        ShowEnterButton();
        Show(pnlUnlocked, true);
        Show(pnlWorldProgress, true);
        ShowWorldProgress();
        ShowLockImage(false);
        // Grey under exactly the condition that makes ShowEnterButton hide its button: tutorial
        // unfinished and not the starting world. Change the two together.
        SetGreyed(!TutorialComplete() && w.WorldId != settings.StartingWorld);
    }
    else if (rule != nullptr && rule->IsUnlockInProgress(w.WorldId))
    {
        // An earlier draw may have connected the enter button, and this world cannot be entered
        // yet.
        RemoveEnterClick();
        ShowProgressPanel();
        ShowLockImage(true);
        SetGreyed(true);
        Show(pnlProgress, true);
        Show(pnlDoorLock, true);
        // The rule's present cost may be lower than the initial price, in which case the sale
        // badge appears.
        ConfigureBuyButton(rule->GetGemCost(w));
    }
    else if (!Contains(s.serverSettings.GetExclusivelyPurchasableWorlds(), w.WorldId) &&
             !Contains(s.serverSettings.GetAdvancePurchasableWorlds(), w.WorldId))
    {
        // Plain locked world: not in progress and in neither purchasable list. It gets the lock
        // panels and perhaps a hint, but no price is set up.
        ShowLockImage(true);
        SetGreyed(true);
        Show(pnlNoProgress, true);
        Show(pnlDoorLock, true);
        ShowLockMessage();
    }
    else
    {
        // What remains is a world in one of the purchasable lists that has no unlock in progress.
        RemoveEnterClick();
        Show(pnlUnlocked, true);
        // The unlocked panel is on although the player does not own the world, so the enter button
        // is switched off separately.
        if (enterButton)
            enterButton->gameObject().SetActive(false);
        ShowLockImage(false);
        SetGreyed(true);
        Show(pnlProgress, true);
        ShowLockMessage();
        // The initial price is passed as the cost, so the sale test finds no difference and the
        // badge stays hidden.
        ConfigureBuyButton(s.gemCosts.GetGemCostEntry(w.WorldId).InitialPrice);
    }
}

// The argument is only a request. The image appears when the rule in force unlocks by experience
// level; under another rule, or none, it is hidden even if asked for.
void WorldSelectorItemView::ShowLockImage(bool asked)
{
    if (!lockImage)
        return;
    const WorldUnlock::IWorldUnlockStrategy* rule = services_->unlockStrategy.Get();
    lockImage->gameObject().SetActive(asked && rule != nullptr &&
                                      rule->UnlockType() == WorldUnlock::WorldUnlockStrategyType::ExperienceLevel);
}

// Background and border take the lighter grey, the pictures and banner the much darker one. White
// is set explicitly when not greyed, so a card that was grey regains its colours on the next draw.
void WorldSelectorItemView::SetGreyed(bool greyed)
{
    const Engine::Color light = greyed ? LockedColor : Engine::Color::white();
    const Engine::Color dark = greyed ? DarkLockedColor : Engine::Color::white();
    if (background)
        background->SetColor(light);
    if (border)
        border->SetColor(light);
    if (animal)
        animal->SetColor(dark);
    if (door)
        door->SetColor(dark);
    if (banner)
        banner->SetColor(dark);
    if (bannerText)
        bannerText->SetColor(dark);
}

void WorldSelectorItemView::ShowEnterButton()
{
    if (!enterButton)
        return;
    const bool shown = TutorialComplete() || world_->WorldId == services_->saveManager.Settings().StartingWorld;
    enterButton->gameObject().SetActive(shown);
    // Leaves before the click is connected, so a hidden button gains no handler.
    if (!shown)
        return;
    if (enterButtonText)
        enterButtonText->SetText(services_->texts.GetLocalString("ENTER"));
    // The connection sits in a single member that a redraw assigns over, instead of a list that
    // would grow with each draw.
    enterClick_ = enterButton->onClick().Add([this] { OnClick(); });
}

void WorldSelectorItemView::RemoveEnterClick()
{
    enterClick_.Disconnect();
}

void WorldSelectorItemView::ShowWorldProgress()
{
    const Services& s = *services_;
    const Kestrix::SaveData::IPlayerSettings& settings = s.saveManager.Settings();
    const Game::WorldId id = world_->WorldId;
    if (crittersDiscovered)
    {
        const auto found = settings.MaxUnlockLevel.find(id);
        // The saved level counts from zero and a missing entry reads as zero. With 30 critters, a
        // saved 4 gives "5/30" and a world without an entry gives "1/30".
        const int discovered = (found != settings.MaxUnlockLevel.end() ? found->second : 0) + 1;
        crittersDiscovered->SetText(Engine::Format("{0}/{1}", discovered, world_->CritterCount));
    }
    if (experienceLevel)
    {
        const auto found = settings.ExperienceLevel.find(id);
        // Unlike the critter level, this value is shown as saved, and a missing entry reads as
        // level 1.
        experienceLevel->SetText(Engine::Invariant::ToString(found != settings.ExperienceLevel.end() ? found->second : 1));
    }
    if (!badgeParent)
        return;
    // The badges are rebuilt on each draw; without this they would pile up.
    Kestrix::Util::SceneUtil::ClearChildren(badgeParent->gameObject());
    bool held = false;
    for (const Badge::WorldBadge& badge : settings.WorldBadges)
    {
        if (badge.WorldId != id)
            continue;
        // Set before the definition is looked up: a held badge with no matching definition gets no
        // view, yet it still keeps the empty badge below from being made.
        held = true;
        const bool defined = std::any_of(s.badges.WorldBadges.begin(), s.badges.WorldBadges.end(),
                                         [&badge](const Badge::WorldBadgeData& data)
                                         { return data.WorldId == badge.WorldId && data.Type == badge.Type; });
        if (defined)
            s.badgeViews.Create(&badge).transform().SetParent(badgeParent.Get(), false);
    }
    // A null badge asks the factory for the view of a world that holds none.
    if (!held)
        s.badgeViews.Create(nullptr).transform().SetParent(badgeParent.Get(), false);
}

// Empties the container before looking at the rule, so a missing rule or another unlock type
// leaves it empty instead of showing an old panel. The new panel gets only the world here and
// fills itself when it starts.
void WorldSelectorItemView::ShowProgressPanel()
{
    if (!pnlProgressContainer)
        return;
    Kestrix::Util::SceneUtil::ClearChildren(pnlProgressContainer->gameObject());
    const WorldUnlock::IWorldUnlockStrategy* rule = services_->unlockStrategy.Get();
    if (rule == nullptr)
        return;
    Engine::Transform* panel = nullptr;
    if (rule->UnlockType() == WorldUnlock::WorldUnlockStrategyType::ExperienceLevel)
        panel = &services_->experiencePanels.Create(world_).transform();
    else if (rule->UnlockType() == WorldUnlock::WorldUnlockStrategyType::MergePoint)
        panel = &services_->mergePointPanels.Create(world_).transform();
    if (panel == nullptr)
        return;
    panel->SetParent(pnlProgressContainer.Get(), false);
    // Set after parenting, so the panel is drawn at its container's scale.
    panel->SetLocalScale(Engine::Vector3::one());
}

// The cost given here is the one shown, kept and later sent with the click, so the player is
// charged the price on the card.
void WorldSelectorItemView::ConfigureBuyButton(int cost)
{
    if (!getNowButton)
        return;
    if (!TutorialComplete())
    {
        getNowButton->gameObject().SetActive(false);
        return;
    }
    const Services& s = *services_;
    getNowButton->gameObject().SetActive(true);
    if (getNowButtonText)
        getNowButtonText->SetText(s.texts.GetLocalString("GET_NOW"));
    getNowClick_ = getNowButton->onClick().Add([this] { GetNowButtonOnClick(); });
    currentGemPrice_ = cost;
    if (gemPrice)
        gemPrice->SetText(Engine::Invariant::ToString(cost));
    const int initial = s.gemCosts.GetGemCostEntry(world_->WorldId).InitialPrice;
    // Requiring an initial price above zero also keeps the percentage below from dividing by zero.
    const bool sale = initial > 0 && cost < initial;
    Show(saleBadge, sale);
    if (sale && saleBadgeText)
    {
        // Cut down, not rounded, so the discount is never overstated: from 300 to 199 is 33.67
        // percent and shows as 33.
        const double off = std::trunc(100.0 * static_cast<double>(initial - cost) / static_cast<double>(initial));
        saleBadgeText->SetText(Engine::Invariant::ToString(static_cast<int>(off)) + "%\n" +
                               s.texts.GetLocalString("OFF"));
    }
}

// Applies to the merge-point rule only and names one world, the first in the record's order that
// is still locked. If A, B and C are needed and A is owned, the message names B. With none
// missing, the panel stays hidden as Configure left it.
void WorldSelectorItemView::ShowLockMessage()
{
    const Services& s = *services_;
    const WorldUnlock::IWorldUnlockStrategy* rule = s.unlockStrategy.Get();
    if (rule == nullptr || rule->UnlockType() != WorldUnlock::WorldUnlockStrategyType::MergePoint)
        return;
    const auto& unlocked = s.saveManager.Settings().UnlockedWorlds;
    for (Game::WorldId needed : world_->MergePointUnlockRequirement.WorldsUnlocked.WorldIds)
    {
        if (Contains(unlocked, needed))
            continue;
        Show(pnlLockedMessage, true);
        if (lockedMessageText)
            lockedMessageText->SetText(Engine::Format(s.texts.GetLocalString("UNLOCK_MESSAGE"),
                                                      s.texts.GetLocalString(s.worlds.GetNameToken(needed))));
        return;
    }
}

// The selector is hidden first, whichever way the click then goes.
void WorldSelectorItemView::OnClick()
{
    const Services& s = *services_;
    s.selector.Hide();
    // Tested before the current world, so in the chooser scene even the current world can be
    // picked and is entered.
    if (runtime().scenes().activeScene().name() == WorldChooserScene)
    {
        s.switchCommand.SwitchBiome(world_->WorldId);
        return;
    }
    // Elsewhere, choosing the world the player is already in just closes the selector.
    if (world_->WorldId == s.saveManager.Settings().CurrentWorld())
        return;
    // Counted before the switch begins, so whatever reads the count during the switch finds this
    // one included.
    s.sessionData.SetBiomeSwitchCount(s.sessionData.BiomeSwitchCount() + 1);
    s.switchCommand.SwitchBiomeWithInterstitial(world_->WorldId);
}

// The balance is not looked at here; the selector's GemPurchase does that.
void WorldSelectorItemView::GetNowButtonOnClick()
{
    gemBuyClick_.Invoke(world_->WorldId, currentGemPrice_);
}

// The item must outlive the banner, as its address is stored and the click handler refers to it.
// The callback is handed to the purchase command to pay out the bonus.
void WorldSelectorItemView::EnableOfferBanner(const Kestrix::Store::ICatalogItem& purhcaseItem,
                                              const Kestrix::Data::PackData& purchaseData,
                                              std::function<void()> bonusComplete)
{
    const Services& s = *services_;
    const int gems = purchaseData.currencyItems.empty() ? 0 : purchaseData.currencyItems.front().value;
    specialOfferItem_ = &purhcaseItem;
    Show(purhcaseOfferBanner, true);
    if (txtOfferDescriptionText)
    {
        std::string text = s.texts.GetLocalString("WORLD_SELECTOR_TEXT");
        // {X} is the pack's own amount and {Y} the doubled one: a pack of 500 reads 500 and 1000.
        // The second half comes from the bonus callback, not from the pack.
        ReplaceAll(text, "{X}", Engine::Invariant::ToString(gems));
        ReplaceAll(text, "{Y}", Engine::Invariant::ToString(2 * gems));
        txtOfferDescriptionText->SetText(text);
    }
    if (txtOfferAmount)
        txtOfferAmount->SetText(Engine::Invariant::ToString(2 * gems));
    if (txtOfferPrice)
        txtOfferPrice->SetText(purhcaseItem.Price());
    // Twice the price in the store's own currency and form, not the device's.
    if (txtOrigPrice)
        txtOrigPrice->SetText(FormatLikePrice(2.0 * purhcaseItem.PriceValue().ToDouble(), purhcaseItem.Price()));
    // The handler keeps its own copy of the callback and does not move it out, so a second click
    // still has one to pass on.
    if (btnPurhcaseOffer)
        offerClick_ = btnPurhcaseOffer->onClick().Add(
            [this, &purhcaseItem, done = std::move(bonusComplete)]
            { services_->purchaseCommand.Invoke(purhcaseItem, done, true); });
    updateTimer_ = s.timers.Register(1.0f, [this] { UpdateOfferTime(); }, {.looped = true, .owner = &gameObject()});
}

// Time left is start plus duration minus now: an offer of 24 hours begun at 10:00 has one hour
// left at 09:00 the next day. With no offer data the duration is zero, so an offer already begun
// ends on this tick.
void WorldSelectorItemView::UpdateOfferTime()
{
    if (specialOfferItem_ == nullptr)
        return;
    const Services& s = *services_;
    const Data::WorldSelectorOfferData* offer = s.serverSettings.GetKVPData<Data::WorldSelectorOfferData>();
    const double hours = offer != nullptr ? offer->DurationHours() : 0.0;
    const Engine::TimeSpan remaining =
        s.saveManager.Settings().WorldSelectorOfferStart + Engine::TimeSpan::FromHours(hours) - Engine::DateTime::Now();
    if (remaining.TotalMilliseconds() <= 0.0)
    {
        // EndOffer comes back to this card through DisableOfferBanner and cancels the timer that
        // is running this code, so nothing follows it but the return.
        s.selector.EndOffer();
        return;
    }
    if (txtOfferTimeRemaining)
        txtOfferTimeRemaining->SetText(s.numberFormatter.FormatDurationWithSeconds(remaining));
}

// The selector calls this on its cards at each refresh, with or without an offer. Clearing the
// item also makes the next Configure keep the banner hidden.
void WorldSelectorItemView::DisableOfferBanner()
{
    specialOfferItem_ = nullptr;
    Show(purhcaseOfferBanner, false);
    offerClick_.Disconnect();
    updateTimer_.Cancel();
}

void WorldSelectorItemView::OnDestroy()
{
    // The timer's callback refers to this card, so it must not fire once the card is gone.
    updateTimer_.Cancel();
}

} // namespace Zoravel::Views
