/*
 * Runs the row of world cards: which worlds are offered, where the row opens, gem purchases and
 * the timed offer. OnEnable clears the notification, initialises the unlock rule and calls
 * Refresh, which makes the cards the first time and redraws them afterwards, then places the
 * scroll and puts the offer on the card of the world being unlocked. The cards report back: a buy
 * click reaches GemPurchase, and an offer that was bought or has run out reaches EndOffer, which
 * refreshes again. Refresh does nothing while there is no rule, and the helpers it calls rely on
 * that.
 */
#include "board/worlds/WorldSelectorView.h"

#include "board/badges/IBadgeCollectionView.h"
#include "board/economy/GemRewardReason.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/hud/IInfoView.h"
#include "board/purchases/ICatalogItem.h"
#include "board/purchases/IPurchases.h"
#include "board/purchases/IPurchasesView.h"
#include "board/worlds/ScrollRectSnap.h"
#include "board/worldunlock/IActiveWorldUnlockStrategy.h"
#include "board/worldunlock/IWorldUnlockStrategy.h"
#include "board/worldunlock/WorldUnlockSignals.h"
#include "core/data/GameData.h"
#include "core/data/PackData.h"
#include "core/data/worlds/WorldData.h"
#include "core/data/worlds/WorldSet.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/save/NotificationsData.h"
#include "core/settings/IServerSettings.h"
#include "core/settings/WorldSelectorOfferData.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Enum.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Invariant.h"
#include "platform/runtime/TimeSpan.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <limits>

namespace Zoravel::Views
{

namespace
{

constexpr const char* WorldChooserScene = "WorldChooser";
// Only in this scene may the row open on a world other than the current one because of unlock
// progress.
constexpr const char* WorldScene = "Main";

} // namespace

void WorldSelectorView::Construct(Services services)
{
    AbstractView::Construct(services.view);
    services_.emplace(services);
}

void WorldSelectorView::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    // Here *this has this class's own type, so its Construct is the one called, not the base's.
    Di::Detail::CallConstruct(container, stack, *this);
}

// Resolved on first use and then kept, so the view can be constructed before the strategy is
// available. Needs Construct to have run.
WorldUnlock::IActiveWorldUnlockStrategy& WorldSelectorView::unlockStrategy() const
{
    if (unlockStrategy_ == nullptr)
        unlockStrategy_ = &services_->container.Resolve<WorldUnlock::IActiveWorldUnlockStrategy>();
    return *unlockStrategy_;
}

void WorldSelectorView::Awake()
{
    // The smallest value an int can hold, so no other priority compares lower.
    SetPriority(std::numeric_limits<int>::min());
}

// Connects the buttons once, keeping the connections in buttons_. The handlers look up the cards
// and services when clicked, so they need no reconnecting after a refresh.
void WorldSelectorView::Start()
{
    if (!services_)
        return;
    const Services& s = *services_;
    if (closeButton)
    {
        // In the chooser scene the button is hidden and gets no handler, so the view cannot be
        // closed with it.
        if (runtime().scenes().activeScene().name() == WorldChooserScene)
            closeButton->gameObject().SetActive(false);
        else
            buttons_.push_back(closeButton->onClick().Add([this] { Hide(); }));
    }
    if (MergePointLabel)
        MergePointLabel->SetText(s.texts.GetLocalString("MERGE_POINTS") + ":");
    if (mergePointInfoButton)
        buttons_.push_back(mergePointInfoButton->onClick().Add(
            [this]
            {
                const Services& view = *services_;
                view.infoView.SetText(view.texts.GetLocalString("MERGE_POINTS"),
                                      view.texts.GetLocalString("MERGE_POINTS_INFO"));
                view.infoView.Show();
            }));
    if (gemButton)
        buttons_.push_back(gemButton->onClick().Add([this] { DisplayPurchaseView(); }));
    if (badgeCollectionButton)
        buttons_.push_back(badgeCollectionButton->onClick().Add([this] { services_->badgeCollection.Show(); }));
    if (nextWorld)
        buttons_.push_back(nextWorld->onClick().Add(
            [this]
            {
                // Stops at the last card: with five cards, index 4 no longer moves. The size is
                // cast before subtracting, so an empty row gives -1 instead of a huge unsigned
                // number. The negative speed pushes the row towards the next card.
                if (scrollRect && scrollRect->CurrentIndex() < static_cast<int>(cards_.size()) - 1)
                    scrollRect->SetVelocity(-pushSpeed, 0.0f);
            }));
    if (prevWorld)
        buttons_.push_back(prevWorld->onClick().Add(
            [this]
            {
                // The mirror case, with the speed reversed and a stop at the first card.
                if (scrollRect && scrollRect->CurrentIndex() > 0)
                    scrollRect->SetVelocity(pushSpeed, 0.0f);
            }));
}

