/*
 * Reads the mega drop's numbers from the server settings on every call, so a changed value takes
 * effect at the next read, and replaces an unusable threshold or gift with its default.
 */
#include "monetisation/ads/MegaBundleDropSettings.h"

#include "core/settings/IServerSettings.h"
#include "platform/engine/Debug.h"

#include <string>

namespace Zoravel::Commands
{

namespace
{
int Checked(int value, bool fits, int fallback, const char* key, std::optional<int>& warned)
{
    if (fits)
        return value;
    // Only the last rejected value is remembered: -1 read twice logs once, while -1, -2, -1 logs
    // three times.
    if (warned != value)
    {
        warned = value;
        Engine::Debug::LogWarning(std::string(key) + " " + std::to_string(value) + " does not fit; using " +
                                  std::to_string(fallback));
    }
    return fallback;
}
} // namespace

int MegaBundleDropSettings::RewardThreshold()
{
    const int value = settings_.MegaBundleDropRewardThreshold();
    // The minimum of 1 also keeps the dialog's progress division away from zero.
    return Checked(value, value >= 1, DefaultRewardThreshold, "MegaBundleDropRewardThreshold", warnedThreshold_);
}

int MegaBundleDropSettings::GemReward()
{
    const int value = settings_.MegaBundleDropGemReward();
    return Checked(value, value >= 0, DefaultGemReward, "MegaBundleDropGemReward", warnedGemReward_);
}

int MegaBundleDropSettings::FreeGemBalanceCeiling() const
{
    return settings_.FreeGemBalanceCeiling();
}

} // namespace Zoravel::Commands
