#pragma once

#include "core/util/localization/LocalizedString.h"
#include "platform/runtime/Enum.h"

#include <map>
#include <string>

namespace Kestrix::Util::Promo
{

enum class PromoContentType
{
    Video = 0,
    Image = 1,
};
KX_ENUM(PromoContentType, "Kestrix.Util.Promo.PromoContentType", Video, Image)

// The store a promotion links to: Google on Android, Apple everywhere else.
enum class PromoPlatform
{
    Google = 0,
    Apple = 1,
};
KX_ENUM(PromoPlatform, "Kestrix.Util.Promo.PromoPlatform", Google, Apple)

// One promotion of another app: its texts, its video and its store link.
struct PromoConfig
{
    Localization::LocalizedString Title;
    Localization::LocalizedString Caption;
    std::string ContentUrl;
    PromoContentType Type = PromoContentType::Video;
    std::map<PromoPlatform, std::string> ActionUrls;
    // The promoted app's package, to tell whether it is installed.
    std::map<PromoPlatform, std::string> AppIdentifier;
};

} // namespace Kestrix::Util::Promo
