/*
 * Decides whether a daily reward's side tab is on screen and what a tap on it does. Setup asks
 * IsUnlocked and TimeElapsed, then either gives the tab a click handler and an icon and shows it,
 * or hides it; a tap goes through HandleClick, which queues the flow's screen. The two concrete
 * flows supply their own unlock rule, due time and icon, and read saved progress and server
 * settings afresh on each check. Neither overrides GetTab, so both work on the same tab and the
 * last Setup to run wins.
 */
#include "progression/daily/DailyBonusRewards.h"

#include "core/data/GameData.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/views/IAbstractQueuedView.h"
#include "core/views/IconSprite.h"
#include "core/views/tabs/ITabManager.h"
#include "platform/runtime/DateTime.h"

namespace Zoravel::Game::DailyReward
{

void AbstractDailyBonusReward::Setup()
{
    const Kestrix::Views::TabId tab = GetTab();
    // Both are asked, as each may note something for the screen.
    const bool unlocked = IsUnlocked();
    const bool elapsed = TimeElapsed();
    Kestrix::Views::ITabManager& tabs = services_.tabManager;
    if (unlocked && elapsed)
    {
        // The old handler goes first because Setup is run repeatedly while the tab is up; without
        // this, two Setups would leave two handlers and one tap would queue the screen twice.
        tabs.ClearClickHandler(tab);
        tabs.AddClickHandler(tab, [this] { HandleClick(); });
        tabs.SetTabImage(tab, GetIcon());
        tabs.ShowTab(tab);
    }
    else
    {
        tabs.HideTab(tab);
    }
}

bool AbstractDailyBonusReward::IsUnlocked()
{
    // Both conditions must hold to lock the reward: level 1 in a second world passes, and so does
    // level 2 in the starting world.
    const auto& settings = services_.saveData.Settings();
    return !(services_.saveData.PlayerData().ExperienceLevel <= 1 &&
             settings.CurrentWorld() == settings.StartingWorld);
}

void AbstractDailyBonusReward::HandleClick()
{
    services_.view.QueueForDisplay();
}

CalendarDailyBonusReward::CalendarDailyBonusReward(Kestrix::SaveData::ISaveManager& saveData,
                                                   Kestrix::Views::ITabManager& tabManager,
                                                   Kestrix::Util::IServerSettings& serverSettings,
                                                   const Data::GameData& gameData,
                                                   Kestrix::Views::IAbstractQueuedView& view)
    : AbstractDailyBonusReward({saveData, tabManager, serverSettings, gameData, view})
{
}

bool CalendarDailyBonusReward::IsUnlocked()
{
    if (!AbstractDailyBonusReward::IsUnlocked())
        return false;
    Kestrix::SaveData::ISaveManager& saves = services().saveData;
    // The day count is compared strictly: with a limit of 30 days, 29 collected still leaves one
    // to collect and 30 leaves none.
    return saves.PlayerData().MaxUnlockLevel >= 2 &&
           saves.Settings().CalendarDaysCollected < services().serverSettings.MaxCalendarDays();
}

bool CalendarDailyBonusReward::TimeElapsed()
{
    // A new date of the device's clock, however little time has passed.
    return services().saveData.Settings().LastCalendarCollected.Date() < Engine::DateTime::Now().Date();
}

Engine::SpritePtr CalendarDailyBonusReward::GetIcon()
{
    // Made once: the tab is set up every second.
    if (!icon_)
        icon_ = Kestrix::Views::IconSprite(services().gameData.CalendarIcon);
    return icon_;
}

ChanceDailyBonusReward::ChanceDailyBonusReward(Kestrix::SaveData::ISaveManager& saveData,
                                               Kestrix::Views::ITabManager& tabManager,
                                               Kestrix::Util::IServerSettings& serverSettings,
                                               const Data::GameData& gameData,
                                               Kestrix::Views::IAbstractQueuedView& view)
    : AbstractDailyBonusReward({saveData, tabManager, serverSettings, gameData, view})
{
}

bool ChanceDailyBonusReward::IsUnlocked()
{
    return AbstractDailyBonusReward::IsUnlocked() && services().saveData.PlayerData().MaxUnlockLevel > 1;
}

bool ChanceDailyBonusReward::TimeElapsed()
{
    const Engine::DateTime last = services().saveData.PlayerData().LastBonusGiftTime;
    // Strictly later than the end of the interval: with 8 hours, a pick at 02:00 is not yet due at
    // 10:00 sharp but is at 10:01.
    return Engine::DateTime::Now() > last.AddHours(services().serverSettings.BonusGiftIntervalHours());
}

Engine::SpritePtr ChanceDailyBonusReward::GetIcon()
{
    if (!icon_)
        icon_ = Kestrix::Views::IconSprite(services().gameData.GiftIcon);
    return icon_;
}

} // namespace Zoravel::Game::DailyReward
