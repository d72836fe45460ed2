/*
 * Runs one timed pack offer whose state (active flag, type, end time) lives in the player
 * settings, so it carries over between sessions. An animal unlock begins it; from then on the
 * per-frame tick, a settings change and the store's announcement can each end it, all through the
 * same closing method. The purchase subscription is made in the constructor, while the board,
 * catalogue, countdown and tab click are wired in Initialize, which has to run before an unlock
 * can have any effect.
 */
#include "monetisation/packs/StarterPackController.h"

#include "board/grid/ISnapGrid.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/GameData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "core/views/tabs/ITabManager.h"
#include "board/purchases/IPurchases.h"
#include "monetisation/packs/IApplyPackCommand.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Enum.h"
#include "platform/runtime/TimeSpan.h"
#include "platform/timer/TimerManager.h"

namespace Zoravel::Game
{

namespace
{
using Kestrix::Views::TabId;

// Null when the game data has no pack, which leaves the purchase subscription, Initialize, Tick
// and the unlock handler without effect. Otherwise it points into the game data itself, so the
// pack there must stay in place for as long as the controller lives.
std::shared_ptr<const Kestrix::Data::IPackData> StarterPackOf(const Data::GameData& gameData)
{
    if (!gameData.StarterPack)
        return nullptr;
    // The game data outlives the scene's services: a handle that owns nothing.
    return std::shared_ptr<const Kestrix::Data::IPackData>(std::shared_ptr<void>(), &*gameData.StarterPack);
}
} // namespace

// The service references are filled by position and must follow the order of the Services struct.
// The pack is looked up once, here; one added to the game data later goes unnoticed.
StarterPackController::StarterPackController(
    const Kestrix::Util::NumberFormatter& formatter, ICurrencyGranter& income,
    const Kestrix::Localization::ILocalizedTextProvider& texts, Kestrix::Store::IPurchases& purchases,
    const Data::GameData& gameData, Kestrix::SaveData::ISaveManager& saveManager, ISnapGrid& board,
    Commands::IApplyPackCommand& applyPack, Kestrix::Analytics::IAnalyticsProvider& analytics,
    Kestrix::Views::ITabManager& tabs, Kestrix::Packs::IPackView& view, Kestrix::Util::ITimeProvider& time,
    Timers::TimerManager& timers)
    : BasePackController({formatter, income, texts, purchases, gameData}),
      s_{saveManager, board, applyPack, analytics, tabs, view, time, timers},
      pack_(StarterPackOf(gameData))
{
    // From construction, so that a purchase the store finishes at start-up is granted too.
    if (pack_)
        prePurchase_ = purchases.OnPrePurchaseSuccess().Add([this](const ::Services::StoreProduct& product)
                                                            { OnPrePurchase(product.definition.key); });
}

void StarterPackController::Initialize()
{
    if (!pack_)
    {
        Engine::Debug::LogWarning("The game data holds no starter pack");
        return;
    }
    newAnimal_ = s_.board.OnNewAnimalUnlock().Add([this](int level) { NewAnimalUnlock(level); });
    catalogReady_ = base().purchases.OnCatalogReady().Add([this] { OnCatalogReady(); });
    countdown_ = s_.timers.Register(
        1.0f,
        [this]
        {
            // The tab shows only while the offer is active here; a steady frame formats nothing.
            if (IsOfferActive())
                s_.tabs.SetTimeRemaining(TabId::StarterPack,
                                         s_.saveManager.Settings().StartPackOfferEndInSeconds - s_.time.Now());
        },
        {.looped = true});
    s_.tabs.AddClickHandler(TabId::StarterPack,
                            [this]
                            {
                                s_.analytics.SendDesignEvent(Kestrix::Analytics::DesignEvent::ClickStarterPackButtton);
                                s_.view.QueueForDisplay();
                            });
    // The catalogue may have loaded before the subscription above, in which case its event has
    // already passed and the work is done directly.
    if (base().purchases.ProductCatalog() != nullptr)
        OnCatalogReady();
    // Closes an offer from an earlier session whose time ran out in the meantime, if the player is
    // in its world.
    Tick();
}

bool StarterPackController::InStartingWorld() const
{
    const Kestrix::SaveData::IPlayerSettings& settings = s_.saveManager.Settings();
    return settings.CurrentWorld() == settings.StartingWorld;
}

// The saved flag alone is not enough: a starter offer keeps it set in World2 yet is inactive
// there. The end time is not looked at, so an overdue offer still counts as active until a tick
// closes it.
bool StarterPackController::IsOfferActive() const
{
    const Kestrix::SaveData::IPlayerSettings& settings = s_.saveManager.Settings();
    if (!settings.StarterPackOfferActive)
        return false;
    return settings.StarterPackType == PackType::Starter ? InStartingWorld() : !InStartingWorld();
}

// Levels are compared for equality, so an unlock at 8 does not start an offer meant for 7. The
// level and world checks live here; BeginOffer makes neither.
void StarterPackController::NewAnimalUnlock(int level)
{
    if (!pack_ || !OfferValid())
        return;
    const bool starting = InStartingWorld();
    if (!starting && level == base().gameData.ExplorerPackUnlockAnimalLevel)
        BeginOffer(PackType::Explorer);
    else if (starting && level == base().gameData.StarterPackUnlockAnimalLevel)
        BeginOffer(PackType::Starter);
}

void StarterPackController::BeginOffer(PackType type)
{
    Kestrix::SaveData::IPlayerSettings& settings = s_.saveManager.Settings();
    settings.StarterPackOfferActive = true;
    settings.StarterPackType = type;
    s_.analytics.LogEvent(type == PackType::Explorer ? "PackExplorerBegin" : "PackStarterBegin", {});
    // Despite its name the setting holds a moment, not a duration: now plus the limit, so 86400
    // gives the same time tomorrow. It must be set, like the type, before the refill below, which
    // reads both.
    settings.StartPackOfferEndInSeconds = s_.time.Now().AddSeconds(base().gameData.StarterPackTimeLimitInSeconds);
    RefreshContents();
    s_.tabs.ShowTab(TabId::StarterPack);
    s_.saveManager.ForceSave();
    // A view already on screen has just been refilled and needs no second place in the queue.
    if (!s_.view.IsActiveSelf())
        s_.view.QueueForDisplay();
}

void StarterPackController::RefreshContents()
{
    const Kestrix::SaveData::IPlayerSettings& settings = s_.saveManager.Settings();
    UpdatePackView(s_.view, settings.StarterPackType == PackType::Explorer ? "EXPLORER_PACK_TITLE" : "STARTER_PACK_TITLE",
                   settings, pack_, settings.StartPackOfferEndInSeconds);
    // Starts the 60-second wait in Tick afresh, whichever caller asked for the refill.
    lastOfferRefresh_ = s_.time.Now();
}

void StarterPackController::OnCatalogReady()
{
    // Comes before the validity check, so that the tab is decided on freshly filled contents.
    RefreshContents();
    if (IsOfferActive() && OfferValid())
        s_.tabs.ShowTab(TabId::StarterPack);
    settingsChanged_ = s_.saveManager.OnPlayerSettingsChanged().Add(
        [this](Kestrix::SaveData::IPlayerSettings& settings)
        {
            // After an announced purchase the offer is already closed when the product gets
            // marked, so the active check keeps it from being ended twice.
            if (IsOfferActive() && settings.HasPurchasedItem(pack_->CatalogId()))
                EndOffer();
        });
}

// Does nothing in the other worlds, so an offer that runs out there is closed on the first tick
// back in its own. An end time equal to now already counts as over.
void StarterPackController::Tick()
{
    if (!pack_ || !IsOfferActive())
        return;
    const Engine::DateTime now = s_.time.Now();
    if (OfferValid() && s_.saveManager.Settings().StartPackOfferEndInSeconds > now)
    {
        // Keeps the refill off the per-frame path: 90 seconds after the last one it runs, at
        // exactly 60 it does not yet.
        if ((now - lastOfferRefresh_).TotalSeconds() > RefreshIntervalSeconds)
        {
            RefreshContents();
            s_.tabs.ShowTab(TabId::StarterPack);
        }
        return;
    }
    EndOffer();
}

// Asks for no active offer, because a purchase left pending may be announced before any has begun.
// Other products are announced here too and are dropped by the key check.
void StarterPackController::OnPrePurchase(const std::string& productKey)
{
    if (productKey != Engine::EnumToString(pack_->CatalogId()))
        return;
    // The product is not marked yet, so the duplicate guard lets exactly this purchase through.
    s_.applyPack.Invoke(*pack_, false);
    s_.analytics.LogEvent(s_.saveManager.Settings().StarterPackType == PackType::Explorer ? "PackExplorerPurchase"
                                                                                          : "PackStarterPurchase",
                          {});
    EndOffer();
}

void StarterPackController::EndOffer()
{
    Kestrix::SaveData::IPlayerSettings& settings = s_.saveManager.Settings();
    settings.StarterPackOfferActive = false;
    // Pulled back to now, so an offer that ended early, by purchase for instance, leaves no end
    // time in the future.
    settings.StartPackOfferEndInSeconds = s_.time.Now();
    s_.tabs.HideTab(TabId::StarterPack);
    s_.saveManager.ForceSave();
    if (s_.view.IsActiveSelf())
        s_.view.Hide();
    // An offer dropped as no longer grantable leaves the validity false, and the unlock handler
    // would then refuse every later offer, such as the explorer one at 12.
    SetOfferValid(true);
}

} // namespace Zoravel::Game
