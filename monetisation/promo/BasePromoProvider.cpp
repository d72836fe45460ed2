/*
 * Turns a JSON document of promotions into a map by id and answers lookups from it. Parsing goes
 * through a private record that mirrors the document, and the finished map then replaces the
 * stored one whole, so a lookup cannot meet a half-read set.
 */
#include "monetisation/promo/BasePromoProvider.h"

#include "platform/engine/Debug.h"
#include "platform/json/Describe.h"
#include "platform/json/Serializer.h"

#include <utility>

namespace Kestrix::Util::Promo
{

namespace
{

// A promotion as the document writes it: texts keyed by language name, links and packages by
// store name, the content type by name or number.
struct JsonPromoConfig
{
    std::map<Localization::Language, std::string> Title;
    std::map<Localization::Language, std::string> Caption;
    std::string ContentUrl;
    PromoContentType Type = PromoContentType::Video;
    std::map<PromoPlatform, std::string> ActionUrls;
    std::map<PromoPlatform, std::string> AppIdentifier;
};
KX_JSON_RECORD(JsonPromoConfig, "", Title, Caption, ContentUrl, Type, ActionUrls, AppIdentifier)

} // namespace

const PromoConfig* BasePromoProvider::GetPromo(const std::string& promoId) const
{
    if (!promotions_)
        return nullptr;
    const auto found = promotions_->find(promoId);
    // Points into the stored map, so the next parse or clear makes it invalid; look it up again
    // after a refresh.
    return found != promotions_->end() ? &found->second : nullptr;
}

bool BasePromoProvider::TryParseConfig(std::string_view json)
{
    std::map<std::string, JsonPromoConfig> document;
    std::string error;
    if (!Json::ReadInto(json, document, error))
    {
        Engine::Debug::LogError("Could not parse the promotions: " + (error.empty() ? std::string("it is empty") : error));
        // Leaves an empty map rather than none, so a failed read can be told from one never
        // attempted.
        promotions_.emplace();
        return false;
    }
    std::map<std::string, PromoConfig> promotions;
    for (auto& [id, read] : document)
    {
        // Ids are already unique as keys of the document map, so this creates a new entry each
        // time.
        PromoConfig& promo = promotions[id];
        promo.Title.texts = std::move(read.Title);
        promo.Caption.texts = std::move(read.Caption);
        promo.ContentUrl = std::move(read.ContentUrl);
        promo.Type = read.Type;
        promo.ActionUrls = std::move(read.ActionUrls);
        promo.AppIdentifier = std::move(read.AppIdentifier);
    }
    promotions_ = std::move(promotions);
    isPromotionAvailable_ = true;
    return true;
}

} // namespace Kestrix::Util::Promo
