#pragma once

#include "monetisation/promo/BasePromoProvider.h"
#include "platform/async/Routine.h"
#include "platform/di/Deps.h"

namespace Net
{
class IHttpClient;
}

namespace Kestrix::Util
{
class IServerSettings;
class ITimeProvider;
class IApplicationLifecycle;
class IAsyncProcessor;
} // namespace Kestrix::Util

namespace Kestrix::Util::Promo
{

// The promotions document from a plain web address, read at start, on every settings update and
// when the app comes back after the refresh interval. A failed request leaves no promotions and
// no stamp, so the next return tries again; a successful read raises OnConfigUpdated.
class CdnPromoProvider final : public BasePromoProvider
{
public:
    using Interfaces = Di::Implements<IPromoProvider, Di::IInitializable>;
    using Inject = Di::Deps<ITimeProvider&, IApplicationLifecycle&, IServerSettings&, IAsyncProcessor&, Net::IHttpClient&>;
    CdnPromoProvider(ITimeProvider& time, IApplicationLifecycle& lifecycle, IServerSettings& settings,
                     IAsyncProcessor& asyncProcessor, Net::IHttpClient& http);

    void Initialize() override;

    Engine::Sink<> OnConfigUpdated() override { return configUpdated_; }
    bool IsReady() const override { return isReady_; }
    Engine::DateTime LastUpdated() const override { return lastUpdated_; }
    // Faults when the download fails; the file is written only with a whole answer.
    Async::Task<bool> DownloadAndCachePromoVideo(std::string contentUrl, std::string localFile) override;
    // Not offered by this provider: faults at once.
    Async::Task<std::vector<std::uint8_t>> DownloadBytes(std::string contentUrl) override;

private:
    void Update();
    Async::Routine GetConfig(std::string url);
    void OnPaused(bool paused);
    bool IsExpired() const;

    ITimeProvider& time_;
    IApplicationLifecycle& lifecycle_;
    IServerSettings& settings_;
    IAsyncProcessor& asyncProcessor_;
    Net::IHttpClient& http_;
    bool isReady_ = false;
    Engine::DateTime lastUpdated_ = Engine::DateTime::MinValue();
    Engine::Event<> configUpdated_;
    Engine::ScopedConnection settingsUpdated_;
    Engine::ScopedConnection paused_;
};

} // namespace Kestrix::Util::Promo
