#pragma once

#include "monetisation/promo/PromoConfig.h"
#include "platform/async/Task.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"
#include "platform/runtime/DateTime.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Kestrix::Util::Promo
{

// The promotions document, fetched from its remote location and refreshed when the app comes back
// after a remote-set interval, and the download of promotion content.
class IPromoProvider : public Di::IInitializable
{
public:
    // Raised after a successful refresh by the providers that refresh on their own.
    virtual Engine::Sink<> OnConfigUpdated() = 0;
    // True once the first update has finished, whatever its outcome.
    virtual bool IsReady() const = 0;
    // True once a document has parsed.
    virtual bool IsPromotionAvailable() const = 0;
    // None without a document or without that id.
    virtual const PromoConfig* GetPromo(const std::string& promoId) const = 0;
    virtual bool HasPromotion(const std::string& promotionId) const = 0;
    // DateTime::MinValue() until the first successful update.
    virtual Engine::DateTime LastUpdated() const = 0;
    [[nodiscard]] virtual Async::Task<bool> DownloadAndCachePromoVideo(std::string contentUrl,
                                                                       std::string localFile) = 0;
    [[nodiscard]] virtual Async::Task<std::vector<std::uint8_t>> DownloadBytes(std::string contentUrl) = 0;
};

} // namespace Kestrix::Util::Promo
