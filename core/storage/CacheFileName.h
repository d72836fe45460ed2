#pragma once

#include <string>
#include <string_view>

namespace Kestrix::Storage
{

// The name of a downloaded URL's file in a flat cache folder: the last segment of its path when,
// percent-decoded, it is a plain file name (letters, digits, ".", "-" and "_", not beginning with
// a dot, at most 100 bytes), so two URLs ending in the same name share one file; otherwise the
// SHA-256 of the whole URL in hexadecimal. Either way the name stays inside the folder.
std::string CacheFileName(std::string_view url);

} // namespace Kestrix::Storage
