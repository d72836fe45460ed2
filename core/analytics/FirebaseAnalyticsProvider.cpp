/*
 * Sends game events to an analytics service and holds them back until start-up is done. Init runs
 * a coroutine that checks dependencies, obtains the ids, fires the ready signal and then waits for
 * an advertising id for up to a second; InitSynchronous needs the dependency check alone. Events
 * pass through Send, which delivers at once when the adapter is ready and queues otherwise, and
 * the first Tick after readiness empties the queue. The inited_ flag links these paths and is not
 * reset here.
 */
#include "core/analytics/FirebaseAnalyticsProvider.h"

#include "core/analytics/AnalyticsReadySignal.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Device.h"
#include "platform/runtime/Enum.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Invariant.h"
#include "platform/services/analytics/IAdvertisingIdentifier.h"
#include "platform/services/analytics/IAnalyticsService.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace Kestrix::Analytics
{
namespace
{

// The length in bytes of the UTF-8 sequence that starts with lead, or 1 for a stray byte.
std::size_t SequenceLength(unsigned char lead)
{
    // F5 to FF fail this test, pass the next one and come out as 1 there, since no valid sequence
    // starts with them.
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    if (lead >= 0xE0)
        return lead <= 0xEF ? 3 : 1;
    // C0, C1 and continuation bytes fall below this bound and count as single bytes, as plain
    // ASCII does.
    if (lead >= 0xC2)
        return 2;
    return 1;
}

// The first `units` UTF-16 units of a UTF-8 text, never cutting a character in two: a character
// beyond the basic plane counts two units and is dropped whole when only one is left.
std::string CutToUtf16Units(const std::string& text, std::size_t units)
{
    std::size_t bytes = 0;
    std::size_t used = 0;
    while (bytes < text.size())
    {
        std::size_t length = SequenceLength(static_cast<unsigned char>(text[bytes]));
        // A sequence cut off by the end of the text is taken byte by byte, so the position never
        // runs past the end.
        if (bytes + length > text.size())
            length = 1;
        const std::size_t cost = length == 4 ? 2 : 1;
        // With 3 units, "ab" followed by a four-byte character uses 2, and 2 + 2 is over the
        // limit, so the result is "ab".
        if (used + cost > units)
            break;
        used += cost;
        bytes += length;
    }
    return text.substr(0, bytes);
}

std::string TypeName(const std::exception& exception)
{
    // Given a reference to a polymorphic type, typeid yields the type actually thrown, not
    // std::exception.
    const char* mangled = typeid(exception).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
    // the raw name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

} // namespace

FirebaseAnalyticsProvider::FirebaseAnalyticsProvider(Services::IAnalyticsService& service,
                                                     Services::IAdvertisingIdentifier& advertising,
                                                     Engine::Device& device, Di::SignalBus& signals)
    : service_(service), advertising_(advertising), device_(device), signals_(signals)
{
}

void FirebaseAnalyticsProvider::Init()
{
    // Returns before the adapter is ready. Nobody awaits the task, so Start has to catch and log
    // its own exceptions.
    Start().Forget();
}

Async::Task<void> FirebaseAnalyticsProvider::Start()
{
    // Lives in the coroutine's frame, so it can still be tested after the provider is gone. It is
    // checked after each wait, before a member is touched again.
    const std::weak_ptr<int> alive = alive_;
    try
    {
        const Services::DependencyStatus status = co_await service_.CheckAndFixDependenciesAsync();
        if (alive.expired())
            co_return;
        // Ends the start with inited_ untouched and no signal fired, so events go on queuing.
        if (status != Services::DependencyStatus::Available)
        {
            Engine::Debug::LogError(
                Engine::Format("Could not resolve all analytics dependencies: {0}", status));
            co_return;
        }

        std::string idText;
        // Has its own try because a missing id does not stop the start: the text stays empty and a
        // random id is used below.
        try
        {
            idText = co_await service_.GetAnalyticsInstanceIdAsync();
        }
        catch (const std::exception& e)
        {
            Engine::Debug::LogError(Engine::Format("Analytics instance id unavailable: {0}", e.what()));
        }
        if (alive.expired())
            co_return;
        const std::optional<Engine::Guid> id = idText.empty() ? std::nullopt : Engine::Guid::TryParse(idText);
        if (id)
            instanceId_ = *id;
        else
        {
            Engine::Debug::LogWarning(
                Engine::Format("Analytics instance id '{0}' is not usable; a random one stands in", idText));
            instanceId_ = Engine::Guid::NewGuid();
        }
        // Both ids are set before the signal fires, so its listeners can already read UserId.
        deviceId_ = device_.deviceUniqueIdentifier();
        signals_.Fire(AnalyticsReadySignal{});

        advertising_.RequestAdvertisingIdentifier(
            [this, alive](const std::string& advertisingId, bool, const std::string&)
            {
                // The answer may come after the provider is destroyed, so the captured marker is
                // tested before any member is written.
                if (alive.expired())
                    return;
                // An answer later than the one-second wait still fills in the id, though the
                // adapter is ready by then. An empty id counts as an answer too.
                advertisingId_ = advertisingId;
                inited_ = true;
            });
        // Without an answer the adapter is ready a second later, with no advertising id.
        co_await Async::Delay(1.0);
        if (alive.expired())
            co_return;
        if (!inited_)
        {
            inited_ = true;
            advertisingId_.clear();
        }
    }
    catch (const std::exception& e)
    {
        Engine::Debug::LogError(Engine::Format("Analytics start failed: {0}", e.what()));
    }
}

// Makes the adapter ready without reading the instance, device or advertising id and without
// firing AnalyticsReadySignal.
void FirebaseAnalyticsProvider::InitSynchronous()
{
    const Services::DependencyStatus status = service_.CheckDependencies();
    if (status == Services::DependencyStatus::Available)
        inited_ = true;
    else
        Engine::Debug::LogError(Engine::Format("Could not resolve all analytics dependencies: {0}", status));
}

void FirebaseAnalyticsProvider::Tick()
{
    // One flush is enough: once inited_ is set, Send no longer adds to the queue, so later ticks
    // stop here.
    if (!inited_ || flushed_)
        return;
    // Taken out first, so an event sent from inside the service cannot change the list being sent.
    std::deque<FirebaseEvent> queued = std::move(queuedEvents_);
    queuedEvents_.clear();
    for (const FirebaseEvent& event : queued)
        Deliver(event);
    flushed_ = true;
}

// Joins an event's own parameters, cut to the length limits, with the global ones behind them.
// This happens at the moment of sending, so a queued event keeps the global values of that moment
// even if they change before the flush.
FirebaseAnalyticsProvider::Parameters
FirebaseAnalyticsProvider::Build(const AnalyticsParameters& parameters) const
{
    Parameters built;
    built.reserve(parameters.size() + globalParamaters_.size());
    for (const auto& [name, value] : parameters)
        built.push_back(
            {CutToUtf16Units(name, MaxParameterNameLength), CutToUtf16Units(value, MaxParameterValueLength)});
    for (const auto& [name, value] : globalParamaters_)
        built.push_back({name, value});
    return built;
}

FirebaseAnalyticsProvider::Parameters FirebaseAnalyticsProvider::BuildValue(const std::string& value) const
{
    return Build({{"value", value}});
}

void FirebaseAnalyticsProvider::Send(std::string eventName, Parameters parameters)
{
    // An empty list becomes no list, which makes Deliver choose the service call without
    // parameters.
    std::optional<Parameters> list;
    if (!parameters.empty())
        list = std::move(parameters);
    FirebaseEvent event(std::move(eventName), std::move(list));
    if (inited_)
        Deliver(event);
    else
        queuedEvents_.push_back(std::move(event));
}

void FirebaseAnalyticsProvider::Deliver(const FirebaseEvent& event)
{
    if (event.Parameters())
        service_.LogEvent(event.EventName(), *event.Parameters());
    else
        service_.LogEvent(event.EventName());
}

void FirebaseAnalyticsProvider::SendGenericEvent(const std::string& param, const std::string& value)
{
    Send("generic_event", {{param, value}});
}

void FirebaseAnalyticsProvider::LogEvent(const std::string& eventName,
                                         const AnalyticsParameters& inputParameters)
{
    Send(eventName, Build(inputParameters));
}

void FirebaseAnalyticsProvider::SendDesignEvent(DesignEvent eventName)
{
    // The enumerator's text is the event name, so renaming an enumerator renames the reported
    // event.
    Send(Engine::EnumToString(eventName), BuildValue("1"));
}

void FirebaseAnalyticsProvider::SendDesignEvent(DesignEvent eventName, std::int32_t value)
{
    Send(Engine::EnumToString(eventName), BuildValue(Engine::Invariant::ToString(value)));
}

void FirebaseAnalyticsProvider::SendDesignEvent(DesignEvent eventName, float value)
{
    // The same text on every device, so reports from different languages add up.
    Send(Engine::EnumToString(eventName), BuildValue(Engine::Invariant::ToString(value)));
}

// Sends nothing; the parameters are unnamed because they are not used.
void FirebaseAnalyticsProvider::SendBusinessEvent(const std::string&, std::int32_t, const std::string&,
                                                  const std::string&, const std::string&)
{
}

void FirebaseAnalyticsProvider::SendViewItemListEvent()
{
    Send(std::string(Services::IAnalyticsService::EventViewItemList), BuildValue("1"));
}

void FirebaseAnalyticsProvider::SendBeginCheckoutEvent()
{
    Send(std::string(Services::IAnalyticsService::EventBeginCheckout), BuildValue("1"));
}

void FirebaseAnalyticsProvider::SendProgressionEvent(std::string_view world, std::int32_t level)
{
    SendProgressionEvent(world, level, {{"value", "1"}});
}

void FirebaseAnalyticsProvider::SendProgressionEvent(std::string_view world, std::int32_t level,
                                                     const AnalyticsParameters& inputParameters)
{
    // World "World2" at level 5 gives the event "progress_World2_5", so each pair of world and
    // level has its own name.
    Send(Engine::Format("progress_{0}_{1}", world, level), Build(inputParameters));
}

void FirebaseAnalyticsProvider::SendTutorialEvent(std::int32_t tutorialStep)
{
    Send(Engine::Format("tutorial_step{0}", tutorialStep), BuildValue("1"));
}

void FirebaseAnalyticsProvider::SetGlobalParameter(const std::string& key, const std::string& value)
{
    // Replaces the value in place when the key exists, so a key appears once and keeps its
    // position. Events built earlier are not changed.
    for (auto& [name, current] : globalParamaters_)
    {
        if (name == key)
        {
            current = value;
            return;
        }
    }
    globalParamaters_.emplace_back(key, value);
}

void FirebaseAnalyticsProvider::SetUserProperty(const std::string& name, const std::string& value)
{
    // Unlike events, properties are not queued: a call made before the adapter is ready is lost,
    // and the caller has to repeat it.
    if (!inited_)
    {
        Engine::Debug::LogWarning(
            Engine::Format("Analytics is not ready; the user property {0} is dropped", name));
        return;
    }
    service_.SetUserProperty(name, value);
}

void FirebaseAnalyticsProvider::SendErrorEvent(const std::string& reason, const std::string& message)
{
    LogEvent("Error", {{"reason", reason}, {"message", message}});
}

void FirebaseAnalyticsProvider::SendErrorEvent(const AnalyticsParameters& parameters)
{
    LogEvent("Error", parameters);
}

// Source and type name are joined without a separator, so a source of "Shop: " with a
// std::runtime_error gives the reason "Shop: std::runtime_error".
void FirebaseAnalyticsProvider::SendExceptionEvent(const std::string& source, const std::exception& exception)
{
    // No stack traces here: the exception's own text stands in for one.
    LogEvent("Error", {{"reason", source + TypeName(exception)}, {"message", exception.what()}});
}

void FirebaseAnalyticsProvider::SetCurrentScreen(const std::string&) {}

std::string FirebaseAnalyticsProvider::UserId() const
{
    // The "N" format is 32 hex digits without dashes.
    return instanceId_.ToString("N");
}

} // namespace Kestrix::Analytics
