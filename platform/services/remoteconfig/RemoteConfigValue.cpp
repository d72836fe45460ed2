/*
 * Reads the kept text as a boolean or a 64-bit integer. The Try methods hold the rules and the
 * throwing methods are built on them, so both forms accept exactly the same texts.
 */
#include "platform/services/remoteconfig/RemoteConfigValue.h"

#include "platform/runtime/Invariant.h"

#include <array>
#include <cctype>
#include <stdexcept>
#include <string_view>

namespace Services
{
namespace
{

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    // std::tolower is undefined for negative values other than EOF, and a plain char outside ASCII
    // can be negative; hence the casts.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

constexpr std::array<std::string_view, 6> TrueWords{"1", "true", "t", "yes", "y", "on"};
// The empty word makes a key without a value read as false. Words are compared whole and
// untrimmed, so " true" is in neither list.
constexpr std::array<std::string_view, 7> FalseWords{"0", "false", "f", "no", "n", "off", ""};

} // namespace

std::optional<bool> RemoteConfigValue::TryBooleanValue() const
{
    for (std::string_view word : TrueWords)
        if (EqualsIgnoreCase(text_, word))
            return true;
    for (std::string_view word : FalseWords)
        if (EqualsIgnoreCase(text_, word))
            return false;
    return std::nullopt;
}

std::optional<std::int64_t> RemoteConfigValue::TryLongValue() const
{
    return Engine::Invariant::TryParseInt64(text_);
}

bool RemoteConfigValue::BooleanValue() const
{
    if (auto value = TryBooleanValue())
        return *value;
    throw std::invalid_argument("Remote value \"" + text_ + "\" is not a boolean");
}

std::int64_t RemoteConfigValue::LongValue() const
{
    if (auto value = TryLongValue())
        return *value;
    throw std::invalid_argument("Remote value \"" + text_ + "\" is not a 64-bit integer");
}

} // namespace Services
