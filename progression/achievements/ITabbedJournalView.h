#pragma once

namespace Zoravel::Views
{

// The journal, as far as the achievements switch its achievement tab on.
class ITabbedJournalView
{
public:
    virtual ~ITabbedJournalView() = default;

    virtual void SetAchievementToggleEnabled(bool enabled) = 0;
};

} // namespace Zoravel::Views
