#pragma once

#include "platform/runtime/DateTime.h"

#include <string>

namespace Kestrix::SaveData
{
class IPlayerSettings;
}

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
class AdjustProvider;
class FacebookWrapper;
} // namespace Kestrix::Analytics

namespace Kestrix::Util::Ads
{

// The early-player grades both segment trackers send: on the first, third and seventh day after
// the first install a player is graded Top, High or Med, by spend or by adverts watched.
namespace UserQuality
{

enum class Window
{
    None,
    Day0,
    Day3,
    Day7,
};

enum class Grade
{
    Top,
    High,
    Med,
};

// Day 0 up to one day after the install, day 3 up to three days, day 7 from over four days up
// to seven; just over three up to four days, and after seven days, grade nothing.
Window WindowAt(double daysSinceInstall);
// The window of now, by the wall clock, for a player installed at firstInstall.
Window WindowNow(Engine::DateTime firstInstall);

// "D0_UserQuality_Top" and the like; empty for no window.
const std::string& EventName(Window window, Grade grade);

// Sends a grade once: nothing when the name is empty or the last one sent; otherwise it becomes
// the player's last grade and goes to analytics and to both SDK adapters.
void Send(const std::string& name, SaveData::IPlayerSettings& settings, Analytics::IAnalyticsProvider& analytics,
          Analytics::AdjustProvider& attribution, Analytics::FacebookWrapper& social);

} // namespace UserQuality

} // namespace Kestrix::Util::Ads
