#pragma once

#include <string>

namespace Services
{

// What the system share sheet is handed: a picture file (none for a text alone), a subject and a
// text.
struct ShareRequest
{
    std::string imagePath;
    std::string subject;
    std::string text;
};

// The device's share sheet.
class IShareSheet
{
public:
    virtual ~IShareSheet() = default;
    // Opens the sheet with the request; false when it could not be handed over.
    virtual bool Share(const ShareRequest& request) = 0;
};

} // namespace Services
