#pragma once

#include "monetisation/promo/IPromoProvider.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Kestrix::Util::Promo
{

// What every promotion provider holds: the promotions of the last document read.
class BasePromoProvider : public IPromoProvider
{
public:
    bool IsPromotionAvailable() const override { return isPromotionAvailable_; }
    const PromoConfig* GetPromo(const std::string& promoId) const override;
    bool HasPromotion(const std::string& promotionId) const override { return GetPromo(promotionId) != nullptr; }

    // None until the first parse.
    const std::optional<std::map<std::string, PromoConfig>>& Promotions() const { return promotions_; }

    // Reads the document into the promotions and marks them available. A document that does not
    // read is logged and leaves no promotions, availability as it was.
    bool TryParseConfig(std::string_view json);

protected:
    void ClearPromotions() { promotions_.emplace(); }

private:
    std::optional<std::map<std::string, PromoConfig>> promotions_;
    bool isPromotionAvailable_ = false;
};

} // namespace Kestrix::Util::Promo
