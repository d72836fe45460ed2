#pragma once

#include "core/dynamiclinks/DynamicLinkConfiguration.h"
#include "core/dynamiclinks/IDynamicLinkProvider.h"
#include "core/save/CoreSettings.h"
#include "core/system/IUserConsentService.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"

#include <memory>

namespace Kestrix::SaveData::Record
{
template <class T>
class ISaveManager;
}

namespace Kestrix::Storage
{
class ICloudStore;
}

namespace Kestrix::Util
{
class IExceptionHandler;
class IServerSettings;
} // namespace Kestrix::Util

namespace Services
{
class IDynamicLinks;
}

namespace Kestrix::DynamicLinks
{

// The deep-link provider of the whole run, on the hosted dynamic-link service. It starts with the
// player's consent: from then on every link that opens the game is stored in the core settings,
// written at once and announced (a link the activity's intent has already shown is ignored), and
// every activation of the remote settings downloads the referral-link configuration again (a
// failure keeps the last good one). Referral links are built from that configuration.
class HostedDynamicLinkProvider final : public IDynamicLinkProvider,
                                        public System::IUserConsentService,
                                        public Di::IDisposable
{
public:
    // The intent extra that marks a link as handled.
    static constexpr const char* ConsumedExtra = "consumed";

    using Interfaces = Di::Implements<IDynamicLinkProvider, System::IUserConsentService, Di::IDisposable>;
    using Inject = Di::Deps<SaveData::Record::ISaveManager<SaveData::CoreSettings>&, Util::IServerSettings&,
                            Storage::ICloudStore&, Util::IExceptionHandler&, ::Services::IDynamicLinks&>;

    HostedDynamicLinkProvider(SaveData::Record::ISaveManager<SaveData::CoreSettings>& coreSettings,
                              Util::IServerSettings& settings, Storage::ICloudStore& cloudStore,
                              Util::IExceptionHandler& exceptionHandler, ::Services::IDynamicLinks& links);

    Engine::Sink<const Engine::Uri&> OnShortReferralLink() override { return shortReferralLink_; }
    Engine::Sink<const Engine::Uri&> OnDeepLink() override { return deepLink_; }
    Async::Task<Engine::Uri> GenerateReferralLink(std::string referralCode) override;
    const DynamicLinkConfiguration* LinkConfigData() const override { return linkConfig_.get(); }
    void ExternalLinkReceived(const Engine::Uri& uri) override;

    void ConsentGranted() override;
    int Priority() const override { return 2; }
    // Stops following the remote settings.
    void Dispose() override;

    // The query of the long referral link: the configured parameters that are not blank, in
    // their fixed order, then the extra items. Throws std::invalid_argument when the template or
    // its placeholder is empty.
    static std::string LongLinkQuery(const DynamicLinkConfiguration& config, const std::string& referralCode);

private:
    void OnLinkReceived(const Engine::Uri& link);
    void HandleLink(const Engine::Uri& link);
    Async::Task<void> LoadConfiguration(Util::IServerSettings& settings);

    SaveData::Record::ISaveManager<SaveData::CoreSettings>& coreSettings_;
    Util::IServerSettings& settings_;
    Storage::ICloudStore& cloudStore_;
    Util::IExceptionHandler& exceptionHandler_;
    ::Services::IDynamicLinks& links_;
    // Shared with the referral links being built, so a new download never pulls one away.
    std::shared_ptr<const DynamicLinkConfiguration> linkConfig_;
    Engine::Event<const Engine::Uri&> shortReferralLink_;
    Engine::Event<const Engine::Uri&> deepLink_;
    Engine::ScopedConnection linkReceived_;
    Engine::ScopedConnection settingsUpdated_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace Kestrix::DynamicLinks
