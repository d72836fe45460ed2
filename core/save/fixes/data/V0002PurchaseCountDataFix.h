/*
 * Declares the purchase-count step, which asks for no injected dependencies and works on the
 * player record alone.
 */
#pragma once

#include "core/save/IPlayerFix.h"
#include "platform/di/Deps.h"

namespace Zoravel::SaveData::PlayerDataFix
{

// Store purchase counts above 1 go back to 1.
class V0002PurchaseCountDataFix final : public Kestrix::SaveData::IPlayerDataFix
{
public:
    using Interfaces = Di::Implements<Kestrix::SaveData::IPlayerDataFix>;
    using Inject = Di::Deps<>;

    // Differs from the other player-data fixes, which report 1, 3 and 4.
    int Version() const override { return 2; }
    void Apply(Kestrix::SaveData::IPlayerData& data) override;
};

} // namespace Zoravel::SaveData::PlayerDataFix
