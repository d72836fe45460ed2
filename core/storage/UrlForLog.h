#pragma once

#include <string>
#include <string_view>

namespace Kestrix::Storage
{

// A storage URL as the log may show it: without its query and fragment, where download tokens
// and signatures travel.
inline std::string UrlForLog(std::string_view url)
{
    return std::string(url.substr(0, url.find_first_of("?#")));
}

} // namespace Kestrix::Storage
