#pragma once

#include "platform/di/Deps.h"
#include "progression/gifts/BaseGiftStrategy.h"

namespace Zoravel::Gifts
{

// Gifts only late in a world: from the eighth animal on, after the first-run tutorial.
class DefaultGiftStrategy final : public BaseGiftStrategy
{
public:
    using Inject = Di::Deps<Kestrix::SaveData::ISaveManager&, Data::GameData&,
                            Kestrix::Util::IServerSettings&, Engine::IRandomSource&>;
    DefaultGiftStrategy(Kestrix::SaveData::ISaveManager& saveManager, Data::GameData& gameData,
                        Kestrix::Util::IServerSettings& serverSettings, Engine::IRandomSource& random)
        : BaseGiftStrategy(saveManager, gameData, serverSettings, random)
    {
    }

    int LowestPossible() override { return MinBundle() + 2; }
    bool ShouldSpawnGift() override;
    GiftStrategy HandlesType() const override { return GiftStrategy::Default; }
};

} // namespace Zoravel::Gifts
