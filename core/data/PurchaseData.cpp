#include "core/data/PurchaseData.h"

#include "core/data/PackData.h"

namespace Kestrix::Data
{

// Out of line: the pack's type is complete only here.
PurchaseData::PurchaseData() = default;
PurchaseData::PurchaseData(PurchaseData&&) noexcept = default;
PurchaseData& PurchaseData::operator=(PurchaseData&&) noexcept = default;
PurchaseData::~PurchaseData() = default;

} // namespace Kestrix::Data
