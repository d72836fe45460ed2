/*
 * Reads the promotions document from the cloud store and passes content downloads on to that same
 * store. Initialize and returns to the app start UpdateAsync without waiting for it, so callers
 * learn of its end through IsReady.
 */
#include "monetisation/promo/HostedPromoProvider.h"

#include "core/settings/IServerSettings.h"
#include "core/storage/ICloudStore.h"
#include "core/util/lifecycle/IApplicationLifecycle.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"

#include <string_view>

namespace Kestrix::Util::Promo
{

HostedPromoProvider::HostedPromoProvider(Storage::ICloudStore& cloudStore, IServerSettings& settings,
                                         ITimeProvider& time, IApplicationLifecycle& lifecycle)
    : cloudStore_(cloudStore), settings_(settings), time_(time), lifecycle_(lifecycle)
{
}

void HostedPromoProvider::Initialize()
{
    paused_ = lifecycle_.OnApplicationPaused().Add([this](bool paused) { OnPaused(paused); });
    UpdateAsync().Forget();
}

Async::Task<void> HostedPromoProvider::UpdateAsync()
{
    // Switched off, the provider is ready without a download. No time is stamped, so each return
    // to the app checks the switch again.
    if (!settings_.PromotionEnabled())
    {
        isReady_ = true;
        co_return;
    }
    // If the download throws, the coroutine ends here, before the promotions, the ready flag or
    // the stamp are touched.
    const std::vector<std::uint8_t> bytes = co_await cloudStore_.GetBytes(settings_.PromotionConfigUrl());
    TryParseConfig(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    isReady_ = true;
    lastUpdated_ = Engine::DateTime::Now();
}

void HostedPromoProvider::OnPaused(bool paused)
{
    if (paused)
        return;
    if (IsExpired())
        UpdateAsync().Forget();
    else
        Engine::Debug::Log("Promotions have not expired");
}

bool HostedPromoProvider::IsExpired() const
{
    // The stamp starts at the minimum date, so the first return after a failed start counts as
    // expired and retries.
    const double minutes = (time_.Now() - lastUpdated_).TotalMinutes();
    Engine::Debug::Log(Engine::Format("{0} elapsed", minutes));
    return minutes >= settings_.PromotionRefreshInterval();
}

Async::Task<bool> HostedPromoProvider::DownloadAndCachePromoVideo(std::string contentUrl, std::string localFile)
{
    // Hands back the store's own task, so its result goes straight to the caller.
    return cloudStore_.GetFile(std::move(contentUrl), std::move(localFile));
}

Async::Task<std::vector<std::uint8_t>> HostedPromoProvider::DownloadBytes(std::string contentUrl)
{
    return cloudStore_.GetBytes(std::move(contentUrl));
}

} // namespace Kestrix::Util::Promo
