#pragma once

namespace Kestrix::Data
{
class IPackData;
}

namespace Zoravel::Commands
{

// Grants a pack's contents: products, currencies, accessories and boosts.
class IApplyPackCommand
{
public:
    virtual ~IApplyPackCommand() = default;
    // Without allowDuplicates nothing is granted once the pack's product was bought.
    virtual void Invoke(const Kestrix::Data::IPackData& pack, bool allowDuplicates) = 0;
};

} // namespace Zoravel::Commands
