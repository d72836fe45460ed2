#pragma once

#include "monetisation/promo/BasePromoProvider.h"
#include "platform/di/Deps.h"

namespace Kestrix::Storage
{
class ICloudStore;
}

namespace Kestrix::Util
{
class IServerSettings;
class ITimeProvider;
class IApplicationLifecycle;
} // namespace Kestrix::Util

namespace Kestrix::Util::Promo
{

// The promotions document from the cloud file store, read once at start and again when the app
// comes back after the refresh interval (counted from the last successful read). A failed
// download changes nothing, so a provider that never read one stays not ready and the next
// return tries again.
class HostedPromoProvider final : public BasePromoProvider
{
public:
    using Interfaces = Di::Implements<IPromoProvider, Di::IInitializable>;
    using Inject = Di::Deps<Storage::ICloudStore&, IServerSettings&, ITimeProvider&, IApplicationLifecycle&>;
    HostedPromoProvider(Storage::ICloudStore& cloudStore, IServerSettings& settings, ITimeProvider& time,
                        IApplicationLifecycle& lifecycle);

    void Initialize() override;

    // Never raised: the panel reads the document once.
    Engine::Sink<> OnConfigUpdated() override { return configUpdated_; }
    bool IsReady() const override { return isReady_; }
    Engine::DateTime LastUpdated() const override { return lastUpdated_; }
    Async::Task<bool> DownloadAndCachePromoVideo(std::string contentUrl, std::string localFile) override;
    Async::Task<std::vector<std::uint8_t>> DownloadBytes(std::string contentUrl) override;

private:
    Async::Task<void> UpdateAsync();
    void OnPaused(bool paused);
    bool IsExpired() const;

    Storage::ICloudStore& cloudStore_;
    IServerSettings& settings_;
    ITimeProvider& time_;
    IApplicationLifecycle& lifecycle_;
    bool isReady_ = false;
    Engine::DateTime lastUpdated_ = Engine::DateTime::MinValue();
    Engine::Event<> configUpdated_;
    Engine::ScopedConnection paused_;
};

} // namespace Kestrix::Util::Promo