// Runs each time the view is enabled, not just the first, so the cards are brought up to date
// whenever it opens.
void WorldSelectorView::OnEnable()
{
    AbstractQueuedView::OnEnable();
    if (MergePointPanel)
        MergePointPanel->SetActive(false);
    if (!services_)
        return;
    Kestrix::Data::NotificationsData& notifications = services_->notifications;
    // Read before the count is set to zero on the next line, or the pip would be lost.
    hasPipOnOpen_ = notifications.GetStatus(Kestrix::Data::NotificationType::SwitchBiomeButton).Count > 0;
    notifications.SetCount(Kestrix::Data::NotificationType::SwitchBiomeButton, 0);
    // Only ever raised here; PickStartingCard lowers it. Without a pip the row stays where the
    // player left it, unless a start is still pending.
    if (hasPipOnOpen_)
        setStartingPosition_ = true;
    // Must come before Refresh, which gives up while no rule is in force.
    unlockStrategy().Initialize();
    Refresh();
}

void WorldSelectorView::OnDestroy()
{
    Engine::Debug::Log("DestroY");
}

// The worlds that are both in the data and in the server's list, in the server's order: a list of
// 3, 1, 2 gives that order however the records are stored. An id without a record is left out. The
// pointers lead into the world set, so they hold only while its records stay in place.
std::vector<const Data::WorldData*> WorldSelectorView::OfferedWorlds() const
{
    const std::vector<Game::WorldId> available = services_->serverSettings.GetAvailableWorlds();
    std::vector<const Data::WorldData*> offered;
    for (const Data::WorldData& world : services_->worlds.Worlds)
        if (std::find(available.begin(), available.end(), world.WorldId) != available.end())
            offered.push_back(&world);
    // Always finds its world, since the loop above kept only listed ones.
    auto place = [&available](const Data::WorldData* world)
    { return std::find(available.begin(), available.end(), world->WorldId) - available.begin(); };
    std::stable_sort(offered.begin(), offered.end(),
                     [&place](const Data::WorldData* a, const Data::WorldData* b) { return place(a) < place(b); });
    return offered;
}

// The result is a position in cards_, which can differ from the one in a newly built list of
// offered worlds. Gives -1 for a world without a card.
int WorldSelectorView::CardIndexOf(Game::WorldId worldId) const
{
    for (std::size_t i = 0; i < cards_.size(); ++i)
        if (cards_[i] && cards_[i]->world().WorldId == worldId)
            return static_cast<int>(i);
    return -1;
}

// True for a locked world with a target not yet reached: 0 or 40 of 100 counts, 100 of 100 does
// not. A target of zero means there is nothing to progress towards.
bool WorldSelectorView::CurrentlyUnlockingWorld(const Data::WorldData& world) const
{
    const Kestrix::SaveData::IPlayerSettings& settings = services_->saveManager.Settings();
    if (std::find(settings.UnlockedWorlds.begin(), settings.UnlockedWorlds.end(), world.WorldId) !=
        settings.UnlockedWorlds.end())
        return false;
    WorldUnlock::IWorldUnlockStrategy* rule = unlockStrategy().Get();
    std::int64_t current = 0;
    std::int64_t target = 0;
    std::string suffix;
    // Used without a null test, as Refresh has already returned if there is no rule. A new caller
    // must check the same.
    rule->GetProgress(world, current, target, suffix);
    // Only whether the progress is whole counts: complete exactly when current reaches the target.
    return target != 0 && current < target;
}

