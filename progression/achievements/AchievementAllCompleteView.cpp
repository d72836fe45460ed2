/*
 * Puts the localized "all complete" text on the label at start, and does nothing if services or
 * label are missing.
 */
#include "progression/achievements/AchievementAllCompleteView.h"

#include "core/util/localization/ILocalizedTextProvider.h"
#include "platform/ui/Text.h"

namespace Kestrix::Achievement
{

void AchievementAllCompleteView::Start()
{
    if (services_ && textLabel)
        textLabel->SetText(services_->text.GetLocalString("ACHIEVEMENT_ALL_COMPLETE"));
}

} // namespace Kestrix::Achievement
