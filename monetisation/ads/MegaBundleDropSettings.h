#pragma once

#include <optional>

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Zoravel::Commands
{

// The remote rules of the mega drop as its dialog and command read them. A threshold below one
// watch would let the gift be claimed again and again, and a negative gift would take gems: such
// values read as the built-in ones, with one warning per value.
class MegaBundleDropSettings
{
public:
    static constexpr int DefaultRewardThreshold = 6;
    static constexpr int DefaultGemReward = 5;

    explicit MegaBundleDropSettings(const Kestrix::Util::IServerSettings& settings) : settings_(settings) {}

    int RewardThreshold();
    int GemReward();
    int FreeGemBalanceCeiling() const;

private:
    const Kestrix::Util::IServerSettings& settings_;
    std::optional<int> warnedThreshold_;
    std::optional<int> warnedGemReward_;
};

} // namespace Zoravel::Commands
