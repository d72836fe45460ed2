#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

// Names and the full type name of an enumeration, declared once beside it:
//
//     enum class WorldId { None = -1, World1 = 0, World2 = 1 };
//     KX_ENUM(WorldId, "Zoravel.Game.WorldLoader+WorldId", None, World1, World2)
//
// KX_ENUM goes in the enumeration's namespace; inside a class, for a nested enumeration, use
// KX_NESTED_ENUM. Both define a constexpr function that argument-dependent lookup finds; the
// full type name may be empty for enumerations that are never stored.
#define KX_ENUM(Type, FullName, ...)                                                                         \
    constexpr auto KxDescribeEnum(Type)                                                                      \
    {                                                                                                        \
        using enum Type;                                                                                     \
        return ::Engine::MakeEnumDescription<Type>(FullName, {__VA_ARGS__}, #__VA_ARGS__);                   \
    }
#define KX_NESTED_ENUM(Type, FullName, ...) friend KX_ENUM(Type, FullName, __VA_ARGS__)

namespace Engine
{

template <class E, std::size_t N>
struct EnumDescription
{
    std::string_view fullName;
    std::array<E, N> values;
    std::array<std::string_view, N> names;
};

namespace Detail
{
constexpr bool IsNameSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

constexpr std::string_view TrimName(std::string_view text)
{
    while (!text.empty() && IsNameSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsNameSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool ParseEnumInteger(std::string_view text, std::int64_t& value);
std::string EnumIntegerText(std::int64_t value);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
} // namespace Detail

template <class E, std::size_t N>
constexpr EnumDescription<E, N> MakeEnumDescription(std::string_view fullName, const E (&values)[N],
                                                    std::string_view nameList)
{
    EnumDescription<E, N> description{fullName, {}, {}};
    for (std::size_t i = 0; i < N; ++i)
    {
        description.values[i] = values[i];
        const std::size_t comma = nameList.find(',');
        description.names[i] = Detail::TrimName(nameList.substr(0, comma));
        nameList = comma == std::string_view::npos ? std::string_view() : nameList.substr(comma + 1);
    }
    return description;
}

template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires(E e)
{
    KxDescribeEnum(e);
};

template <DescribedEnum E>
inline constexpr auto EnumTable = KxDescribeEnum(E{});

template <DescribedEnum E>
constexpr std::string_view EnumFullName()
{
    return EnumTable<E>.fullName;
}

template <DescribedEnum E>
constexpr std::span<const E> EnumValues()
{
    return EnumTable<E>.values;
}

// The name of a value, or nothing for a value without a name (the first name wins for aliases).
template <DescribedEnum E>
constexpr std::optional<std::string_view> EnumName(E value)
{
    const auto& table = EnumTable<E>;
    for (std::size_t i = 0; i < table.values.size(); ++i)
        if (table.values[i] == value)
            return table.names[i];
    return std::nullopt;
}

// The name of a value, or its decimal for a value without a name.
template <DescribedEnum E>
std::string EnumToString(E value)
{
    if (auto name = EnumName(value))
        return std::string(*name);
    return Detail::EnumIntegerText(static_cast<std::int64_t>(value));
}

template <DescribedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name)
{
    const auto& table = EnumTable<E>;
    for (std::size_t i = 0; i < table.names.size(); ++i)
        if (table.names[i] == name)
            return table.values[i];
    return std::nullopt;
}

// A name (exact, then ignoring letter case when asked) or a decimal value that fits the
// underlying type; surrounding white space is ignored.
template <DescribedEnum E>
std::optional<E> EnumParse(std::string_view text, bool ignoreCase = false)
{
    text = Detail::TrimName(text);
    if (auto value = EnumFromName<E>(text))
        return value;
    const auto& table = EnumTable<E>;
    if (ignoreCase)
        for (std::size_t i = 0; i < table.names.size(); ++i)
            if (Detail::EqualsIgnoreCase(table.names[i], text))
                return table.values[i];
    std::int64_t number = 0;
    using U = std::underlying_type_t<E>;
    if (!Detail::ParseEnumInteger(text, number))
        return std::nullopt;
    if constexpr (std::is_signed_v<U>)
    {
        if (number < static_cast<std::int64_t>(std::numeric_limits<U>::min()) ||
            number > static_cast<std::int64_t>(std::numeric_limits<U>::max()))
            return std::nullopt;
    }
    else
    {
        if (number < 0 || static_cast<std::uint64_t>(number) > std::numeric_limits<U>::max())
            return std::nullopt;
    }
    return static_cast<E>(static_cast<U>(number));
}

} // namespace Engine
