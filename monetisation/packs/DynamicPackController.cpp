/*
 * Runs one timed offer at a time from a downloaded list. A refresh waits until the game is ready,
 * passes the guard and the cool-down, picks the running offer or the first in the queue, loads its
 * pictures and only then starts it. The saved player settings say which offer runs and since when,
 * and so survive a restart; packData_ is the copy the event handlers use meanwhile. Offers end
 * through EndOffer, called by a refresh, a settings change or the countdown. RefreshAll checks the
 * alive token after each co_await, because Dispose may come during the wait.
 */
#include "monetisation/packs/DynamicPackController.h"

#include "board/economy/IExperienceTracker.h"
#include "board/purchases/IPurchases.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/save/SavePath.h"
#include "core/settings/IServerSettings.h"
#include "core/storage/CacheFileName.h"
#include "core/storage/ICloudStore.h"
#include "core/storage/UrlForLog.h"
#include "core/util/errors/IExceptionHandler.h"
#include "core/util/lifecycle/IApplicationLifecycle.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "core/views/tabs/ITabManager.h"
#include "monetisation/packs/IPackScreenFactory.h"
#include "platform/async/Yield.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/render/Texture2D.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/TimeSpan.h"
#include "platform/timer/TimerManager.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace Kestrix::Packs
{

namespace
{
using Views::TabId;

const Engine::TimeSpan RefreshGuard = Engine::TimeSpan::FromMinutes(1);
// Progress has to be above this value, so 6 is the first that passes.
constexpr int TutorialDone = 5;
// This and the next are only the sizes textures are created with; a decoded picture brings its
// own.
constexpr int BackgroundSide = 512;
constexpr int TabPictureSide = 128;

bool Contains(const std::vector<std::string>& ids, const std::string& id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
} // namespace

// The base takes what filling a screen needs, and s_ the rest. The services are used by reference,
// so they must outlive the controller. The cache folder is fixed here from the save path of this
// moment.
DynamicPackController::DynamicPackController(
    const Util::NumberFormatter& formatter, Zoravel::Game::ICurrencyGranter& income,
    const Localization::ILocalizedTextProvider& texts, Store::IPurchases& purchases,
    const Zoravel::Data::GameData& gameData, SaveData::ISaveManager& saveManager, Util::IServerSettings& settings,
    Analytics::IAnalyticsProvider& analytics, Storage::ICloudStore& cloudStore, Util::IExceptionHandler& exceptionHandler,
    Views::ITabManager& tabs, IPackScreenFactory& screens, Util::IApplicationLifecycle& lifecycle,
    Zoravel::Game::IExperienceTracker& experience, Di::SignalBus& signals, Util::ITimeProvider& time,
    Timers::TimerManager& timers)
    : BasePackController({formatter, income, texts, purchases, gameData}),
      s_{saveManager, settings, analytics, cloudStore, exceptionHandler, tabs, screens, lifecycle, experience, signals,
         time, timers},
      cachePath_((std::filesystem::path(SaveData::SavePath::Get()) / "offerCache").string())
{
}

DynamicPackController::~DynamicPackController() = default;

void DynamicPackController::Initialize()
{
    Engine::Debug::Log("DynamicPackController CreateView");
    // The screen has to exist before Start, whose refresh fills it.
    view_ = &s_.screens.CreatePackScreen();
    Start().Forget();
}

Async::Task<void> DynamicPackController::Start()
{
    // The weak pointer lives in the coroutine's own frame, so it can be asked after the controller
    // is gone, when no member may be touched.
    const std::weak_ptr<int> alive = alive_;
    // However the first refresh ends, the offer is watched from now on.
    try
    {
        co_await RefreshAll();
    }
    catch (const std::exception& failure)
    {
        if (!alive.expired())
            Engine::Debug::LogError(std::string("DynamicPackController start: ") + failure.what());
    }
    // Handlers are added only after the first refresh. Since that one waits for the tutorial,
    // level-ups and resumes before then start no refresh of their own.
    if (!alive.expired())
        Subscribe();
}

void DynamicPackController::Subscribe()
{
    subscriptions_.emplace_back(
        s_.saveManager.OnPlayerSettingsChanged().Add([this](SaveData::IPlayerSettings&) { CheckTab(); }));
    subscriptions_.emplace_back(s_.lifecycle.OnApplicationPaused().Add(
        [this](bool paused)
        {
            // Coming back to the game keeps the one-minute guard, so quick switching does not
            // download the list each time; level-ups and RefreshSignal below skip it.
            if (!paused)
                RefreshAll().Forget();
        }));
    subscriptions_.emplace_back(s_.experience.OnLevelUp().Add([this](int) { RefreshNow().Forget(); }));
    s_.tabs.AddClickHandler(TabId::DynamicPack,
                            [this]
                            {
                                // Without a loaded pack the event carries an empty id.
                                s_.analytics.LogEvent("OfferTabClick",
                                                      {{"OfferId", packData_ ? packData_->PackId() : std::string()}});
                                if (view_ != nullptr)
                                    view_->QueueForDisplay();
                            });
    subscriptions_.emplace_back(s_.signals.Subscribe<RefreshSignal>([this] { RefreshNow().Forget(); }));
    countdown_ = s_.timers.Register(1.0f, [this] { Countdown(); }, {.looped = true});
}

void DynamicPackController::Dispose()
{
    // Expiring the token also makes the waits in RefreshAll come true, so they end instead of
    // waiting on.
    alive_.reset();
    subscriptions_.clear();
    countdown_.Cancel();
}

Async::Task<void> DynamicPackController::RefreshNow()
{
    // The smallest date puts the last refresh far enough back to pass the guard. The cool-down
    // still applies.
    LastRefresh = Engine::DateTime::MinValue();
    co_await RefreshAll();
}

Async::Task<void> DynamicPackController::RefreshAll()
{
    const std::weak_ptr<int> alive = alive_;
    Engine::Debug::Log("DynamicPackController.RefreshAll");
    // One wait each, checked every frame.
    Analytics::IAnalyticsProvider* analytics = &s_.analytics;
    // Named waits: a lambda in a temporary of a co_await expression is not safe with our compiler.
    const Async::WaitUntil analyticsReady([alive, analytics] { return alive.expired() || analytics->IsReady(); });
    co_await analyticsReady;
    // The wait also ends when the token expires, so its end alone does not mean that analytics is
    // ready.
    if (alive.expired())
        co_return;
    Engine::Debug::Log("DynamicPackController AnalyticsIsReady");
    SaveData::ISaveManager* saveManager = &s_.saveManager;
    const Async::WaitUntil tutorialDone(
        [alive, saveManager] { return alive.expired() || saveManager->PlayerData().TutorialProgress > TutorialDone; });
    co_await tutorialDone;
    if (alive.expired())
        co_return;
    Engine::Debug::Log("DynamicPackController TutorialProgress");
    Store::IPurchases* purchases = &base().purchases;
    // The product checks further down build their map from this catalogue.
    const Async::WaitUntil catalogReady(
        [alive, purchases] { return alive.expired() || purchases->ProductCatalog() != nullptr; });
    co_await catalogReady;
    if (alive.expired())
        co_return;
    Engine::Debug::Log("DynamicPackController CatalogReady");

    // Read after the waits, which can take long, so the guard and the cool-down compare with the
    // present time.
    const Engine::DateTime now = s_.time.Now();
    if (now - LastRefresh < RefreshGuard)
        co_return;
    Engine::Debug::Log("DynamicPackController Cooldown");
    // Set before the download, so a second RefreshAll that comes while this one awaits the bytes
    // stops at the guard. A failed download uses up the minute too.
    LastRefresh = now;

    SaveData::IPlayerSettings& player = s_.saveManager.Settings();
    // With 24 hours set, an end 23 hours ago stops here and one exactly 24 hours ago passes. While
    // an offer runs, OfferEndDate is still the end of the one before.
    if (now - player.OfferEndDate < Engine::TimeSpan::FromHours(s_.settings.OfferCooldownHours()))
        co_return;
    const std::string url = s_.settings.OfferConfigUrl();
    Engine::Debug::Log("DynamicPackController Url " + Storage::UrlForLog(url));
    if (url.empty())
        co_return;

    // The queue points into offers, so both are declared outside the try block and offers must not
    // change until the pick is copied.
    std::vector<JsonPackData> offers;
    std::vector<const JsonPackData*> queue;
    // Kept aside so that the token is checked before a failure is reported through members.
    std::exception_ptr failure;
    try
    {
        Engine::Debug::Log("DynamicPackController GetBytes");
        const std::vector<std::uint8_t> bytes = co_await s_.cloudStore.GetBytes(url);
        if (alive.expired())
            co_return;
        Engine::Debug::Log("DynamicPackController Parse Json");
        offers = ParseOfferList(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        queue = GetSortedAndFilteredPacks(offers);
    }
    catch (const std::exception&)
    {
        failure = std::current_exception();
    }
    if (alive.expired())
        co_return;
    if (failure)
    {
        try
        {
            std::rethrow_exception(failure);
        }
        catch (const std::exception& error)
        {
            Engine::Debug::LogWarning("DynamicPackJsonRetrieval " + Storage::UrlForLog(url) + " " + error.what());
            s_.exceptionHandler.LogException("DynamicPackJsonRetrieval", error);
        }
        // Nothing saved has changed yet, so a bad list leaves a running offer as it was.
        co_return;
    }

    const std::string running = player.ActiveOfferId;
    if (queue.empty() && running.empty())
        co_return;
    // Looks through the whole list and not the queue, so a running offer that the filter now
    // refuses does not count as withdrawn.
    const auto listed = std::find_if(offers.begin(), offers.end(),
                                     [&](const JsonPackData& offer) { return offer.packId == running; });
    if (!running.empty() && listed == offers.end())
    {
        // Withdrawn from the list: it ends now, and the cool-down runs before the next offer.
        EndOffer(nullptr);
        co_return;
    }
    // With no offer running the queue cannot be empty here, as that case returned above.
    const JsonPackData& picked = running.empty() ? *queue.front() : *listed;
    // A copy of its own, because the pick lies in the local list, while the view and the handlers
    // need the pack after this call.
    auto pack = std::make_shared<const JsonPackData>(picked);
    // Set before the offer starts, so other methods must look at ActiveOfferId to know whether
    // this pack is running.
    packData_ = pack;

    // Pictures come before the start: if one fails, ActiveOfferId stays empty, none of the offer's
    // hours are lost, and a later refresh can try again.
    try
    {
        if (!pack->BackgroundImageUrl().empty())
        {
            Engine::Debug::Log("DynamicPackController SetPackImage");
            Engine::SpritePtr background = co_await FetchPicture(pack->BackgroundImageUrl(), BackgroundSide);
            if (alive.expired())
                co_return;
            if (view_ != nullptr)
                view_->SetImage(std::move(background));
        }
        if (!pack->IconImageUrl().empty())
        {
            Engine::SpritePtr icon = co_await FetchPicture(pack->IconImageUrl(), TabPictureSide);
            if (alive.expired())
                co_return;
            s_.tabs.SetTabImage(TabId::DynamicPack, std::move(icon));
        }
    }
    catch (const std::exception&)
    {
        failure = std::current_exception();
    }
    if (alive.expired())
        co_return;
    if (failure)
    {
        try
        {
            std::rethrow_exception(failure);
        }
        catch (const std::exception& error)
        {
            Engine::Debug::LogWarning(std::string("DynamicPackController picture: ") + error.what());
        }
        co_return;
    }

    // Only a new offer passes here; one found again after a restart keeps its saved start and does
    // not open its screen by itself.
    if (player.ActiveOfferId.empty())
    {
        Engine::Debug::Log("DynamicPackController OfferStart");
        s_.analytics.LogEvent("OfferStart", {{"OfferId", pack->PackId()}});
        const Engine::DateTime started = s_.time.Now();
        player.OfferStartDate = started;
        player.ActiveOfferId = pack->PackId();
        player.ShownOfferIds[pack->PackId()] = started;
        s_.saveManager.ForceSave();
        std::error_code ignored;
        // Copies fetched for an offer that is already running stay, since this branch is not taken
        // then. A failed removal does not matter to the start.
        std::filesystem::remove_all(cachePath_, ignored);
        if (view_ != nullptr)
            view_->QueueForDisplay();
    }
    // Has to follow the start, because OfferEnd counts from the OfferStartDate saved there.
    if (view_ != nullptr)
        UpdatePackView(*view_, "SPECIAL_OFFER", player, pack, OfferEnd(*pack));
    Engine::Debug::Log("DynamicPackController OfferActive");
    s_.analytics.LogEvent("OfferActive", {{"OfferId", pack->PackId()}});
    // An offer that ran out while the game was closed, say 48 hours begun 50 hours ago, gets no
    // tab; the countdown ends it at its next tick.
    if (OfferEnd(*pack) >= s_.time.Now())
        s_.tabs.ShowTab(TabId::DynamicPack);
}

// The URL is taken by value, so it stays valid in the coroutine across the download. A picture
// that is refused ends in an exception, which stops the refresh.
Async::Task<Engine::SpritePtr> DynamicPackController::FetchPicture(std::string url, int side)
{
    const std::vector<std::uint8_t> bytes = co_await s_.cloudStore.GetBytesWithCaching(url, cachePath_);
    auto texture = std::make_shared<Engine::Texture2D>(side, side, Engine::TextureFormat::ARGB32);
    // The size in bytes is checked first, so too large a file is not decoded at all.
    if (bytes.size() > MaxPictureBytes || !texture->LoadImage(bytes, MaxPictureSide))
    {
        // A bad copy would fail every later refresh: it goes, and the next one downloads anew.
        std::error_code ignored;
        std::filesystem::remove(std::filesystem::path(cachePath_) / Storage::CacheFileName(url), ignored);
        throw std::runtime_error("The offer picture " + Storage::UrlForLog(url) +
                                 " is no PNG or JPEG within 8 MiB and 2048 x 2048 pixels");
    }
    // The rectangle uses the decoded size, so a 600 x 400 picture is shown whole and not cut to
    // 512.
    co_return Engine::Sprite::Create(texture,
                                     Engine::Rect{0.0f, 0.0f, static_cast<float>(texture->width()),
                                                  static_cast<float>(texture->height())},
                                     {0.5f, 0.5f});
}

bool DynamicPackController::PassesProducts(const JsonPackData& pack) const
{
    // A pack without product items passes without touching the catalogue. Otherwise a product
    // missing there throws std::out_of_range, which callers must expect.
    return pack.mtxItems.empty() ||
           ArePurchasesValid(pack, s_.saveManager.Settings(), MakeCatalogMap(base().purchases.ProductCatalog()));
}

// The result points into packs, so the caller has to keep that vector alive and unchanged. An
// exception from the product check leaves no queue at all, and the refresh then drops the whole
// list.
std::vector<const JsonPackData*> DynamicPackController::GetSortedAndFilteredPacks(
    const std::vector<JsonPackData>& packs) const
{
    const SaveData::IPlayerSettings& player = s_.saveManager.Settings();
    std::vector<const JsonPackData*> queue;
    for (const JsonPackData& pack : packs)
    {
        if (pack.packId != player.ActiveOfferId && player.ShownOfferIds.contains(pack.packId))
            continue;
        if (Contains(player.PurchasedOfferIds, pack.packId))
            continue;
        // A pack for any world skips its minimum level too. Otherwise the world must be unlocked
        // and have a level on record, and a level equal to the minimum is enough.
        if (pack.worldRequirement != Zoravel::Game::WorldId::None)
        {
            const bool unlocked = std::find(player.UnlockedWorlds.begin(), player.UnlockedWorlds.end(),
                                            pack.worldRequirement) != player.UnlockedWorlds.end();
            const auto level = player.ExperienceLevel.find(pack.worldRequirement);
            if (!unlocked || level == player.ExperienceLevel.end() || level->second < pack.minXpLevel)
                continue;
        }
        // Comes last, so a pack already refused cannot throw over a missing product.
        if (!PassesProducts(pack))
            continue;
        queue.push_back(&pack);
    }
    // Lowest number first; equal priorities keep the order of the list.
    std::stable_sort(queue.begin(), queue.end(),
                     [](const JsonPackData* a, const JsonPackData* b) { return a->priority < b->priority; });
    return queue;
}

void DynamicPackController::CheckTab()
{
    if (!packData_)
        return;
    const SaveData::IPlayerSettings& player = s_.saveManager.Settings();
    // The pack in memory may not have started yet or may be over, and then there is nothing to
    // end.
    if (player.ActiveOfferId.empty() || packData_->packId != player.ActiveOfferId)
        return;
    if (Contains(player.PurchasedOfferIds, packData_->packId))
    {
        EndOffer(packData_.get());
        return;
    }
    try
    {
        // Buying a must-satisfy product elsewhere ends the offer too, as it could no longer be
        // granted.
        if (!PassesProducts(*packData_))
            EndOffer(packData_.get());
    }
    catch (const std::out_of_range& missing)
    {
        // Before the catalogue is ready nothing can be told.
        Engine::Debug::LogWarning(missing.what());
    }
}

// Worked out anew each time from the saved start and the pack's duration, so a duration changed in
// the list moves the end of a running offer.
Engine::DateTime DynamicPackController::OfferEnd(const JsonPackData& pack) const
{
    return s_.saveManager.Settings().OfferStartDate.AddHours(pack.durationInHours);
}

void DynamicPackController::Countdown()
{
    if (!packData_)
        return;
    const Engine::TimeSpan remaining = OfferEnd(*packData_) - s_.time.Now();
    // Zero counts as over. The check for an active offer is needed because packData_ stays after
    // the end, and without it each tick would end the offer again.
    if (remaining <= Engine::TimeSpan() && !s_.saveManager.Settings().ActiveOfferId.empty())
        EndOffer(packData_.get());
    s_.tabs.SetTimeRemaining(TabId::DynamicPack, remaining);
}

void DynamicPackController::EndOffer(const JsonPackData* pack)
{
    SaveData::IPlayerSettings& player = s_.saveManager.Settings();
    // Logged before the id is cleared, because a withdrawn offer comes without a pack and its id
    // is only in the settings.
    s_.analytics.LogEvent("OfferEnd", {{"OfferId", pack != nullptr ? pack->packId : player.ActiveOfferId}});
    player.ActiveOfferId.clear();
    // The cool-down counts from here. The id stays in ShownOfferIds, so the queue does not offer
    // this pack again.
    player.OfferEndDate = s_.time.Now();
    s_.saveManager.RequestSaveSettings();
    s_.tabs.HideTab(TabId::DynamicPack);
}

} // namespace Kestrix::Packs
