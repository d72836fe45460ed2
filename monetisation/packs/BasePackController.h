#pragma once

#include "monetisation/packs/IPackView.h"
#include "monetisation/packs/PackItems.h"

#include <memory>
#include <string_view>

namespace Kestrix::Util
{
class NumberFormatter;
}

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::Store
{
class IPurchases;
}

namespace Kestrix::SaveData
{
class IPlayerSettings;
}

namespace Zoravel::Data
{
struct GameData;
}

namespace Zoravel::Game
{
class ICurrencyGranter;
}

namespace Kestrix::Packs
{

// What the starter-pack and special-offer controllers share: whether a pack's products can still
// be granted, and filling a pack screen with its contents and the product that sells it.
class BasePackController
{
public:
    struct Services
    {
        const Util::NumberFormatter& formatter;
        Zoravel::Game::ICurrencyGranter& income;
        const Localization::ILocalizedTextProvider& texts;
        Store::IPurchases& purchases;
        const Zoravel::Data::GameData& gameData;
    };

    // False once the last filled pack had a must-satisfy product item that can no longer be
    // granted.
    bool OfferValid() const { return offerValid_; }

    // Fills the screen; nothing while the catalogue is not ready. A null pack is an argument
    // error "Pack data cannot be null".
    void UpdatePackView(IPackView& packView, std::string_view titleToken, const SaveData::IPlayerSettings& playerSettings,
                        std::shared_ptr<const Data::IPackData> packData, Engine::DateTime offerEndDate);
    // True unless some must-satisfy product item gives no product. A product the catalogue lacks
    // throws std::out_of_range (PackItems.h).
    static bool ArePurchasesValid(const Data::IPackData& packData, const SaveData::IPlayerSettings& playerSettings,
                                  const CatalogMap& catalog);

protected:
    explicit BasePackController(Services services) : base_(services) {}
    ~BasePackController() = default;
    BasePackController(const BasePackController&) = delete;
    BasePackController& operator=(const BasePackController&) = delete;

    void SetOfferValid(bool valid) { offerValid_ = valid; }
    const Services& base() const { return base_; }

private:
    std::vector<PackCell> MakeCells(const Data::IPackData& pack, const SaveData::IPlayerSettings& settings,
                                    const CatalogMap& catalog);

    Services base_;
    bool offerValid_ = true;
};

} // namespace Kestrix::Packs
