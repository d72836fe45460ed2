#pragma once

#include "core/util/localization/ILocalizedTextProvider.h"
#include "platform/di/Injectable.h"
#include "platform/ui/LocalizedTextBase.h"

namespace Kestrix::Localization
{

// Puts the text of its token on the UI text of its object: on the first frame, and whenever
// UpdateText is called after the token changed.
class LocalizedText final : public Engine::UI::LocalizedTextBase, public Di::Injectable<LocalizedText>
{
public:
    using InjectConstruct = Di::Deps<ILocalizedTextProvider&>;
    void Construct(ILocalizedTextProvider& textProvider) { textProvider_ = &textProvider; }

protected:
    std::string Lookup(const std::string& token) const override;

private:
    ILocalizedTextProvider* textProvider_ = nullptr;
};

} // namespace Kestrix::Localization
