#include "core/settings/RemoteConfigKVPStringData.h"

#include "platform/runtime/Invariant.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Zoravel::Data
{
namespace
{

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && Lower(a) == Lower(b);
}

} // namespace

void RemoteConfigKVPStringData::UpdateValues(std::string_view text)
{
    std::size_t start = 0;
    while (start <= text.size())
    {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view piece = text.substr(start, comma - start);
        start = comma + 1;
        const std::size_t equals = piece.find('=');
        if (equals == std::string_view::npos || piece.find('=', equals + 1) != std::string_view::npos)
            continue;
        const std::string key(Trim(Lower(piece.substr(0, equals))));
        storedValues_.insert_or_assign(key, std::string(Trim(piece.substr(equals + 1))));
    }
}

const std::string* RemoteConfigKVPStringData::Find(std::string_view key) const
{
    auto found = storedValues_.find(key);
    return found == storedValues_.end() ? nullptr : &found->second;
}

template <>
bool RemoteConfigKVPStringData::GetCachedValue<bool>(std::string_view key) const
{
    const std::string* text = Find(key);
    if (text == nullptr)
        return false;
    if (EqualsIgnoreCase(*text, "true"))
        return true;
    if (EqualsIgnoreCase(*text, "false"))
        return false;
    throw std::invalid_argument("String '" + *text + "' was not recognized as a valid Boolean.");
}

template <>
std::int32_t RemoteConfigKVPStringData::GetCachedValue<std::int32_t>(std::string_view key) const
{
    const std::string* text = Find(key);
    return text == nullptr ? 0 : Engine::Invariant::ParseInt32(*text);
}

template <>
float RemoteConfigKVPStringData::GetCachedValue<float>(std::string_view key) const
{
    const std::string* text = Find(key);
    return text == nullptr ? 0.0f : Engine::Invariant::ParseFloat(*text);
}

template <>
std::string RemoteConfigKVPStringData::GetCachedValue<std::string>(std::string_view key) const
{
    const std::string* text = Find(key);
    return text == nullptr ? std::string() : *text;
}

bool RemoteConfigKVPStringData::Enabled() const
{
    return GetCachedValue<bool>("enabled");
}

} // namespace Zoravel::Data
