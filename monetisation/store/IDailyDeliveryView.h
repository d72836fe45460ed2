#pragma once

#include "platform/runtime/TimeSpan.h"

namespace Zoravel::UI
{

// The daily delivery's panel: what is left, what can be collected now, when the next gems come.
class IDailyDeliveryView
{
public:
    virtual ~IDailyDeliveryView() = default;
    virtual void UpdateView(int totalGemsRemaining, int daysRemaining, int gemsToCollect,
                            const Engine::TimeSpan& timeUntilNextCollection, int dailyGemAmount) = 0;
    virtual void Show() = 0;
    virtual void Close() = 0;
};

} // namespace Zoravel::UI
