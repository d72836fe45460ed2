#pragma once

#include "platform/di/Deps.h"
#include "progression/journal/ITabbedJournalView.h"

namespace Zoravel::Views
{

// Stands in for the journal until it lands: being queued only says so in the log.
class TabbedJournalViewStandIn final : public ITabbedJournalView
{
public:
    using Interfaces = Di::Implements<ITabbedJournalView>;
    using Inject = Di::Deps<>;

    void QueueForDisplay() override;
    bool DestroyOnClose() const override { return false; }
    void SetDestroyOnClose(bool) override {}
    void Destroy() override {}
};

} // namespace Zoravel::Views
