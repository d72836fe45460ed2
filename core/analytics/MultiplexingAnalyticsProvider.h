#pragma once

#include "core/analytics/IAnalyticsProvider.h"
#include "platform/di/Deps.h"

#include <vector>

namespace Kestrix::Util
{
class IAsyncProcessor;
}

namespace Kestrix::Analytics
{

class FirebaseAnalyticsProvider;

// The analytics front: every call goes to each adapter in turn. It is ready when every adapter
// is; the ids come from the first. Init starts each adapter in a routine of its own that then
// waits one fixed step; a second Init (a later scene's starter) does nothing.
class MultiplexingAnalyticsProvider final : public IAnalyticsProvider
{
public:
    using Interfaces = Di::Implements<IAnalyticsProvider>;
    using Inject = Di::Deps<FirebaseAnalyticsProvider&, Util::IAsyncProcessor&>;

    MultiplexingAnalyticsProvider(FirebaseAnalyticsProvider& adapter, Util::IAsyncProcessor& processor);
    // The adapters are never null and outlive the front.
    MultiplexingAnalyticsProvider(std::vector<IAnalyticsProvider*> adapters,
                                  Util::IAsyncProcessor& processor);

    void Init() override;
    void InitSynchronous() override;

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

    bool IsReady() const override;
    Engine::Guid InstanceId() const override;
    std::string UserId() const override;
    std::string AdvertisingId() const override;
    std::string DeviceId() const override;

private:
    template <class Call>
    void ForEach(Call&& call)
    {
        for (IAnalyticsProvider* adapter : adapters_)
            call(*adapter);
    }

    std::vector<IAnalyticsProvider*> adapters_;
    Util::IAsyncProcessor& processor_;
    bool inited_ = false;
    bool startedInit_ = false;
};

} // namespace Kestrix::Analytics
