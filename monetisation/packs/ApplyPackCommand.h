#pragma once

#include "monetisation/packs/IApplyPackCommand.h"
#include "platform/di/Deps.h"

namespace Kestrix::Store
{
class IPurchases;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Views
{
class IPurchasesView;
}

namespace Zoravel::Data
{
struct GameData;
}

namespace Zoravel::Game
{
class ICurrencyGranter;
class ICurrencyTracker;
} // namespace Zoravel::Game

namespace Zoravel::Accessories
{
class IAccessoryInventory;
}

namespace Zoravel::Commands
{

class IBuyBoostCommand;

// Grants a pack: its products are marked bought, gems rewarded, hearts added at the current
// income, accessories and boosts added to their inventories, and the shop listed afresh. An entry
// the game cannot grant (hearts at a fixed amount, an accessory or boost unknown to the game data)
// is logged and skipped; the rest of the pack is still granted.
class ApplyPackCommand final : public IApplyPackCommand
{
public:
    using Inject = Di::Deps<Kestrix::Store::IPurchases&, Kestrix::SaveData::ISaveManager&, Kestrix::Views::IPurchasesView&,
                            Game::ICurrencyGranter&, Game::ICurrencyTracker&, Accessories::IAccessoryInventory&,
                            const Data::GameData&, IBuyBoostCommand&>;
    ApplyPackCommand(Kestrix::Store::IPurchases& purchases, Kestrix::SaveData::ISaveManager& saveManager,
                     Kestrix::Views::IPurchasesView& shop, Game::ICurrencyGranter& income, Game::ICurrencyTracker& wallet,
                     Accessories::IAccessoryInventory& accessories, const Data::GameData& gameData,
                     IBuyBoostCommand& boosts);

    void Invoke(const Kestrix::Data::IPackData& pack, bool allowDuplicates) override;

private:
    void RebuildShop();

    Kestrix::Store::IPurchases& purchases_;
    Kestrix::SaveData::ISaveManager& saveManager_;
    Kestrix::Views::IPurchasesView& shop_;
    Game::ICurrencyGranter& income_;
    Game::ICurrencyTracker& wallet_;
    Accessories::IAccessoryInventory& accessories_;
    const Data::GameData& gameData_;
    IBuyBoostCommand& boosts_;
};

} // namespace Zoravel::Commands
