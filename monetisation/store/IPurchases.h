#pragma once

#include <functional>

namespace Kestrix::Store
{

// The front to the platform store's in-app purchases, as far as the settings screen uses it.
class IPurchases
{
public:
    virtual ~IPurchases() = default;

    // Only Apple platforms restore purchases.
    virtual bool SupportsPurchaseRestore() const = 0;
    // Answers whether the restore succeeded.
    virtual void RestorePurchases(std::function<void(bool)> callback) = 0;
};

} // namespace Kestrix::Store
