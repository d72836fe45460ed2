/*
 * Builds the world that boost tests inherit: saved settings, four boosts, a signal bus with its
 * signals declared, and a wall clock that stands still until a test moves it. Helpers write the
 * starting state straight into the saved settings; the test then fires signals and reads the
 * outcome from the settings and the recorders. The order of the members matters, because the bus
 * comes from the container and the probe listens on the bus.
 */
#pragma once

#include "board/achievements/AchievementSignals.h"
#include "board/economy/BoostSignals.h"
#include "board/economy/BoostViewSignals.h"
#include "board/purchases/IPurchasesView.h"
#include "core/data/BoostData.h"
#include "core/data/GameData.h"
#include "core/data/PurchaseData.h"
#include "core/notifications/INotificationManager.h"
#include "core/testing/FakeClock.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/testing/SignalProbe.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/runtime/DateTime.h"
#include "platform/testing/Harness.h"

#include <string>
#include <utility>
#include <vector>

namespace Zoravel::Game::Tests
{

// A boost of the test's game data: the name, its minutes and its multiplier (5 gems each).
inline Kestrix::Data::BoostData TestBoost(std::string name, int minutes, int multiplier, int gems = 5)
{
    Kestrix::Data::BoostData boost;
    boost.Name = std::move(name);
    // Built from boost.Name because name has already been moved from. The prefix keeps the two
    // names apart, so a test can tell which one the code used.
    boost.DisplayName = "BOOST_" + boost.Name;
    // Whole hours and the rest: 60 gives 1 hour and 0 minutes, 5 gives 0 hours and 5 minutes.
    boost.DurationHours = minutes / 60;
    boost.DurationMinutes = minutes % 60;
    boost.Multiplier = multiplier;
    boost.CostInGems = gems;
    boost.Icon = "boost_" + std::to_string(multiplier) + "x";
    boost.IconBG = "boost_bg";
    return boost;
}

// The gem shop: what it was asked.
class RecordingShop final : public Kestrix::Views::IPurchasesView
{
public:
    // Holds FilterGems and QueueForDisplay in call order; the other overrides leave no trace.
    std::vector<std::string> calls;
    void ClearItems() override {}
    void UpdateCatalog() override {}
    void FilterGems() override { calls.push_back("FilterGems"); }
    void QueueForDisplay() override { calls.push_back("QueueForDisplay"); }
    bool DestroyOnClose() const override { return false; }
    void SetDestroyOnClose(bool) override {}
    void Destroy() override {}
};

// Local notifications: each request with its delay; nothing is scheduled.
class RecordingNotifications final : public Kestrix::Notifications::INotificationManager
{
public:
    std::vector<std::pair<Kestrix::Notifications::Notification, Engine::TimeSpan>> scheduled;
    std::string ScheduleNotification(const Kestrix::Notifications::Notification& notification,
                                     Engine::TimeSpan timeFromNow) override
    {
        scheduled.emplace_back(notification, timeFromNow);
        return "";
    }
    void CancelNotification(const std::string&) override {}
    Kestrix::Notifications::NotificationPermission PermissionState() override { return {}; }
    void PromptForPermission() override {}
    void HandleMessage(const std::string&) override {}
    Engine::Sink<> OnPermissionRequestComplete() override { return permission_; }
    Engine::Sink<> OnMessageReceived() override { return message_; }

private:
    Engine::Event<> permission_;
    Engine::Event<> message_;
};

// The records, the game data with four boosts, the boost signals, the game's clock and the
// device's clock fixed at 10:00 local time (the harness also keeps the log).
struct BoostWorld
{
    static Engine::DateTime At(int hour, int minute, int second = 0)
    {
        return Engine::DateTime(2026, 3, 1, hour, minute, second, Engine::DateTimeKind::Local);
    }

    BoostWorld()
    {
        harness.RegisterScene("World", 1, [](Engine::Scene&) {});
        harness.LoadScene("World");
        harness.SetWallClock(At(10, 0));
        // The prices are 5, 30, 50 and 0; the last allows a purchase with an empty balance.
        gameData.Boosts = {TestBoost("5m2x", 5, 2), TestBoost("1h2x", 60, 2, 30),
                           TestBoost("1h3x", 60, 3, 50), TestBoost("free", 10, 4, 0)};
        container.DeclareSignal<Views::UpdateActiveBoostsSignal>().OptionalSubscriber();
        container.DeclareSignal<Views::UpdateInventorySignal>().OptionalSubscriber();
        container.DeclareSignal<Kestrix::Achievement::BoostsUsedSignal>().OptionalSubscriber();
        container.DeclareSignal<Kestrix::Achievement::AdRewardCountsSignal>().OptionalSubscriber();
        container.DeclareSignal<Kestrix::Achievement::CurrencySpendSignal>().OptionalSubscriber();
        container.DeclareSignal<Commands::BuyBoostSignal>();
        container.DeclareSignal<Commands::UseBoostSignal>();
        // Three signals are recorded. The ad reward and currency spend signals are declared but
        // not recorded, so a test's exact list of fired signals need not name them.
        probe.Record<Views::UpdateActiveBoostsSignal>("UpdateActiveBoosts");
        probe.Record<Views::UpdateInventorySignal>("UpdateInventory");
        probe.Record<Kestrix::Achievement::BoostsUsedSignal>("BoostsUsed", [this](const auto& used)
                                                             { usedBoosts.push_back(used.Data.Name); });
    }

    const Kestrix::Data::BoostData& Boost(const std::string& name) const
    {
        return gameData.GetBoostData(name);
    }
    // A running boost started at the time.
    void Running(const std::string& name, Engine::DateTime activation)
    {
        // Goes around the use command: no signal is fired and no inventory is spent. The time is
        // the start, so 1h3x started at 9:58 runs until 10:58.
        saves.settings.ActiveBoosts.push_back({name, activation});
    }
    // Replaces an entry of that name instead of adding to it. A qty of 0 leaves an entry with
    // nothing in it, which is a different case from no entry at all.
    void Owned(const std::string& name, int qty) { saves.settings.BoostInventory[name] = {Boost(name), qty}; }
    void OwnDoubleHearts() { saves.settings.MarkAsPurchased(Kestrix::Data::PurchaseData::Id::DoubleHearts); }
    void SetClock(Engine::DateTime now) { harness.SetWallClock(now); }

    Engine::Testing::Harness harness{[]
                                     {
                                         Engine::Testing::Harness::Options options;
                                         // Keeps passing frames from moving the wall clock, so
                                         // times counted from 10:00 stay exact.
                                         options.wallClockFollowsFrames = false;
                                         return options;
                                     }()};
    Kestrix::Testing::RecordingSaveManager saves;
    Data::GameData gameData;
    Kestrix::Testing::FakeClock clock;
    Di::Container container;
    // Installs the bus before binding the reference to it. The initialiser uses container, so this
    // must stay declared below container and above probe.
    Di::SignalBus& signals = [this]() -> Di::SignalBus&
    {
        container.InstallSignalBus();
        return *container.signals();
    }();
    Kestrix::Testing::SignalProbe probe{signals};
    std::vector<std::string> usedBoosts;
};

} // namespace Zoravel::Game::Tests
