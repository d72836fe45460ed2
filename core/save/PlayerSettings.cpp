/*
 * Implements the rules of the global record for purchases, timed trials and the current world, on
 * the record's own maps and members. A product is active when it is bought or its trial still
 * runs, and MinBundle builds on that. Nothing here asks for a save; that is left to the caller.
 */
#include "core/save/PlayerSettings.h"

#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"

namespace Kestrix::SaveData
{

void IPlayerSettings::SetCurrentWorld(Zoravel::Game::WorldId worldId)
{
    Engine::Debug::Log(Engine::Format("SetCurrentWorld: {0}", Engine::EnumToString(worldId)));
    currentWorld_ = worldId;
}

void IPlayerSettings::MarkAsPurchased(ProductId id)
{
    PurchaseStatus[id] = true;
}

void IPlayerSettings::TrialUpgrade(ProductId id, Engine::DateTime endTime)
{
    // A repeated trial replaces the end time, while the use count keeps growing.
    ActiveUpgradeTrialEndTimes[id] = endTime;
    ++UpgradeTrialUseCounts[id];
}

void IPlayerSettings::ClearItem(ProductId id)
{
    PurchaseStatus[id] = false;
}

bool IPlayerSettings::HasPurchasedItem(ProductId id) const
{
    const auto found = PurchaseStatus.find(id);
    return found != PurchaseStatus.end() && found->second;
}

bool IPlayerSettings::IsTriallingItem(ProductId id) const
{
    const auto found = ActiveUpgradeTrialEndTimes.find(id);
    // Strictly later than now: a trial is over at its end time, though its entry stays in the map.
    return found != ActiveUpgradeTrialEndTimes.end() && found->second > Engine::DateTime::Now();
}

bool IPlayerSettings::HasPurchasedAnyItem() const
{
    return !PurchaseStatus.empty();
}

bool IPlayerSettings::IsTriallingAnyItem() const
{
    return !ActiveUpgradeTrialEndTimes.empty();
}

bool IPlayerSettings::IsProductActive(ProductId id) const
{
    return HasPurchasedItem(id) || IsTriallingItem(id);
}

int IPlayerSettings::MinBundle() const
{
    // Highest first: with BetterBundle4 on trial and BetterBundle1 bought, the answer is 4.
    if (IsProductActive(ProductId::BetterBundle4))
        return 4;
    if (IsProductActive(ProductId::BetterBundle3))
        return 3;
    if (IsProductActive(ProductId::BetterBundle2))
        return 2;
    if (IsProductActive(ProductId::BetterBundle1))
        return 1;
    return 0;
}

PlayerSettings::PlayerSettings()
{
    PlayerId = Engine::Guid::NewGuid();
    SurveyId = Engine::Guid::NewGuid();
}

} // namespace Kestrix::SaveData
