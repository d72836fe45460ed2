#pragma once

#include "platform/di/Deps.h"
#include "progression/gifts/BaseGiftStrategy.h"

namespace Zoravel::Gifts
{

// Gifts from the remote unlock level on (unless a bundle upgrade already lifts the low levels),
// one level lower, with a cap that keeps room below the highest animal early in a world.
class EarlierGiftStrategy final : public BaseGiftStrategy
{
public:
    using Inject = Di::Deps<Kestrix::SaveData::ISaveManager&, Data::GameData&,
                            Kestrix::Util::IServerSettings&, Engine::IRandomSource&>;
    EarlierGiftStrategy(Kestrix::SaveData::ISaveManager& saveManager, Data::GameData& gameData,
                        Kestrix::Util::IServerSettings& serverSettings, Engine::IRandomSource& random)
        : BaseGiftStrategy(saveManager, gameData, serverSettings, random)
    {
    }

    int LowestPossible() override { return MinBundle() + 1; }
    int GetMaxUpgradeType(Game::ContainerType type) override;
    bool ShouldSpawnGift() override;
    GiftStrategy HandlesType() const override { return GiftStrategy::Earlier; }
};

} // namespace Zoravel::Gifts
