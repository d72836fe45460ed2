#pragma once

#include "core/analytics/FirebaseEvent.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/ITickable.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Di
{
class SignalBus;
}

namespace Engine
{
class Device;
}

namespace Services
{
class IAdvertisingIdentifier;
class IAnalyticsService;
} // namespace Services

namespace Kestrix::Analytics
{

// The adapter of the hosted analytics service. Its start checks the service's dependencies,
// takes the instance id (a random one when the service has none), the device id and the
// advertising id, and it is ready at the advertising id's answer or one game second later,
// whichever comes first. Until then events are queued; the first tick once ready sends the
// queue in order, once per run. Parameter names are cut to 40 UTF-16 units and values to 100
// (never inside a character); the global parameters follow, uncut.
class FirebaseAnalyticsProvider final : public IAnalyticsProvider, public Di::ITickable
{
public:
    // Bound under its own type and the tick hook; the front is the one IAnalyticsProvider.
    using Interfaces = Di::Implements<Di::ITickable>;
    using Inject = Di::Deps<Services::IAnalyticsService&, Services::IAdvertisingIdentifier&, Engine::Device&,
                            Di::SignalBus&>;

    static constexpr std::size_t MaxParameterNameLength = 40;
    static constexpr std::size_t MaxParameterValueLength = 100;

    FirebaseAnalyticsProvider(Services::IAnalyticsService& service,
                              Services::IAdvertisingIdentifier& advertising, Engine::Device& device,
                              Di::SignalBus& signals);

    void Init() override;
    void InitSynchronous() override;
    void Tick() override;

    void SendGenericEvent(const std::string& param, const std::string& value) override;
    void LogEvent(const std::string& eventName, const AnalyticsParameters& inputParameters) override;
    void SendDesignEvent(DesignEvent eventName) override;
    void SendDesignEvent(DesignEvent eventName, std::int32_t value) override;
    void SendDesignEvent(DesignEvent eventName, float value) override;
    void SendBusinessEvent(const std::string& currency, std::int32_t amountInCents,
                           const std::string& itemType, const std::string& itemId,
                           const std::string& cartType) override;
    void SendViewItemListEvent() override;
    void SendBeginCheckoutEvent() override;
    void SendProgressionEvent(std::string_view world, std::int32_t level) override;
    void SendProgressionEvent(std::string_view world, std::int32_t level,
                              const AnalyticsParameters& inputParameters) override;
    void SendTutorialEvent(std::int32_t tutorialStep) override;
    void SetGlobalParameter(const std::string& key, const std::string& value) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SendErrorEvent(const std::string& reason, const std::string& message) override;
    void SendErrorEvent(const AnalyticsParameters& parameters) override;
    void SendExceptionEvent(const std::string& source, const std::exception& exception) override;
    void SetCurrentScreen(const std::string& name) override;

    bool IsReady() const override { return inited_; }
    Engine::Guid InstanceId() const override { return instanceId_; }
    std::string UserId() const override;
    std::string AdvertisingId() const override { return advertisingId_; }
    std::string DeviceId() const override { return deviceId_; }

    std::size_t QueuedEventCount() const { return queuedEvents_.size(); }

private:
    using Parameters = std::vector<Services::AnalyticsParameter>;

    Async::Task<void> Start();
    Parameters Build(const AnalyticsParameters& parameters) const;
    Parameters BuildValue(const std::string& value) const;
    void Send(std::string eventName, Parameters parameters);
    void Deliver(const FirebaseEvent& event);

    Services::IAnalyticsService& service_;
    Services::IAdvertisingIdentifier& advertising_;
    Engine::Device& device_;
    Di::SignalBus& signals_;
    bool inited_ = false;
    bool flushed_ = false;
    std::deque<FirebaseEvent> queuedEvents_;
    std::vector<std::pair<std::string, std::string>> globalParamaters_;
    Engine::Guid instanceId_;
    std::string advertisingId_;
    std::string deviceId_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace Kestrix::Analytics
