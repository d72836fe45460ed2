#include "core/util/localization/LocalizedText.h"

#include "core/util/localization/ILocalizedTextProvider.h"

namespace Kestrix::Localization
{

std::string LocalizedText::Lookup(const std::string& token) const
{
    // Not injected (a label outside any container): the token shows as missing.
    if (!services_)
        return "$" + token + "$";
    return services_->textProvider.GetLocalString(token);
}

} // namespace Kestrix::Localization
