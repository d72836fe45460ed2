#pragma once

#include "core/data/PurchaseData.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <string>

namespace Engine
{
class GameObject;
}

namespace Engine::UI
{
class Button;
class Image;
class Text;
} // namespace Engine::UI

namespace Kestrix::Store
{
class ICatalogItem;
class IPurchaseUpgradeCommand;
} // namespace Kestrix::Store

namespace Zoravel::Views
{

// A product row or cell of the shop: its buy button, icon, price and hot badge. The row keeps
// the product's id, not the catalogue entry, because every catalogue read rebuilds the entries;
// a tap finds the product again through the buy action the shop gives it.
class MTXItemView : public Engine::Behaviour
{
public:
    using ProductId = Kestrix::Data::PurchaseData::Id;

    Engine::Ref<Engine::UI::Button> BuyButton;
    Engine::Ref<Engine::UI::Image> Icon;
    Engine::Ref<Engine::UI::Text> Price;
    Engine::Ref<Engine::GameObject> Badge;

    // buy: what the buy button runs (the first form of the purchase command on this product).
    void Setup(const Kestrix::Store::ICatalogItem& item, std::function<void()> buy);
    ProductId productId() const { return productId_; }

protected:
    // The price line; rows of permanent products say so.
    virtual std::string PriceText(const Kestrix::Store::ICatalogItem& item) const;
    virtual void SetupView(const Kestrix::Store::ICatalogItem&) {}

private:
    ProductId productId_ = ProductId::None;
    Engine::ScopedConnection click_;
};

} // namespace Zoravel::Views
