/*
 * Parses a comma-separated setting into a map from offer type to layout and tells subscribers when
 * a parse succeeds. Initialize parses once and again on each settings update, while GetLayout only
 * reads the map. A faulty entry ends the parse: entries before it stay in force, later ones are
 * dropped, the fault is logged, and subscribers hear nothing.
 */
#include "core/util/ads/RewardedButtonLayoutSettings.h"

#include "core/analytics/IAnalyticsProvider.h"
#include "core/settings/IServerSettings.h"
#include "core/util/errors/IExceptionHandler.h"
#include "platform/runtime/Format.h"

#include <stdexcept>
#include <string_view>

namespace Kestrix::Util::Ads
{

using Zoravel::UI::RewardedButtonLayout;
using Zoravel::UI::RewardedButtonType;

void RewardedButtonLayoutSettings::Initialize()
{
    UpdateSettings();
    settingsUpdated_ = serverSettings_.OnSettingsUpdated().Add([this](IServerSettings&) { UpdateSettings(); });
}

void RewardedButtonLayoutSettings::Dispose()
{
    settingsUpdated_.Disconnect();
}

RewardedButtonLayout RewardedButtonLayoutSettings::GetLayout(RewardedButtonType type) const
{
    // The map does not exist until the first parse, which Initialize runs.
    if (!settings_)
        return RewardedButtonLayout::Default;
    const auto found = settings_->find(type);
    return found == settings_->end() ? RewardedButtonLayout::Default : found->second;
}

void RewardedButtonLayoutSettings::UpdateSettings()
{
    const std::string raw = serverSettings_.RewardedButtonLayouts();
    // A new map replaces the old one, so a type missing from the new setting returns to Default
    // instead of keeping its earlier layout.
    auto& settings = settings_.emplace();
    for (RewardedButtonType type : Engine::EnumValues<RewardedButtonType>())
        settings[type] = RewardedButtonLayout::Default;
    try
    {
        std::string_view rest = raw;
        while (!rest.empty())
        {
            const std::size_t comma = rest.find(',');
            const std::string_view entry = rest.substr(0, comma);
            // The last entry has no comma, and npos + 1 wraps to 0, which would read the same
            // entry forever; hence the explicit empty view.
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            if (entry.empty())
                continue;
            const std::size_t colon = entry.find(':');
            if (colon == std::string_view::npos)
                throw std::invalid_argument("an entry without a colon: " + std::string(entry));
            const auto type = Engine::EnumParse<RewardedButtonType>(entry.substr(0, colon));
            const auto layout = Engine::EnumParse<RewardedButtonLayout>(entry.substr(colon + 1));
            if (!type || !layout)
                throw std::invalid_argument("an unknown name in " + std::string(entry));
            // The last entry for a type wins: "UpgradeGift:NoVideo,UpgradeGift:Default" ends as
            // Default.
            settings[*type] = *layout;
        }
    }
    catch (const std::exception& exception)
    {
        analytics_.LogEvent("RewardedButtonLayoutSettingsError",
                            {{"Value", Engine::Format("settings:{0} RewardedButtonLayouts:{1}",
                                                      settings_ ? "True" : "False", raw)}});
        exceptionHandler_.LogException("Error parsing RewardedButtonLayoutSettings '" + raw + "'", exception);
        return;
    }
    changed_.Invoke();
}

} // namespace Kestrix::Util::Ads
