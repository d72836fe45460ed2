#pragma once

namespace Kestrix::Analytics
{

// Fired on the project-wide signal bus once the analytics adapter has its ids, before it is
// ready. The analytics starter names it AnalyticsInitializer::AnalyticsReadySignal.
struct AnalyticsReadySignal
{
};

} // namespace Kestrix::Analytics
