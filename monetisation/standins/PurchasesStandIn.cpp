/*
 * Answers a restore request at once, within the call, with a logged warning and false.
 */
#include "monetisation/standins/PurchasesStandIn.h"

#include "platform/engine/Debug.h"

namespace Kestrix::StandIns
{

void PurchasesStandIn::RestorePurchases(std::function<void(bool)> callback)
{
    Engine::Debug::LogWarning("Restoring purchases not supported on this platform");
    if (callback)
        callback(false);
}

} // namespace Kestrix::StandIns
