#pragma once

#include "platform/runtime/Enum.h"

namespace Kestrix::Data
{

// The store's kind of product; the names reach analytics.
enum class ProductType
{
    Consumable = 0,
    NonConsumable = 1,
    Subscription = 2,
};
KX_ENUM(ProductType, "Kestrix.Data.ProductType", Consumable, NonConsumable, Subscription)

} // namespace Kestrix::Data
