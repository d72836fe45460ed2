#pragma once

#include "core/util/localization/ILocalizedTextProvider.h"
#include "platform/di/Injectable.h"
#include "platform/ui/LocalizedTextBase.h"

#include <optional>

namespace Kestrix::Localization
{

// Puts the text of its token on the UI text of its object: on the first frame, and whenever
// UpdateText is called after the token changed.
class LocalizedText final : public Engine::UI::LocalizedTextBase, public Di::Injectable<LocalizedText>
{
public:
    struct Services
    {
        ILocalizedTextProvider& textProvider;
    };
    using InjectConstruct = Di::Deps<ILocalizedTextProvider&>;
    void Construct(Services services) { services_.emplace(std::move(services)); }

protected:
    std::string Lookup(const std::string& token) const override;

private:
    std::optional<Services> services_;
};

} // namespace Kestrix::Localization
