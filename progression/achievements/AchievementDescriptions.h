#pragma once

#include "platform/di/Deps.h"

#include <optional>
#include <string>

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::Util
{
class NumberFormatter;
}

namespace Kestrix::Achievement
{

class AchievementDataBase;
class IAchievementTracker;

// The one-line description of an achievement's row: its kind's text, with "XXX" (a number or a
// name) and then "YYY" (a second name) filled in.
class AchievementDescriptions
{
public:
    using Inject = Di::Deps<const Localization::ILocalizedTextProvider&, IAchievementTracker&,
                            const Util::NumberFormatter&>;

    AchievementDescriptions(const Localization::ILocalizedTextProvider& text, IAchievementTracker& tracker,
                            const Util::NumberFormatter& formatter);

    // Nothing for a kind without a text.
    std::optional<std::string> GetDescription(const AchievementDataBase& record) const;

private:
    const Localization::ILocalizedTextProvider& text_;
    IAchievementTracker& tracker_;
    const Util::NumberFormatter& formatter_;
};

} // namespace Kestrix::Achievement
