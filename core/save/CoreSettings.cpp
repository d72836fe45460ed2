/*
 * Fills in the save time of new settings and records received links, matching them by exact text.
 */
#include "core/save/CoreSettings.h"

#include "core/dynamiclinks/LinkForLog.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"

namespace Kestrix::SaveData
{

CoreSettings::CoreSettings()
{
    LastSaveTime = Engine::DateTime::Now();
}

bool CoreSettings::AddLink(std::string_view link)
{
    for (DynamicLinks::DynamicLinkData& stored : ReceivedLinks)
    {
        if (stored.url != link)
            continue;
        Engine::Debug::Log(Engine::Format("Link status {0}", Engine::EnumToString(stored.status)));
        // Only the status changes: a repeated link keeps its place and its first received time.
        stored.status = DynamicLinks::LinkStatus::New;
        Engine::Debug::Log("dynamic link already stored " + DynamicLinks::LinkForLog(link));
        return true;
    }
    // Appending at the end keeps the list oldest first.
    ReceivedLinks.push_back({std::string(link), Engine::DateTime::Now(), DynamicLinks::LinkStatus::New});
    return true;
}

} // namespace Kestrix::SaveData
