/*
 * Queues the journal before the settings screen, whose priority is set first so that it is queued
 * with it.
 */
#include "services/prompts/ZoravelSocialPrompt.h"

#include "progression/journal/ITabbedJournalView.h"
#include "services/screens/SettingsView.h"

namespace Zoravel::UserPrompt
{

void ZoravelSocialPrompt::DoAction()
{
    journal_.QueueForDisplay();
    settingsView_.SetPriority(SettingsPriority);
    settingsView_.QueueForDisplay();
}

} // namespace Zoravel::UserPrompt
