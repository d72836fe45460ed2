#pragma once

#include "board/gifts/GiftStrategy.h"
#include "board/gifts/IGiftStrategySelector.h"
#include "platform/di/Deps.h"

#include <string>
#include <vector>

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Zoravel::Gifts
{

// Answers the bound gift rules that the remote text GiftStrategy names (by exact name or by
// number), asked anew at every question so that new remote values act at the next spawn. A text
// that names no bound rules is a bad remote value: it is logged once and the default rules
// answer, so spawns, gift taps and prizes go on.
class GiftStrategySelector final : public IGiftStrategySelector
{
public:
    using GiftStrategy = Gifts::GiftStrategy;
    using Inject = Di::Deps<Kestrix::Util::IServerSettings&, std::vector<IGiftStrategy*>>;

    GiftStrategySelector(Kestrix::Util::IServerSettings& serverSettings,
                         std::vector<IGiftStrategy*> strategies);

    IGiftStrategy& Select() override;

private:
    IGiftStrategy* Find(GiftStrategy type) const;

    Kestrix::Util::IServerSettings& serverSettings_;
    std::vector<IGiftStrategy*> strategies_;
    std::string lastWarned_;
};

} // namespace Zoravel::Gifts
