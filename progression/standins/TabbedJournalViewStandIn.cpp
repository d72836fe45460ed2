/*
 * Queueing the journal shows nothing and leaves one log line as its trace.
 */
#include "progression/standins/TabbedJournalViewStandIn.h"

#include "platform/engine/Debug.h"

namespace Zoravel::Views
{

void TabbedJournalViewStandIn::QueueForDisplay()
{
    Engine::Debug::Log("QueueForDisplay TabbedJournalView (not built yet)");
}

} // namespace Zoravel::Views
