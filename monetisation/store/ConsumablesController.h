#pragma once

#include "board/purchases/IPurchases.h"
#include "platform/di/Deps.h"
#include "platform/engine/Event.h"

namespace Zoravel::Data
{
struct GameData;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class ITimeProvider;
}

namespace Zoravel::Commands
{
class IApplyPackCommand;
}

namespace Zoravel::Game
{

// Pays out consumable and subscription products the moment the store grants them and clears
// their purchase flag again, so they can be bought anew; a delivery product also starts its
// daily delivery. A product without pack data keeps its flag.
class ConsumablesController final
{
public:
    using Inject = Di::Deps<Kestrix::Store::IPurchases&, const Data::GameData&, Kestrix::SaveData::ISaveManager&,
                            Kestrix::Util::ITimeProvider&, Commands::IApplyPackCommand&>;
    ConsumablesController(Kestrix::Store::IPurchases& purchases, const Data::GameData& gameData,
                          Kestrix::SaveData::ISaveManager& saveManager, Kestrix::Util::ITimeProvider& time,
                          Commands::IApplyPackCommand& applyPack);

    void ProcessConsumables();

private:
    const Data::GameData& gameData_;
    Kestrix::SaveData::ISaveManager& saveManager_;
    Kestrix::Util::ITimeProvider& time_;
    Commands::IApplyPackCommand& applyPack_;
    Engine::ScopedConnection purchased_;
};

} // namespace Zoravel::Game