// Unlocked and still at saved level zero. A world with no level entry does not count, and the
// first level gained ends the state.
bool WorldSelectorView::WorldJustUnlocked(const Data::WorldData& world) const
{
    const Kestrix::SaveData::IPlayerSettings& settings = services_->saveManager.Settings();
    if (std::find(settings.UnlockedWorlds.begin(), settings.UnlockedWorlds.end(), world.WorldId) ==
        settings.UnlockedWorlds.end())
        return false;
    const auto found = settings.MaxUnlockLevel.find(world.WorldId);
    return found != settings.MaxUnlockLevel.end() && found->second == 0;
}

// Safe order matters here: cards first, then the scroll position and the offer, which both look up
// cards by world.
void WorldSelectorView::Refresh()
{
    if (!services_ || unlockStrategy().Get() == nullptr)
        return;
    const Services& s = *services_;
    if (gemButtonText)
        gemButtonText->SetText(Engine::Invariant::ToString(s.saveManager.Settings().GemBalance));
    const std::vector<const Data::WorldData*> offered = OfferedWorlds();
    // Cards are made once. Later calls redraw the same ones, so a change in the server's list
    // neither adds nor removes a card.
    if (cards_.empty())
    {
        for (const Data::WorldData* world : offered)
        {
            WorldSelectorItemView& card = s.cards.Create(world);
            if (content)
                card.transform().SetParent(content.Get(), false);
            // The size is read before this card is added, so it equals the card's index: with a
            // spacing of 300 the first sits at 0 and the third at 600. A spacing of zero leaves
            // the position alone.
            if (cardSpacing > 0.0f)
                Engine::UI::RectTransform::Of(card.gameObject())
                    .SetAnchoredPosition({cardSpacing * static_cast<float>(cards_.size()), 0.0f});
            card.Configure();
            cardClicks_.push_back(card.OnGemBuyClick().Add([this](Game::WorldId id, int price) { GemPurchase(id, price); }));
            cards_.emplace_back(card);
        }
    }
    else
    {
        for (auto card = cards_.rbegin(); card != cards_.rend(); ++card)
            if (*card)
                (*card)->Configure();
    }

    // The first match in the server's order wins, so at most one world is considered for the
    // offer.
    const Data::WorldData* unlocking = nullptr;
    for (const Data::WorldData* world : offered)
        if (CurrentlyUnlockingWorld(*world))
        {
            unlocking = world;
            break;
        }
    if (setStartingPosition_)
        PickStartingCard(offered);

    // Taken off all cards before one is chosen again, because the world being unlocked may have
    // changed since the last refresh.
    for (auto card = cards_.rbegin(); card != cards_.rend(); ++card)
        if (*card)
            (*card)->DisableOfferBanner();
    const Data::WorldSelectorOfferData* offer = s.serverSettings.GetKVPData<Data::WorldSelectorOfferData>();
    // The offer goes on the unlocking world's own card; a world without a card gets none.
    if (unlocking != nullptr && offer != nullptr && offer->Enabled())
        if (const int index = CardIndexOf(unlocking->WorldId); index >= 0)
            EnableUnlockOffer(index, *unlocking);
    // Last, so listeners find the cards, scroll and offer already settled.
    onRefresh_.Invoke(*this);
}

