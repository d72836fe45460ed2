#pragma once

#include <filesystem>
#include <string>

namespace Services
{

// What the player shares: a subject, a text and, optionally, a picture file.
struct ShareContent
{
    std::string subject;
    std::string text;
    std::filesystem::path file;
};

// The system's share sheet: the player picks where the content goes.
class IShareSheet
{
public:
    virtual ~IShareSheet() = default;

    virtual void Share(const ShareContent& content) = 0;
};

} // namespace Services
