#pragma once

#include "core/data/PurchaseData.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"
#include "platform/runtime/DateTime.h"
#include "platform/timer/Timer.h"

#include <array>

namespace Zoravel::Data
{
struct GameData;
}

namespace Kestrix::SaveData
{
class ISaveManager;
class IPlayerSettings;
struct DailyDeliveryState;
} // namespace Kestrix::SaveData

namespace Kestrix::Util
{
class ITimeProvider;
}

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::Views
{
class ITabManager;
}

namespace Di
{
class SignalBus;
}

namespace Timers
{
class TimerManager;
}

namespace Zoravel::Commands
{
class IShowFancyUnlockCommand;
}

namespace Zoravel::UI
{
class IDailyDeliveryView;
}

namespace Zoravel::Game
{

class ICurrencyTracker;

// The daily gem deliveries: for 30 calendar days from its purchase a delivery product pays a
// fixed number of gems a day, collected from the side tab's panel. Days missed add up, but a
// delivery never pays more than its 30 days' worth in all.
class DailyGemDelivery final : public Di::IInitializable, public Di::IDisposable
{
public:
    using ProductId = Kestrix::Data::PurchaseData::Id;

    // The panel's collect button.
    struct CollectDeliverySignal
    {
    };

    static constexpr int DeliveryTimeframe = 30;
    struct Delivery
    {
        ProductId product;
        int gemsPerDay;
    };
    static constexpr std::array<Delivery, 2> Deliveries{{{ProductId::GemDelivery, 15}, {ProductId::VipGemDelivery, 30}}};
    // 0 for a product that is no delivery.
    static int DailyGems(ProductId product);

    // What one delivery state stands at, at a time.
    struct Figures
    {
        int pending = 0;
        int collected = 0;
        int total = 0;
        double daysRemaining = 0.0;
    };
    static Figures FiguresOf(const Kestrix::SaveData::DailyDeliveryState& state, int gemsPerDay, Engine::DateTime now);

    // Starts the delivery of every bought delivery product that has none yet; the first day's
    // gems can be collected at once.
    static void UpdateDeliveryData(Kestrix::SaveData::IPlayerSettings& settings, const Kestrix::Util::ITimeProvider& time);

    struct Services
    {
        Kestrix::SaveData::ISaveManager& saveManager;
        Kestrix::Util::ITimeProvider& time;
        ICurrencyTracker& wallet;
        Commands::IShowFancyUnlockCommand& celebrations;
        Kestrix::Localization::ILocalizedTextProvider& texts;
        const Data::GameData& gameData;
        Kestrix::Views::ITabManager& tabs;
        UI::IDailyDeliveryView& view;
        Di::SignalBus& signals;
        Timers::TimerManager& timers;
    };
    using Interfaces = Di::Implements<Di::IInitializable, Di::IDisposable>;
    using Inject = Di::Deps<Kestrix::SaveData::ISaveManager&, Kestrix::Util::ITimeProvider&, ICurrencyTracker&,
                            Commands::IShowFancyUnlockCommand&, Kestrix::Localization::ILocalizedTextProvider&,
                            const Data::GameData&, Kestrix::Views::ITabManager&, UI::IDailyDeliveryView&,
                            Di::SignalBus&, Timers::TimerManager&>;
    DailyGemDelivery(Kestrix::SaveData::ISaveManager& saveManager, Kestrix::Util::ITimeProvider& time,
                     ICurrencyTracker& wallet, Commands::IShowFancyUnlockCommand& celebrations,
                     Kestrix::Localization::ILocalizedTextProvider& texts, const Data::GameData& gameData,
                     Kestrix::Views::ITabManager& tabs, UI::IDailyDeliveryView& view, Di::SignalBus& signals,
                     Timers::TimerManager& timers);

    void Initialize() override;
    void Dispose() override;

    void CheckDailyDelivery(Kestrix::SaveData::IPlayerSettings& settings);
    void CollectNow();
    void UpdateView();

private:
    bool AnyDelivery() const;

    Services s_;
    bool tabShown_ = false;
    Engine::ScopedConnection settingsChanged_;
    Engine::ScopedConnection collect_;
    Timers::Timer refresh_;
};

} // namespace Zoravel::Game
