/*
 * Fills the boost screen's three lists, the store, the inventory and the running boosts, each of
 * which is cleared and rebuilt whole on a refresh. Construct stores the services and Initialize
 * subscribes; after that each of the two update signals refreshes its own list, while Start and
 * Show rebuild all three. Rows reflect the saves and the clock at the moment of the refresh, so a
 * boost running out does not by itself trigger a redraw here.
 */
#include "board/economy/BoostView.h"

#include "board/economy/ActiveBoosts.h"
#include "board/economy/BoostViewSignals.h"
#include "board/economy/IDoubleCurrencyView.h"
#include "core/data/GameData.h"
#include "core/data/PurchaseData.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/util/ads/AdPlacementType.h"
#include "core/util/ads/IInterstitialController.h"
#include "core/util/ads/RewardedButtonLayoutSettings.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Zoravel::Views
{

void BoostView::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

namespace
{
// Decides two things: an owner is offered no free row in the inventory, and sees the doubler as
// permanent among the running boosts.
bool DoubleHeartsOwned(Kestrix::SaveData::ISaveManager& saves)
{
    return saves.Settings().IsProductActive(Kestrix::Data::PurchaseData::Id::DoubleHearts);
}
} // namespace

void BoostView::Construct(Services services)
{
    AbstractView::Construct(services.view);
    services_.emplace(services);
}

void BoostView::Initialize()
{
    // Reads services_, so Construct must come first. Neither signal rebuilds the store list.
    inventoryUpdated_ = services_->signals.Subscribe<UpdateInventorySignal>([this](const auto&) { RefreshBoostInventory(); });
    activeBoostsUpdated_ =
        services_->signals.Subscribe<UpdateActiveBoostsSignal>([this](const auto&) { RefreshActiveBoosts(); });
}

void BoostView::Dispose()
{
    // The handlers capture this, so they must not stay connected once the view is gone.
    inventoryUpdated_.Disconnect();
    activeBoostsUpdated_.Disconnect();
}

void BoostView::Start()
{
    if (Engine::UI::Button* button = CloseButton.Get())
        close_ = button->onClick().Add([this] { InsertInterstitialIfNecessaryAndHide(); });
    RebuildAll();
}

void BoostView::Show()
{
    // Rebuilt before showing, since boosts may have run out while the screen was hidden.
    RebuildAll();
    AbstractQueuedView::Show();
}

void BoostView::RebuildAll()
{
    // Before Construct there is nothing to read from, and dereferencing the empty optional would
    // be undefined.
    if (!services_)
        return;
    RefreshBoostStoreContent();
    RefreshBoostInventory();
    RefreshActiveBoosts();
}

void BoostView::ShowDoubleCurrencyView()
{
    services_->doubleCurrencyView.QueueForDisplay();
}

void BoostView::InsertInterstitialIfNecessaryAndHide()
{
    // Hiding comes first and needs no services, so the screen closes even when no ad can be asked
    // for.
    Hide();
    if (services_)
        services_->interstitials.InsertInterstitialIfNecessary(
            Kestrix::Util::Ads::AdPlacementType::CloseBoostViewInterstitial, nullptr);
}

void BoostView::RefreshBoostStoreContent()
{
    Engine::Transform* list = BoostStoreContent.Get();
    if (list == nullptr || !services_)
        return;
    Clear(*list);
    for (const Kestrix::Data::BoostData& boost : services_->gameData.Boosts)
        Place(services_->storeRows.Create(boost), *list);
}

void BoostView::RefreshBoostInventory()
{
    Engine::Transform* list = BoostInventoryContent.Get();
    if (list == nullptr || !services_)
        return;
    const Services& s = *services_;
    Clear(*list);
    // The old free row lives until the frame's end, so its click is cut here and connected again
    // only if a new row is made.
    freeRow_.Disconnect();
    // The free row needs all three: the doubler not owned, a layout other than NoVideo, and a
    // prefab path. Made before the loop, it heads the list.
    if (!DoubleHeartsOwned(s.saveManager) &&
        s.rewardedButtonLayouts.GetLayout(UI::RewardedButtonType::CurrencyMultiplier) !=
            UI::RewardedButtonLayout::NoVideo &&
        !FreeBoostItemPrefab.empty())
    {
        Engine::GameObject& row = s.container.InstantiatePrefabResource(FreeBoostItemPrefab, list);
        row.transform().SetLocalScale(Engine::Vector3::one());
        if (Engine::UI::Button* button = row.GetComponentInChildren<Engine::UI::Button>(true))
            freeRow_ = button->onClick().Add([this] { ShowDoubleCurrencyView(); });
    }
    for (const auto& [name, item] : s.saveManager.Settings().BoostInventory)
    {
        // An entry the game data does not know (an old save, a cloud restore) stays saved, unseen.
        if (item.Qty <= 0 || s.activeBoosts.Definition(name) == nullptr)
            continue;
        Place(s.inventoryRows.Create(item), *list);
    }
}

void BoostView::RefreshActiveBoosts()
{
    if (!services_)
        return;
    const Services& s = *services_;
    const int total = s.activeBoosts.TotalMultiplier();
    // With a 2x and a 3x boost running, the total is 5 and the label reads 5X.
    if (Engine::UI::Text* label = BoostAmountLabel.Get())
        label->SetText(Engine::Format("{0}X", total));
    if (Engine::Transform* list = ActiveBoostsContent.Get())
    {
        Clear(*list);
        for (Game::StackedBoost& group : s.activeBoosts.StackedMultipliers())
            AddRunningRow(std::move(group));
        // The doubler gets its own row after the boost groups. Ownership is tested first, so an
        // owner with a leftover end time still gets one row, the permanent one.
        const Engine::DateTime doublerEnd = s.saveManager.PlayerData().CurrencyMultiplierEndTime;
        Game::StackedBoost doubler;
        doubler.Multiplier = 2;
        doubler.Icon = PermHeartsIcon;
        if (DoubleHeartsOwned(s.saveManager))
        {
            doubler.IsPermanent = true;
            AddRunningRow(std::move(doubler));
        }
        else if (doublerEnd > Engine::DateTime::Now())
        {
            // The end must lie strictly in the future; an end equal to now gives no row.
            doubler.EndTime = doublerEnd;
            AddRunningRow(std::move(doubler));
        }
    }
    // For a whole number, below 2 and above 1 are opposites, so the notice and the panel are never
    // both switched on: a total of 1 shows the notice, 2 shows the panel.
    if (Engine::GameObject* none = NoBoosts.Get())
        none->SetActive(total < 2);
    if (Engine::GameObject* panel = ActiveBoostPanel.Get())
        panel->SetActive(total > 1);
}

void BoostView::AddRunningRow(Game::StackedBoost group)
{
    if (Engine::Transform* list = ActiveBoostsContent.Get())
        Place(services_->runningRows.Create(std::move(group)), *list);
}

// Walks from the last child down because each removal shortens the list. Three children go as 2,
// 1, 0; counting up would remove 0 and then step over the child that slid into its place.
void BoostView::Clear(Engine::Transform& list)
{
    // Taken out of the list at once, so that the new rows stand alone in it; destroyed at the
    // frame's end.
    for (int i = list.childCount() - 1; i >= 0; --i)
    {
        Engine::Transform& child = list.GetChild(i);
        child.SetParent(nullptr, false);
        Engine::Destroy(child.gameObject());
    }
}

void BoostView::Place(Engine::Component& row, Engine::Transform& list)
{
    row.transform().SetParent(&list, false);
    // Set after the parenting, so the row ends at a local scale of one inside the list, whatever
    // its prefab had.
    row.transform().SetLocalScale(Engine::Vector3::one());
}

} // namespace Zoravel::Views
