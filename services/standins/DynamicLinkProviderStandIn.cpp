/*
 * Notes in the log that a link came in, without saying which one.
 */
#include "services/standins/DynamicLinkProviderStandIn.h"

#include "platform/engine/Debug.h"

namespace Kestrix::StandIns
{

void DynamicLinkProviderStandIn::ExternalLinkReceived(const Engine::Uri&)
{
    Engine::Debug::Log("ExternalLinkReceived");
}

} // namespace Kestrix::StandIns
