/*
 * Parses the configured text and searches the bound list at every call, falling back to the
 * default entry that construction has proven present, while the last failing text is kept so that
 * repeats of it stay quiet.
 */
#include "progression/gifts/GiftStrategySelector.h"

#include "board/gifts/IGiftStrategy.h"
#include "core/settings/IServerSettings.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Enum.h"

#include <stdexcept>

namespace Zoravel::Gifts
{

GiftStrategySelector::GiftStrategySelector(Kestrix::Util::IServerSettings& serverSettings,
                                           std::vector<IGiftStrategy*> strategies)
    : serverSettings_(serverSettings), strategies_(std::move(strategies))
{
    if (!Find(GiftStrategy::Default))
        throw std::logic_error("the default gift strategy is not bound");
}

IGiftStrategy& GiftStrategySelector::Select()
{
    const std::string setting = serverSettings_.GiftStrategy();
    if (const auto type = Engine::EnumParse<GiftStrategy>(setting))
        if (IGiftStrategy* strategy = Find(*type))
        {
            // A good setting forgets the old complaint, so the same bad text is logged again if it
            // returns later.
            lastWarned_.clear();
            return *strategy;
        }
    if (setting != lastWarned_)
    {
        lastWarned_ = setting;
        Engine::Debug::LogError("Could not find a gift strategy for setting: " + setting);
    }
    // No null check is needed: the constructor threw if this entry was missing, and the list is
    // not changed afterwards.
    return *Find(GiftStrategy::Default);
}

IGiftStrategy* GiftStrategySelector::Find(GiftStrategy type) const
{
    for (IGiftStrategy* strategy : strategies_)
        if (strategy->HandlesType() == type)
            return strategy;
    return nullptr;
}

} // namespace Zoravel::Gifts
