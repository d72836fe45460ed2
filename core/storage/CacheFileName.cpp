/*
 * CacheFileName takes the last path segment and IsPlainFileName judges it; a URL that does not
 * parse and a name that is rejected both fall through to the digest.
 */
#include "core/storage/CacheFileName.h"

#include "platform/runtime/Sha256.h"
#include "platform/runtime/Uri.h"

#include <cctype>
#include <optional>

namespace Kestrix::Storage
{
namespace
{

constexpr std::size_t MaxNameBytes = 100;

bool IsPlainFileName(std::string_view name)
{
    if (name.empty() || name.size() > MaxNameBytes || name.front() == '.')
        return false;
    // The unsigned type matters: std::isalnum is undefined for negative values other than EOF.
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '.' || c == '-' || c == '_'))
            return false;
    return true;
}

} // namespace

std::string CacheFileName(std::string_view url)
{
    if (const std::optional<Engine::Uri> uri = Engine::Uri::TryCreate(url))
    {
        const std::string& path = uri->AbsolutePath();
        // Decoding comes before the check, so "%2e%2e" is judged as ".." and rejected.
        const std::string name = Engine::Uri::PercentDecode(path.substr(path.rfind('/') + 1), false);
        if (IsPlainFileName(name))
            return name;
    }
    return Engine::Sha256Hex(url);
}

} // namespace Kestrix::Storage
