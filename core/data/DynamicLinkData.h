#pragma once

#include "platform/json/Describe.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Enum.h"

#include <string>

namespace Kestrix::DynamicLinks
{

enum class LinkStatus
{
    New = 0,
    Processed = 1,
    Error = 2,
};
KX_ENUM(LinkStatus, "Kestrix.DynamicLinks.LinkStatus", New, Processed, Error)

// One received deep link, kept in the device-level settings.
struct DynamicLinkData
{
    std::string url;
    Engine::DateTime receivedAt; // when it was first stored
    LinkStatus status = LinkStatus::New;

    // Written for readers of the file, ignored when reading.
    bool processed() const { return status != LinkStatus::New; }

    bool operator==(const DynamicLinkData&) const = default;
};

constexpr auto KxJsonRecord(const DynamicLinkData*)
{
    return Json::Record<DynamicLinkData>("Kestrix.DynamicLinks.DynamicLinkData",
                                         Json::Field("url", &DynamicLinkData::url),
                                         Json::Field("receivedAt", &DynamicLinkData::receivedAt),
                                         Json::Field("status", &DynamicLinkData::status),
                                         Json::Computed("processed", &DynamicLinkData::processed));
}

} // namespace Kestrix::DynamicLinks
