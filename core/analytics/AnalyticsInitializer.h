#pragma once

#include "core/analytics/AnalyticsReadySignal.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/util/initialization/ServiceInitializer.h"

namespace Kestrix::Analytics
{

// Starts the analytics front after the privacy agreement.
class AnalyticsInitializer final : public Util::Initialization::ServiceInitializer<IAnalyticsProvider>
{
public:
    using AnalyticsReadySignal = Analytics::AnalyticsReadySignal;
    using Interfaces = Di::Implements<Di::IInitializable>;

    using ServiceInitializer::ServiceInitializer;
};

} // namespace Kestrix::Analytics