// In the main scene a world just unlocked comes first, then one being unlocked, then the current
// world. In other scenes the current world is used at once.
void WorldSelectorView::PickStartingCard(const std::vector<const Data::WorldData*>& offered)
{
    const Game::WorldId current = services_->saveManager.Settings().CurrentWorld();
    Game::WorldId start = current;
    if (runtime().scenes().activeScene().name() == WorldScene)
    {
        const auto just = std::find_if(offered.begin(), offered.end(),
                                       [this](const Data::WorldData* world) { return WorldJustUnlocked(*world); });
        const auto unlocking = std::find_if(offered.begin(), offered.end(), [this](const Data::WorldData* world)
                                            { return CurrentlyUnlockingWorld(*world); });
        if (just != offered.end())
            start = (*just)->WorldId;
        else if (unlocking != offered.end())
            start = (*unlocking)->WorldId;
    }
    // If the current world is not offered and nothing else was picked, the row opens on the first
    // card.
    const bool currentOffered = std::any_of(offered.begin(), offered.end(), [current](const Data::WorldData* world)
                                            { return world->WorldId == current; });
    // Cards keep their first list: the start is found by its world, never by a position.
    const int index = start == current && !currentOffered ? 0 : CardIndexOf(start);
    // A world without a card gives -1, which leaves the scroll where it is; so does an empty row.
    if (scrollRect && index >= 0 && index < static_cast<int>(cards_.size()))
        scrollRect->SetScrollIndex(index);
    // Cleared even if the scroll did not move, so later refreshes do not pull the row away from
    // the player.
    setStartingPosition_ = false;
}

void WorldSelectorView::GemPurchase(Game::WorldId worldId, int gemPrice)
{
    // A negative price would turn the charge below into a gift of gems, so it is logged and
    // refused.
    if (gemPrice < 0)
    {
        Engine::Debug::LogError(
            Engine::Format("World purchase price was negative for world {0}", Engine::EnumToString(worldId)));
        return;
    }
    const Services& s = *services_;
    const Kestrix::SaveData::IPlayerSettings& settings = s.saveManager.Settings();
    // An exact balance is enough: 200 gems buy a world for 200. With fewer, nothing is charged and
    // the gem shop opens; the purchase is not remembered, so the player has to click again.
    if (settings.GemBalance < gemPrice)
    {
        DisplayPurchaseView();
        return;
    }
    // Spending is a reward of a negative amount. It is booked before the signal, so the listeners
    // see the reduced balance.
    s.wallet.RewardGems(-gemPrice, Game::GemRewardReason::UnlockTarnwick);
    Commands::WorldUnlockSignal unlock;
    unlock.WorldId = worldId;
    unlock.Reason = Commands::WorldUnlockSignal::UnlockReason::Purchase;
    // Carries the player's present merge points, not the requirement in the world's record.
    unlock.MergePointTarget = settings.MergePoints;
    s.signals.Fire(unlock);
}

void WorldSelectorView::DisplayPurchaseView()
{
    // The filter is set before queueing, so the shop is already limited when it comes up.
    services_->gemShop.FilterGems();
    services_->gemShop.QueueForDisplay();
}

