/*
 * Turns the time since the install into a day window, names the event for a window and grade, and
 * sends that name unless it was the last one sent. Outside the windows EventName gives an empty
 * name, which Send ignores, so the two can be chained without a check between them.
 */
#include "monetisation/segmentation/UserQuality.h"

#include "core/analytics/AdjustProvider.h"
#include "core/analytics/FacebookWrapper.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/save/IPlayerSettings.h"

#include <array>

namespace Kestrix::Util::Ads::UserQuality
{

Window WindowAt(double days)
{
    // There is no lower bound, so a negative age, from a clock set back before the install, also
    // counts as Day0.
    if (days <= 1.0)
        return Window::Day0;
    if (days <= 3.0)
        return Window::Day3;
    if (days > 4.0 && days <= 7.0)
        return Window::Day7;
    return Window::None;
}

Window WindowNow(Engine::DateTime firstInstall)
{
    return WindowAt((Engine::DateTime::Now() - firstInstall).TotalDays());
}

const std::string& EventName(Window window, Grade grade)
{
    static const std::string none;
    static const std::array<std::array<std::string, 3>, 3> names{{
        {"D0_UserQuality_Top", "D0_UserQuality_High", "D0_UserQuality_Med"},
        {"D3_UserQuality_Top", "D3_UserQuality_High", "D3_UserQuality_Med"},
        {"D7_UserQuality_Top", "D7_UserQuality_High", "D7_UserQuality_Med"},
    }};
    if (window == Window::None)
        return none;
    // None is 0, so rows start at the window minus one: Day3 (2) with High (1) reads names[1][1],
    // "D3_UserQuality_High". Reordering either enum would pick wrong names.
    return names[static_cast<std::size_t>(window) - 1][static_cast<std::size_t>(grade)];
}

void Send(const std::string& name, SaveData::IPlayerSettings& settings, Analytics::IAnalyticsProvider& analytics,
          Analytics::AdjustProvider& attribution, Analytics::FacebookWrapper& social)
{
    // Just the last name is remembered: Top, High, then Top again within one window sends three
    // events.
    if (name.empty() || settings.UQ == name)
        return;
    settings.UQ = name;
    analytics.LogEvent(name, {});
    attribution.LogEvent(name);
    social.LogAppEvent(name);
}

} // namespace Kestrix::Util::Ads::UserQuality
