/*
 * Turns a use-boost signal into an activated boost and its side effects. The constructor
 * subscribes Invoke to the signal bus, and Dispose ends that link. Invoke checks the saved
 * inventory first, then activates, celebrates, schedules the expiry notice, fires the two refresh
 * signals and logs the analytics event, in that order. The inventory quantity is only read here.
 */
#include "board/economy/UseBoostCommand.h"

#include "board/celebrations/IShowFancyUnlockCommand.h"
#include "board/economy/ActiveBoosts.h"
#include "board/economy/BoostViewSignals.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/notifications/INotificationManager.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/IconSprite.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"

#include <algorithm>

namespace Zoravel::Commands
{

namespace
{
constexpr int CelebrationPriority = 1;
}

UseBoostCommand::UseBoostCommand(Di::SignalBus& signals, Kestrix::SaveData::ISaveManager& saveManager,
                                 Game::ActiveBoosts& activeBoosts,
                                 Kestrix::Analytics::IAnalyticsProvider& analytics,
                                 IShowFancyUnlockCommand& celebrations,
                                 Kestrix::Localization::ILocalizedTextProvider& texts,
                                 Kestrix::Notifications::INotificationManager& notifications)
    : signals_(signals), saveManager_(saveManager), activeBoosts_(activeBoosts), analytics_(analytics),
      celebrations_(celebrations), texts_(texts), notifications_(notifications)
{
    // The handler captures this, so the subscription must be cut before the command goes away.
    subscription_ = signals_.Subscribe<Signal>([this](const Signal& signal) { Invoke(signal); });
}

void UseBoostCommand::Dispose()
{
    subscription_.Disconnect();
}

void UseBoostCommand::Invoke(const Signal& signal)
{
    const Kestrix::Data::BoostData& data = signal.Data;
    const auto& inventory = saveManager_.Settings().BoostInventory;
    const auto entry = inventory.find(data.Name);
    // A missing entry and a quantity of zero or less are treated alike, and the end test must come
    // first because entry is dereferenced after it. On this path nothing is activated, signalled
    // or logged to analytics.
    if (entry == inventory.end() || entry->second.Qty <= 0)
    {
        Engine::Debug::LogError("No boost of this type available in inventory");
        return;
    }
    activeBoosts_.Activate(data);
    ShowBoostActivated(data);

    // Read after Activate so that the groups reflect the boost just started.
    const std::vector<Game::StackedBoost> groups = activeBoosts_.StackedMultipliers();
    if (!groups.empty())
    {
        // Each group ends at its own time, and the soonest end wins: with a 2x group ending in 30
        // minutes and a 3x group in 10, the delay is 10 minutes. The empty check above is needed
        // because min_element would return end(), which must not be dereferenced.
        const auto earliest = std::min_element(
            groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.EndTime < b.EndTime; });
        ScheduleNotification(data, earliest->EndTime - Engine::DateTime::Now());
    }
    signals_.Fire(Views::UpdateActiveBoostsSignal{});
    signals_.Fire(Views::UpdateInventorySignal{});
    analytics_.LogEvent("UseBoost", {{"Type", data.Name}});
}

void UseBoostCommand::ShowBoostActivated(const Kestrix::Data::BoostData& data)
{
    // With a multiplier of 2 and a duration string of "1h" the text reads "2x  +1h ", trailing
    // space included.
    celebrations_.Invoke(texts_.GetLocalString("BOOST_ACTIVE"),
                         Engine::Format("{0}x  +{1} ", data.Multiplier, data.DurationString()),
                         Kestrix::Views::IconSprite(data.Icon), CelebrationPriority, true);
}

void UseBoostCommand::ScheduleNotification(const Kestrix::Data::BoostData& data, Engine::TimeSpan timeFromNow)
{
    Kestrix::Notifications::Notification notification;
    notification.Identifier = "UseBoost" + data.DisplayName;
    notification.Title = texts_.GetLocalString("NOTIFICATION_BOOST_EXPIRED_TITLE");
    notification.Body = texts_.GetLocalString("NOTIFICATION_BOOST_EXPIRED_BODY");
    notifications_.ScheduleNotification(notification, timeFromNow);
}

} // namespace Zoravel::Commands
