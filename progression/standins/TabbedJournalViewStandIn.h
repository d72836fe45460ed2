#pragma once

#include "platform/di/Deps.h"
#include "progression/journal/ITabbedJournalView.h"

namespace Zoravel::Views
{

// Stands in for the journal until it lands: being queued only says so in the log, and its
// achievement tab has nowhere to show, so the switch is only remembered; the achievement list sits
// in the world scene on its own meanwhile.
class TabbedJournalViewStandIn final : public ITabbedJournalView
{
public:
    using Interfaces = Di::Implements<ITabbedJournalView>;
    using Inject = Di::Deps<>;

    void QueueForDisplay() override;
    bool DestroyOnClose() const override { return false; }
    void SetDestroyOnClose(bool) override {}
    void Destroy() override {}
    void SetAchievementToggleEnabled(bool enabled) override { achievementToggleEnabled = enabled; }

    bool achievementToggleEnabled = false;
};

} // namespace Zoravel::Views
