#pragma once

#include "core/views/IAbstractQueuedView.h"

namespace Zoravel::Views
{

// The journal of animals, accessories and achievements, as features that open it see it.
class ITabbedJournalView : public Kestrix::Views::IAbstractQueuedView
{
public:
    // Whether the achievement tab shows, which the achievements switch on.
    virtual void SetAchievementToggleEnabled(bool enabled) = 0;
};

} // namespace Zoravel::Views
