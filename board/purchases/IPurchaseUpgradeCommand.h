#pragma once

#include <functional>

namespace Kestrix::Store
{

class ICatalogItem;

// Buys a real-money product through the platform store.
class IPurchaseUpgradeCommand
{
public:
    virtual ~IPurchaseUpgradeCommand() = default;

    // onSuccess runs after a successful purchase only; the celebration shows when asked.
    virtual void Invoke(const ICatalogItem& data, std::function<void()> onSuccess, bool showFancyUnlock) = 0;
};

} // namespace Kestrix::Store
