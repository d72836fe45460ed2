/*
 * Works directly on the save records, so points, levels and advert counts have no second copy
 * here. Awards and free platforms change the current world's record and then raise events, while
 * ExtendedLevelsAvailable compares the advert count with the server's limits. Initialize has to
 * run for that count to be reset, because the period is checked only on focus events.
 */
#include "board/economy/ExperienceTracker.h"

#include "core/analytics/DesignEvent.h"
#include "core/analytics/GlobalAnalyticsParameter.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/util/lifecycle/IApplicationLifecycle.h"
#include "platform/di/SignalBus.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Enum.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Invariant.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Zoravel::Game
{

namespace
{
constexpr int TutorialFinishedStep = 6;

std::string NameOf(auto value)
{
    return Engine::Format("{0}", value);
}
} // namespace

ExperienceTracker::ExperienceTracker(Kestrix::Analytics::IAnalyticsProvider& analytics,
                                     Kestrix::SaveData::ISaveManager& saveManager, Di::SignalBus& signals,
                                     Kestrix::Util::IServerSettings& serverSettings,
                                     Kestrix::Util::IApplicationLifecycle& lifecycle)
    : analytics_(analytics), saveManager_(saveManager), signals_(signals), serverSettings_(serverSettings),
      lifecycle_(lifecycle)
{
}

int ExperienceTracker::XpForNextLevel(int currentLevel)
{
    // Each step rounded to single precision, as the need table was tuned.
    const float squared = static_cast<float>(currentLevel * currentLevel) * 5.375f;
    const float linear = static_cast<float>(currentLevel) * -3.125f;
    // Level 4 gives 86 - 12.5 + 35.125 = 108.625, and the floor makes that 108.
    const float need = (squared + linear) + 35.125f;
    return static_cast<int>(std::floor(need));
}

int ExperienceTracker::CurrentLevel() const
{
    return saveManager_.PlayerData().ExperienceLevel;
}

int ExperienceTracker::ExperiencePoints() const
{
    return saveManager_.PlayerData().ExperiencePoints;
}

int ExperienceTracker::ExtendedLevel() const
{
    return saveManager_.PlayerData().AdWatchExperienceLevel;
}

bool ExperienceTracker::ExtendedLevelsAvailable() const
{
    const Kestrix::SaveData::IPlayerData& world = saveManager_.PlayerData();
    // The count must be below the limit: with a limit of 2, the offer stands after one advert and
    // ends after the second.
    return serverSettings_.AdWatchForPlatform() && world.TutorialProgress >= TutorialFinishedStep &&
           world.DailyAdWatchForPlatform < serverSettings_.MaxAdWatchForPlatform();
}

void ExperienceTracker::AddExperiencePoints(int numPoints)
{
    Kestrix::SaveData::IPlayerData& world = saveManager_.PlayerData();
    const int level = world.ExperienceLevel;
    world.ExperiencePoints += numPoints;
    // The need belongs to the level held before the award, and the same amount is subtracted
    // below. At level 4 with 100 points, an award of 10 makes 110, which covers 108 and leaves
    // level 5 with 2 points.
    const int need = XpForNextLevel(level);
    if (world.ExperiencePoints >= need)
    {
        // One level per award: points beyond the next need wait for the next award.
        const int next = level + 1;
        Kestrix::SaveData::IPlayerSettings& settings = saveManager_.Settings();
        world.ExperienceLevel = next;
        // The settings keep a level per world, so this entry has to change together with the
        // world's own record.
        settings.ExperienceLevel[settings.CurrentWorld()] = next;
        world.ExperiencePoints -= need;
        SendEvent(next);
        // Saved before the events below, so a handler that reads the records finds the new level
        // and the reduced points already written.
        saveManager_.ForceSave();
        levelUp_.Invoke(next);
        updatePlatforms_.Invoke();
        signals_.Fire(LevelUpSignal{next});
    }
    // Reached by every award, with or without a level-up. The level is read again so that the need
    // reported is that of the level now held.
    pointsAdded_.Invoke(world.ExperiencePoints, XpForNextLevel(world.ExperienceLevel));
    saveManager_.RequestSave();
}

void ExperienceTracker::SendEvent(int level)
{
    const Kestrix::SaveData::IPlayerData& world = saveManager_.PlayerData();
    const Kestrix::SaveData::IPlayerSettings& settings = saveManager_.Settings();
    const Kestrix::Analytics::AnalyticsParameters parameters = {
        {"XpLevel", Engine::Invariant::ToString(level)},
        {"World", NameOf(settings.CurrentWorld())},
        {"MergePoints", Engine::Invariant::ToString(settings.MergePoints)},
        {"GameTimeSec", Engine::Invariant::ToString(settings.TotalPlayTimeSeconds)},
        {"TarnwickTimeSec", Engine::Invariant::ToString(world.TotalPlayTimeSeconds)},
        {"WorldUnlockStrategy", NameOf(settings.WorldUnlockStrategy)}};
    // Set before logging, so the global parameter already holds the new level when the event goes
    // out.
    analytics_.SetGlobalParameter(NameOf(Kestrix::Analytics::GlobalAnalyticsParameter::XPLevel),
                                  Engine::Invariant::ToString(level));
    analytics_.LogEvent(NameOf(Kestrix::Analytics::DesignEvent::XpLevelUp), parameters);
}

void ExperienceTracker::AddFreePlatform()
{
    Kestrix::SaveData::IPlayerData& world = saveManager_.PlayerData();
    // Starting from the higher level keeps the new platform beyond both: levels 7 (advert) and 5
    // (earned) give 8, while 7 and 8 give 9.
    world.AdWatchExperienceLevel = std::max(world.AdWatchExperienceLevel, world.ExperienceLevel) + 1;
    saveManager_.RequestSave();
    analytics_.LogEvent("FreePlatform",
                        {{"Value", Engine::Invariant::ToString(world.AdWatchExperienceLevel)}});
    world.DailyAdWatchForPlatform += 1;
    // The first advert opens the period.
    if (world.DailyAdWatchForPlatformTime == Engine::DateTime::MinValue())
        world.DailyAdWatchForPlatformTime = Engine::DateTime::Now();
    freePlatformAdded_.Invoke(world.AdWatchExperienceLevel, world.ExperienceLevel);
    updatePlatforms_.Invoke();
}

void ExperienceTracker::Initialize()
{
    // The flag is ignored, so gaining and losing focus both check the period.
    focus_ = lifecycle_.OnApplicationDidFocus().Add([this](bool) { ResetAdvertPeriodIfOver(); });
}

void ExperienceTracker::ResetAdvertPeriodIfOver()
{
    Kestrix::SaveData::IPlayerData& world = saveManager_.PlayerData();
    // MinValue marks that no period is open. Without this return, the hours since then would
    // exceed any ordinary interval and each focus change would raise the platform event.
    if (world.DailyAdWatchForPlatformTime == Engine::DateTime::MinValue())
        return;
    const double hours = (Engine::DateTime::Now() - world.DailyAdWatchForPlatformTime).TotalHours();
    if (hours < static_cast<double>(serverSettings_.MaxAdWatchInterval()))
        return;
    world.DailyAdWatchForPlatform = 0;
    // Back to the marker, so the next advert starts a new period at its own time.
    world.DailyAdWatchForPlatformTime = Engine::DateTime::MinValue();
    updatePlatforms_.Invoke();
}

} // namespace Zoravel::Game
