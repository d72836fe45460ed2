/*
 * Parses "key=value" text into two maps and answers typed reads from them. The constructor merges
 * the built-in text and copies the result as the fallback; later merges touch just the stored map.
 * The typed getters go through Read, which converts the stored text, hands a refused one to
 * WarnOnce and then tries the built-in text under the same test. Nothing converted is kept, so a
 * merge shows in the next read.
 */
#include "core/settings/RemoteConfigKVPStringData.h"

#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Invariant.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <type_traits>

namespace Zoravel::Data
{
namespace
{

std::string_view Trim(std::string_view text)
{
    // The cast matters: isspace and tolower are undefined for a negative char, which a non-ASCII
    // byte can be.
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

// A stored text as the asked type, or nothing when it does not convert.
template <class T>
std::optional<T> Convert(const std::string& text)
{
    if constexpr (std::is_same_v<T, bool>)
    {
        if (EqualsIgnoreCase(text, "true"))
            return true;
        if (EqualsIgnoreCase(text, "false"))
            return false;
        return std::nullopt;
    }
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return Engine::Invariant::TryParseInt32(text);
    else if constexpr (std::is_same_v<T, float>)
    {
        const std::optional<float> number = Engine::Invariant::TryParseFloat(text);
        if (number && std::isfinite(*number))
            return number;
        return std::nullopt;
    }
    else
        return text;
}

} // namespace

void RemoteConfigKVPStringData::UpdateValues(std::string_view text)
{
    std::size_t start = 0;
    // Runs with <= so that empty text or a trailing comma still gives one empty piece, which has
    // no "=" and is skipped; after the last piece start is size + 1 and the loop ends.
    while (start <= text.size())
    {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view piece = text.substr(start, comma - start);
        start = comma + 1;
        const std::size_t equals = piece.find('=');
        if (equals == std::string_view::npos || piece.find('=', equals + 1) != std::string_view::npos)
            continue;
        // Lower returns a temporary that Trim merely views, so the copy into key must stay in this
        // same statement.
        const std::string key(Trim(Lower(piece.substr(0, equals))));
        storedValues_.insert_or_assign(key, std::string(Trim(piece.substr(equals + 1))));
    }
}

RemoteConfigKVPStringData::RemoteConfigKVPStringData(std::string_view remoteKey, std::string_view defaultText)
    : remoteKey_(remoteKey)
{
    UpdateValues(defaultText);
    // Must follow the merge above: copied earlier, it would be empty and a refused remote text
    // would read as zero.
    builtInValues_ = storedValues_;
}

template <class T, class Accept>
T RemoteConfigKVPStringData::Read(std::string_view key, Accept accept) const
{
    // The key is not lower-cased here, so "Floor" would miss the stored "floor" and read as zero
    // with no warning.
    auto found = storedValues_.find(key);
    if (found == storedValues_.end())
        return T{};
    if (std::optional<T> value = Convert<T>(found->second); value && accept(*value))
        return *value;
    WarnOnce(key, found->second);
    if (auto builtIn = builtInValues_.find(key); builtIn != builtInValues_.end())
        if (std::optional<T> value = Convert<T>(builtIn->second); value && accept(*value))
            return *value;
    // Reached when the built-in text lacks the key or is refused too; this zero value is not put
    // through accept.
    return T{};
}

void RemoteConfigKVPStringData::WarnOnce(std::string_view key, const std::string& text) const
{
    // A key keeps just its last refused text: reading the same one again is silent, a different
    // one replaces it and warns.
    auto [warned, isNew] = warned_.try_emplace(std::string(key), text);
    if (!isNew)
    {
        if (warned->second == text)
            return;
        warned->second = text;
    }
    Engine::Debug::LogWarning(Engine::Format(
        "The value \"{0}\" of {1} in {2} does not fit: it reads its built-in value", text, key, remoteKey_));
}

template <>
bool RemoteConfigKVPStringData::GetCachedValue<bool>(std::string_view key) const
{
    return Read<bool>(key, [](bool) { return true; });
}

template <>
std::int32_t RemoteConfigKVPStringData::GetCachedValue<std::int32_t>(std::string_view key) const
{
    return Read<std::int32_t>(key, [](std::int32_t) { return true; });
}

template <>
float RemoteConfigKVPStringData::GetCachedValue<float>(std::string_view key) const
{
    return Read<float>(key, [](float) { return true; });
}

template <>
std::string RemoteConfigKVPStringData::GetCachedValue<std::string>(std::string_view key) const
{
    return Read<std::string>(key, [](const std::string&) { return true; });
}

float RemoteConfigKVPStringData::GetCachedValueWithin(std::string_view key, float minimum,
                                                      float maximum) const
{
    // Both bounds are inclusive, and Read applies them to the built-in value as well.
    return Read<float>(key, [=](float value) { return value >= minimum && value <= maximum; });
}

bool RemoteConfigKVPStringData::Enabled() const
{
    return GetCachedValue<bool>("enabled");
}

} // namespace Zoravel::Data
