#pragma once

#include "progression/achievements/ITabbedJournalView.h"

namespace Zoravel::Views
{

// Stands in for the journal until it lands: its achievement tab has nowhere to show, so the
// switch is only remembered; the achievement list sits in the world scene on its own meanwhile.
class TabbedJournalViewStandIn final : public ITabbedJournalView
{
public:
    void SetAchievementToggleEnabled(bool enabled) override { achievementToggleEnabled = enabled; }

    bool achievementToggleEnabled = false;
};

} // namespace Zoravel::Views
