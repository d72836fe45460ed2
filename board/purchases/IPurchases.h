#pragma once

#include <vector>

namespace Kestrix::Store
{

class ICatalogItem;

// Purchases as the world selector reads it: the platform store's catalogue.
class IPurchases
{
public:
    virtual ~IPurchases() = default;

    // The catalogue in the store's order, or none while the store is not ready.
    virtual const std::vector<const ICatalogItem*>* ProductCatalog() const = 0;
};

} // namespace Kestrix::Store
