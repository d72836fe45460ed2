/*
 * Passes each analytics call on to a list of adapters, in list order and before the call returns,
 * and combines their answers to the queries. The front stores no events, parameters or properties;
 * what is sent before readiness is for each adapter to queue or drop. Init is the exception to the
 * plain forwarding: it hands each adapter's start to the async processor as a routine and
 * remembers that it has done so. InitSynchronous calls the adapters directly and stands back once
 * Init has run.
 */
#include "core/analytics/MultiplexingAnalyticsProvider.h"

#include "core/analytics/FirebaseAnalyticsProvider.h"
#include "core/util/lifecycle/IAsyncProcessor.h"
#include "platform/async/Yield.h"
#include "platform/engine/Debug.h"

namespace Kestrix::Analytics
{
namespace
{

// The routine holds only a reference, so the adapter must outlive it. Init comes before the wait,
// so the fixed step delays the end of the routine and not the adapter's start.
Async::Routine StartAdapter(IAnalyticsProvider& adapter)
{
    adapter.Init();
    co_await Async::WaitForFixedUpdate();
}

} // namespace

// Turning the adapter's pointer into an interface pointer needs its full type, which is why this
// file includes its header while the front's own header only declares the class.
MultiplexingAnalyticsProvider::MultiplexingAnalyticsProvider(FirebaseAnalyticsProvider& adapter,
                                                             Util::IAsyncProcessor& processor)
    : MultiplexingAnalyticsProvider(std::vector<IAnalyticsProvider*>{&adapter}, processor)
{
}

// The list does not change after this, and its order matters: it is the order of forwarding, and
// the first adapter supplies the ids.
MultiplexingAnalyticsProvider::MultiplexingAnalyticsProvider(std::vector<IAnalyticsProvider*> adapters,
                                                             Util::IAsyncProcessor& processor)
    : adapters_(std::move(adapters)), processor_(processor)
{
}

// Two flags guard the start. inited_ says that the routines have been handed over, not that any
// adapter is ready; IsReady asks the adapters for that.
void MultiplexingAnalyticsProvider::Init()
{
    if (inited_)
    {
        Engine::Debug::Log("Analytics already initialised");
        return;
    }
    if (startedInit_)
        return;
    // Set before the loop, so an Init that arrives while the adapters are being started returns
    // quietly instead of starting them a second time.
    startedInit_ = true;
    for (IAnalyticsProvider* adapter : adapters_)
        processor_.StartCoroutine(StartAdapter(*adapter));
    inited_ = true;
}

// Leaves both flags alone, so an Init that comes later still gives the adapters their full start.
void MultiplexingAnalyticsProvider::InitSynchronous()
{
    if (inited_)
        return;
    ForEach([](IAnalyticsProvider& a) { a.InitSynchronous(); });
}

void MultiplexingAnalyticsProvider::SendGenericEvent(const std::string& param, const std::string& value)
{
    // Capturing by reference is enough here and in the methods below, because ForEach has made its
    // last call before it returns.
    ForEach([&](IAnalyticsProvider& a) { a.SendGenericEvent(param, value); });
}

void MultiplexingAnalyticsProvider::LogEvent(const std::string& eventName,
                                             const AnalyticsParameters& inputParameters)
{
    ForEach([&](IAnalyticsProvider& a) { a.LogEvent(eventName, inputParameters); });
}

void MultiplexingAnalyticsProvider::SendDesignEvent(DesignEvent eventName)
{
    ForEach([&](IAnalyticsProvider& a) { a.SendDesignEvent(eventName); });
}

void MultiplexingAnalyticsProvider::SendDesignEvent(DesignEvent eventName, std::int32_t value)
{
    ForEach([&](IAnalyticsProvider& a) { a.SendDesignEvent(eventName, value); });
}

void MultiplexingAnalyticsProvider::SendDesignEvent(DesignEvent eventName, float value)
{
    ForEach([&](IAnalyticsProvider& a) { a.SendDesignEvent(eventName, value); });
}

void MultiplexingAnalyticsProvider::SendBusinessEvent(const std::string& currency, std::int32_t amountInCents,
                                                      const std::string& itemType, const std::string& itemId,
                                                      const std::string& cartType)
{
    ForEach([&](IAnalyticsProvider& a)
            { a.SendBusinessEvent(currency, amountInCents, itemType, itemId, cartType); });
}

void MultiplexingAnalyticsProvider::SendViewItemListEvent()
{
    ForEach([](IAnalyticsProvider& a) { a.SendViewItemListEvent(); });
}

void MultiplexingAnalyticsProvider::SendBeginCheckoutEvent()
{
    ForEach([](IAnalyticsProvider& a) { a.SendBeginCheckoutEvent(); });
}

// The view is passed on without a copy, so its text must last until the last adapter has returned.
void MultiplexingAnalyticsProvider::SendProgressionEvent(std::string_view world, std::int32_t level)
{
    ForEach([&](IAnalyticsProvider& a) { a.SendProgressionEvent(world, level); });
}

void MultiplexingAnalyticsProvider::SendProgressionEvent(std::string_view world, std::int32_t level,
                                                         const AnalyticsParameters& inputParameters)
{
    ForEach([&](IAnalyticsProvider& a) { a.SendProgressionEvent(world, level, inputParameters); });
}

void MultiplexingAnalyticsProvider::SendTutorialEvent(std::int32_t tutorialStep)
{
    ForEach([&](IAnalyticsProvider& a) { a.SendTutorialEvent(tutorialStep); });
}

void MultiplexingAnalyticsProvider::SetGlobalParameter(const std::string& key, const std::string& value)
{
    ForEach([&](IAnalyticsProvider& a) { a.SetGlobalParameter(key, value); });
}

// An adapter that is not ready drops the property, and the front does not send it again later;
// callers set it once IsReady holds.
void MultiplexingAnalyticsProvider::SetUserProperty(const std::string& name, const std::string& value)
{
    ForEach([&](IAnalyticsProvider& a) { a.SetUserProperty(name, value); });
}

void MultiplexingAnalyticsProvider::SendErrorEvent(const std::string& reason, const std::string& message)
{
    ForEach([&](IAnalyticsProvider& a) { a.SendErrorEvent(reason, message); });
}

void MultiplexingAnalyticsProvider::SendErrorEvent(const AnalyticsParameters& parameters)
{
    ForEach([&](IAnalyticsProvider& a) { a.SendErrorEvent(parameters); });
}

// The exception travels by reference, so an adapter can still see its real type, such as
// std::runtime_error, and not just the base class.
void MultiplexingAnalyticsProvider::SendExceptionEvent(const std::string& source,
                                                       const std::exception& exception)
{
    ForEach([&](IAnalyticsProvider& a) { a.SendExceptionEvent(source, exception); });
}

void MultiplexingAnalyticsProvider::SetCurrentScreen(const std::string& name)
{
    ForEach([&](IAnalyticsProvider& a) { a.SetCurrentScreen(name); });
}

// One adapter that is not ready is enough for false. With no adapters there is nothing to wait
// for, and the answer is true.
bool MultiplexingAnalyticsProvider::IsReady() const
{
    for (const IAnalyticsProvider* adapter : adapters_)
        if (!adapter->IsReady())
            return false;
    return true;
}

Engine::Guid MultiplexingAnalyticsProvider::InstanceId() const
{
    return adapters_.empty() ? Engine::Guid() : adapters_.front()->InstanceId();
}

std::string MultiplexingAnalyticsProvider::UserId() const
{
    // Without adapters the text still has the usual form of 32 digits, so a caller need not handle
    // a shorter id.
    return adapters_.empty() ? Engine::Guid().ToString("N") : adapters_.front()->UserId();
}

std::string MultiplexingAnalyticsProvider::AdvertisingId() const
{
    return adapters_.empty() ? std::string() : adapters_.front()->AdvertisingId();
}

std::string MultiplexingAnalyticsProvider::DeviceId() const
{
    return adapters_.empty() ? std::string() : adapters_.front()->DeviceId();
}

} // namespace Kestrix::Analytics
