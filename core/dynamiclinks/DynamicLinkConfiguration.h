#pragma once

#include "platform/json/Describe.h"

#include <string>

namespace Kestrix::DynamicLinks
{

// How the player's referral link is built, from the remote deep-link configuration (plain JSON,
// the members under their own names). The long link is Scheme://Host/Path with the query
// parameters the provider makes of the other members.
class DynamicLinkConfiguration
{
public:
    const std::string& Scheme() const { return scheme; }
    const std::string& Host() const { return host; }
    const std::string& Path() const { return path; }
    // The deep link that the long link carries, with the placeholder the referral code replaces.
    const std::string& ReferralCodeDynamicLink() const { return referralCodeDynamicLink; }
    const std::string& ReferralCodeReplaceString() const { return referralCodeReplaceString; }
    const std::string& BundleId() const { return bundleId; }
    const std::string& IosAppId() const { return iosAppId; }
    const std::string& UrlScheme() const { return urlScheme; }
    const std::string& Campaign() const { return campaign; }
    const std::string& Medium() const { return medium; }
    const std::string& Source() const { return source; }
    const std::string& SkipAppPreview() const { return skipAppPreview; }
    const std::string& NonMobileLink() const { return nonMobileLink; }
    const std::string& SocialTitle() const { return socialTitle; }
    const std::string& SocialDescription() const { return socialDescription; }
    const std::string& SocialImageLink() const { return socialImageLink; }
    // Ready-made query text appended to the query.
    const std::string& ExtraQueryItems() const { return extraQueryItems; }

    std::string scheme;
    std::string host;
    std::string path;
    std::string referralCodeDynamicLink;
    std::string referralCodeReplaceString;
    std::string bundleId;
    std::string iosAppId;
    std::string urlScheme;
    std::string campaign;
    std::string medium;
    std::string source;
    std::string skipAppPreview;
    std::string nonMobileLink;
    std::string socialTitle;
    std::string socialDescription;
    std::string socialImageLink;
    std::string extraQueryItems;
};
KX_JSON_RECORD(DynamicLinkConfiguration, "", scheme, host, path, referralCodeDynamicLink, referralCodeReplaceString,
               bundleId, iosAppId, urlScheme, campaign, medium, source, skipAppPreview, nonMobileLink, socialTitle,
               socialDescription, socialImageLink, extraQueryItems)

} // namespace Kestrix::DynamicLinks
