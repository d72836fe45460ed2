#pragma once

#include "platform/render/Sprite.h"
#include "platform/runtime/DateTime.h"

#include <memory>
#include <string>
#include <vector>

namespace Kestrix::Store
{
class ICatalogItem;
}

namespace Kestrix::Data
{
class IPackData;
}

namespace Kestrix::Packs
{

// One content cell of a pack screen: a title and a sprite id. The screen makes its cell views
// from these anew on every fill.
struct PackCell
{
    std::string title;
    std::string icon;

    bool operator==(const PackCell&) const = default;
};

// How the filled pack is sold.
enum class PackSale
{
    ForMoney,   // through its catalogue product
    ForGems,    // for its gem cost
    NotForSale, // its product cannot be worked out: no buy button
};

// A pack screen as the pack controllers fill it.
class IPackView
{
public:
    virtual ~IPackView() = default;

    // catalogItem is the product sold for money with ForMoney, else null; it is read during the
    // call only, as catalogue entries last until the next read of the catalogue.
    virtual void UpdatePackContents(const std::string& title, std::vector<PackCell> contents,
                                    const Store::ICatalogItem* catalogItem, PackSale sale,
                                    std::shared_ptr<const Data::IPackData> packData, Engine::DateTime offerEndDate) = 0;
    virtual void QueueForDisplay() = 0;
    virtual void Hide() = 0;
    virtual bool IsActiveSelf() const = 0;
    // The picture becomes the screen's background.
    virtual void SetImage(Engine::SpritePtr picture) = 0;
};

} // namespace Kestrix::Packs
