/*
 * Listens on the signal bus between Initialize and Dispose and carries out a whole calendar
 * collect inside Invoke. The prize's own awarder does the granting and supplies the text, the
 * player settings take the new count and time, and only then are the event logged, the save forced
 * and the screen closed.
 */
#include "progression/daily/CollectCalendarRewardCommand.h"

#include "board/celebrations/IShowFancyUnlockCommand.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/IAbstractView.h"
#include "core/views/IconSprite.h"
#include "platform/di/SignalBus.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Invariant.h"
#include "progression/daily/DailyBonusAwarder.h"

namespace Zoravel::Game::DailyReward
{

CollectCalendarRewardCommand::CollectCalendarRewardCommand(
    Di::SignalBus& signals, Kestrix::SaveData::ISaveManager& saveManager,
    Commands::IShowFancyUnlockCommand& celebrations, const Kestrix::Util::NumberFormatter& numberFormatter,
    Kestrix::Analytics::IAnalyticsProvider& analytics, const Kestrix::Localization::ILocalizedTextProvider& texts)
    : signals_(signals), saveManager_(saveManager), celebrations_(celebrations), numberFormatter_(numberFormatter),
      analytics_(analytics), texts_(texts)
{
}

void CollectCalendarRewardCommand::Initialize()
{
    // The handler captures this, so Dispose has to run before the command is destroyed.
    subscription_ = signals_.Subscribe<Signal>([this](const Signal& signal) { Invoke(signal); });
}

void CollectCalendarRewardCommand::Dispose()
{
    subscription_.Disconnect();
}

void CollectCalendarRewardCommand::Invoke(const Signal& signal)
{
    // Without an award nothing is counted, saved or closed.
    if (signal.Award == nullptr)
        return;
    const Data::CalendarAward& award = *signal.Award;
    const Kestrix::Data::DailyBonusData& prize = award.AwardData;
    std::string description;
    if (Kestrix::Util::DailyBonus::DailyBonusAwarder* awarder = prize.Awarder())
    {
        awarder->GrantAward(prize);
        // A numeric prize is shown as a shortened number, so 3000 reads "3K"; otherwise the
        // awarder words it.
        description = awarder->AwardHasNumericalValue(prize)
                          ? numberFormatter_.ToKmb(awarder->CalculateAward(prize), false, false)
                          : awarder->AwardDescription(prize);
    }
    celebrations_.Invoke(texts_.GetLocalString("DAILY_REWARD"), description,
                         Kestrix::Views::IconSprite(award.LargeIcon), CelebrationPriority, false);
    auto& settings = saveManager_.Settings();
    // Raised before the event is built, so the first day ever collected is logged as "1".
    settings.CalendarDaysCollected += 1;
    settings.LastCalendarCollected = Engine::DateTime::Now();
    analytics_.LogEvent("CalendarCollect",
                        {{"Value", Engine::Invariant::ToString(static_cast<std::int32_t>(settings.CalendarDaysCollected))}});
    // Comes after both fields have changed, so one write holds the count together with its time.
    saveManager_.ForceSave();
    if (signal.View != nullptr)
        signal.View->Hide();
}

} // namespace Zoravel::Game::DailyReward
