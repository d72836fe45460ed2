/*
 * Computes a boost's remaining time from the current clock: 30 minutes started 40 minutes ago
 * gives minus 10.
 */
#include "core/save/ActiveBoostItem.h"

#include "core/data/BoostData.h"

namespace Kestrix::SaveData
{

Engine::TimeSpan ActiveBoostItem::TimeRemaining(const Data::BoostData& definition,
                                                const ActiveBoostItem& item)
{
    return definition.Duration() - (Engine::DateTime::Now() - item.ActivationTime);
}

} // namespace Kestrix::SaveData
