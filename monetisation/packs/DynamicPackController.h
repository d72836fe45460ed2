#pragma once

#include "monetisation/packs/BasePackController.h"
#include "monetisation/packs/JsonPackData.h"
#include "monetisation/packs/PackSignals.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"
#include "platform/runtime/DateTime.h"
#include "platform/timer/Timer.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Di
{
class SignalBus;
}

namespace Timers
{
class TimerManager;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::Storage
{
class ICloudStore;
}

namespace Kestrix::Util
{
class IApplicationLifecycle;
class IExceptionHandler;
class IServerSettings;
class ITimeProvider;
} // namespace Kestrix::Util

namespace Kestrix::Views
{
class ITabManager;
}

namespace Zoravel::Game
{
class IExperienceTracker;
}

namespace Kestrix::Packs
{

class IPackScreenFactory;

// The special offers of the remote offer list: downloads the list, picks the offer with the lowest
// priority number that the player may take, runs it for its duration with the DynamicPack side tab
// and a pack screen of its own, and keeps a cool-down between offers. One offer runs at a time;
// each offer is shown once. A list or picture that cannot be read changes nothing.
class DynamicPackController final : public BasePackController, public Di::IInitializable, public Di::IDisposable
{
public:
    using RefreshSignal = DynamicPackRefreshSignal;
    // Pictures larger than this are refused before they are decoded.
    static constexpr std::size_t MaxPictureBytes = 8u * 1024u * 1024u;
    static constexpr int MaxPictureSide = 2048;

    struct Services
    {
        SaveData::ISaveManager& saveManager;
        Util::IServerSettings& settings;
        Analytics::IAnalyticsProvider& analytics;
        Storage::ICloudStore& cloudStore;
        Util::IExceptionHandler& exceptionHandler;
        Views::ITabManager& tabs;
        IPackScreenFactory& screens;
        Util::IApplicationLifecycle& lifecycle;
        Zoravel::Game::IExperienceTracker& experience;
        Di::SignalBus& signals;
        Util::ITimeProvider& time;
        Timers::TimerManager& timers;
    };
    using Interfaces = Di::Implements<Di::IInitializable, Di::IDisposable>;
    using Inject = Di::Deps<const Util::NumberFormatter&, Zoravel::Game::ICurrencyGranter&,
                            const Localization::ILocalizedTextProvider&, Store::IPurchases&,
                            const Zoravel::Data::GameData&, SaveData::ISaveManager&, Util::IServerSettings&,
                            Analytics::IAnalyticsProvider&, Storage::ICloudStore&, Util::IExceptionHandler&,
                            Views::ITabManager&, IPackScreenFactory&, Util::IApplicationLifecycle&,
                            Zoravel::Game::IExperienceTracker&, Di::SignalBus&, Util::ITimeProvider&,
                            Timers::TimerManager&>;
    DynamicPackController(const Util::NumberFormatter& formatter, Zoravel::Game::ICurrencyGranter& income,
                          const Localization::ILocalizedTextProvider& texts, Store::IPurchases& purchases,
                          const Zoravel::Data::GameData& gameData, SaveData::ISaveManager& saveManager,
                          Util::IServerSettings& settings, Analytics::IAnalyticsProvider& analytics,
                          Storage::ICloudStore& cloudStore, Util::IExceptionHandler& exceptionHandler,
                          Views::ITabManager& tabs, IPackScreenFactory& screens, Util::IApplicationLifecycle& lifecycle,
                          Zoravel::Game::IExperienceTracker& experience, Di::SignalBus& signals,
                          Util::ITimeProvider& time, Timers::TimerManager& timers);
    ~DynamicPackController();

    void Initialize() override;
    void Dispose() override;

    [[nodiscard]] Async::Task<void> RefreshAll();
    [[nodiscard]] Async::Task<void> RefreshNow();

    // The offers the player may take, lowest priority number first. A product the catalogue lacks
    // throws std::out_of_range.
    std::vector<const JsonPackData*> GetSortedAndFilteredPacks(const std::vector<JsonPackData>& packs) const;
    void CheckTab();
    void Countdown();
    // Ends the running offer; without a pack the saved id names it.
    void EndOffer(const JsonPackData* pack);

    Engine::DateTime LastRefresh = Engine::DateTime::MinValue();
    // The offer last picked, none before.
    const JsonPackData* PackData() const { return packData_.get(); }
    const std::string& CachePath() const { return cachePath_; }

private:
    [[nodiscard]] Async::Task<void> Start();
    [[nodiscard]] Async::Task<Engine::SpritePtr> FetchPicture(std::string url, int side);
    void Subscribe();
    bool PassesProducts(const JsonPackData& pack) const;
    Engine::DateTime OfferEnd(const JsonPackData& pack) const;

    Services s_;
    std::string cachePath_;
    IPackView* view_ = nullptr;
    std::shared_ptr<const JsonPackData> packData_;
    // Ends every refresh under way with this controller.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::vector<Engine::ScopedConnection> subscriptions_;
    Timers::Timer countdown_;
};

} // namespace Kestrix::Packs