// Picks the gem pack that covers the missing gems with the least left over and puts it on the card
// at the index, which must be a valid position in cards_. Without a suitable pack there is no
// banner and the saved start time stays as it was.
void WorldSelectorView::EnableUnlockOffer(int index, const Data::WorldData& worldData)
{
    const Services& s = *services_;
    const Data::WorldSelectorOfferData* offer = s.serverSettings.GetKVPData<Data::WorldSelectorOfferData>();
    if (offer == nullptr)
        return;
    Kestrix::SaveData::IPlayerSettings& settings = s.saveManager.Settings();
    bool restart = false;
    // Also reports through restart whether a new period should begin; that is acted on only once a
    // pack has been found.
    const bool active = offer->ShouldThisBeActive(settings.WorldSelectorOfferStart, restart);
    const std::vector<const Kestrix::Store::ICatalogItem*>* catalogue = s.purchases.ProductCatalog();
    if (catalogue == nullptr)
        return;
    WorldUnlock::IWorldUnlockStrategy* rule = unlockStrategy().Get();
    const std::int64_t cost = rule != nullptr ? rule->GetGemCost(worldData) : 0;
    // Negative when gems are missing: a balance of 120 against a cost of 500 gives -380.
    const std::int64_t shortfall = settings.GemBalance - cost;
    if (!active)
        return;

    using Kestrix::Data::PurchaseData;
    const Kestrix::Store::ICatalogItem* chosenItem = nullptr;
    const Kestrix::Data::PackData* chosenPack = nullptr;
    std::int64_t best = 0;
    for (const Kestrix::Store::ICatalogItem* item : *catalogue)
    {
        // Only visible, purchasable consumables qualify, and the two gem deliveries are left out.
        if (!item->AvailableForPurchase() || item->HideInStore() ||
            item->ProductType() != Kestrix::Data::ProductType::Consumable ||
            item->PurchaseId() == PurchaseData::Id::GemDelivery || item->PurchaseId() == PurchaseData::Id::VipGemDelivery)
            continue;
        for (const PurchaseData& purchase : s.gameData.Purchases)
        {
            // Joins the store's item to the game's own record by id. The pack must have contents,
            // as its first entry is read next.
            if (purchase.PurchaseId != item->PurchaseId() || !purchase.PackData ||
                purchase.PackData->currencyItems.empty())
                continue;
            const Kestrix::Data::CurrencyPackItem& first = purchase.PackData->currencyItems.front();
            // What would remain after buying the pack and paying for the world. At -380, a pack of
            // 400 leaves 20 and one of 500 leaves 120, so the 400 wins; 200 falls short, and 380
            // leaves exactly zero, which is also refused.
            const std::int64_t surplus = shortfall + first.value;
            if (first.value < offer->MtxOfferMinGems() || surplus <= 0 ||
                first.currency != Kestrix::Data::CurrencyType::Gems)
                continue;
            // Strictly less, so of two packs with the same surplus the first one found is kept.
            if (chosenItem == nullptr || surplus < best)
            {
                chosenItem = item;
                chosenPack = purchase.PackData.get();
                best = surplus;
            }
        }
    }
    if (chosenItem == nullptr)
        return;
    // Written only now, so the clock does not start for an offer the player never sees.
    if (restart)
        settings.WorldSelectorOfferStart = Engine::DateTime::Now();
    const int gems = chosenPack->currencyItems.front().value;
    // The bonus equals the pack's own amount, which makes up the doubled figure on the banner. The
    // number is captured by value, so the callback does not depend on the pack's record.
    cards_[static_cast<std::size_t>(index)]->EnableOfferBanner(*chosenItem, *chosenPack,
                                                               [this, gems] { AwardBonusGems(gems); });
}

void WorldSelectorView::EndOffer()
{
    const Services& s = *services_;
    const Data::WorldSelectorOfferData* offer = s.serverSettings.GetKVPData<Data::WorldSelectorOfferData>();
    Kestrix::SaveData::IPlayerSettings& settings = s.saveManager.Settings();
    // Moves the start back by a full duration, which puts the end at the old start time. An offer
    // of 24 hours begun today at 10:00 now counts as ended at 10:00 today.
    settings.WorldSelectorOfferStart -= Engine::TimeSpan::FromHours(offer != nullptr ? offer->DurationHours() : 0.0);
    // Done here as well as in Refresh, because Refresh returns early without a rule and the
    // banners would stay up.
    for (auto& card : cards_)
        if (card)
            card->DisableOfferBanner();
    Refresh();
}

// Paid before the offer is ended, as EndOffer refreshes the view and the gem count drawn there
// should include the bonus.
void WorldSelectorView::AwardBonusGems(int amount)
{
    services_->wallet.RewardGems(amount, Game::GemRewardReason::WorldSelectorOfferBonus);
    EndOffer();
}

} // namespace Zoravel::Views
