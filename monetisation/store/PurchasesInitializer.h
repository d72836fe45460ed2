#pragma once

#include "core/util/initialization/ServiceInitializer.h"
#include "monetisation/store/Purchases.h"

namespace Kestrix::Store
{

// Starts the store once the player has agreed to the privacy policy.
class PurchasesInitializer final : public Util::Initialization::ServiceInitializer<Purchases>
{
public:
    using Interfaces = Di::Implements<Di::IInitializable>;

    using ServiceInitializer::ServiceInitializer;
};

} // namespace Kestrix::Store
