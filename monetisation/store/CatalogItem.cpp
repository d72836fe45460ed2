#include "monetisation/store/CatalogItem.h"

namespace Kestrix::Store
{

CatalogItem::CatalogItem(const ::Services::StoreProduct& product, const Data::PurchaseData& definition,
                         bool hasRequirements, bool hideInStore)
    : definition_(definition), productId_(product.definition.key),
      title_(CleanTitle(product.metadata.localizedTitle)),
      description_(product.metadata.localizedDescription.value_or("")),
      price_(product.metadata.localizedPriceString), priceValue_(product.metadata.localizedPrice),
      hasReceipt_(product.hasReceipt), available_(product.availableToPurchase), hasRequirements_(hasRequirements),
      hideInStore_(hideInStore)
{
}

std::string CatalogItem::CleanTitle(std::optional<std::string_view> title)
{
    if (!title)
        return "Null";
    // One left-to-right pass, as a replace of "\([^\(\)]*\)" does: a group removed is not looked
    // at again, so of nested groups only the innermost goes.
    std::string clean;
    clean.reserve(title->size());
    for (std::size_t i = 0; i < title->size();)
    {
        if ((*title)[i] == '(')
        {
            const std::size_t next = title->find_first_of("()", i + 1);
            if (next != std::string_view::npos && (*title)[next] == ')')
            {
                i = next + 1;
                continue;
            }
        }
        clean += (*title)[i++];
    }
    return clean;
}

} // namespace Kestrix::Store
