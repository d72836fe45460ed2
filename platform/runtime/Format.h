#pragma once

#include "platform/runtime/Enum.h"

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine
{

// One argument of Format, rendered to its invariant text.
class FormatArg
{
public:
    enum class Type
    {
        Signed,
        Unsigned,
        Float,
        Double,
        Bool,
        Text,
    };

    template <std::signed_integral T>
    requires(!std::same_as<T, char>) FormatArg(T value) : type_(Type::Signed), signed_(value) {}
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>) FormatArg(T value) : type_(Type::Unsigned), unsigned_(value) {}
    FormatArg(bool value) : type_(Type::Bool), signed_(value ? 1 : 0) {}
    FormatArg(float value) : type_(Type::Float), double_(value) {}
    FormatArg(double value) : type_(Type::Double), double_(value) {}
    FormatArg(char value) : type_(Type::Text), owned_(1, value), text_(owned_) {}
    // A null text renders as nothing.
    FormatArg(const char* value) : type_(Type::Text), text_(value ? value : "") {}
    FormatArg(std::string_view value) : type_(Type::Text), text_(value) {}
    FormatArg(const std::string& value) : type_(Type::Text), text_(value) {}
    // Enumerations by name, or their decimal when the value has none.
    template <DescribedEnum E>
    FormatArg(E value) : FormatArg(static_cast<std::int64_t>(value))
    {
        if (auto name = EnumName(value))
        {
            type_ = Type::Text;
            text_ = *name;
        }
    }
    // Anything with a ToString() member (DateTime, TimeSpan, Guid, ...).
    template <class T>
    requires requires(const T& v)
    {
        {
            v.ToString()
            } -> std::convertible_to<std::string>;
    }
    FormatArg(const T& value) : type_(Type::Text), owned_(value.ToString()), text_(owned_) {}

    FormatArg(const FormatArg&) = delete;
    FormatArg& operator=(const FormatArg&) = delete;

    // Appends the text of the argument with the given specifier (see Format).
    void AppendTo(std::string& out, std::string_view specifier) const;

private:
    Type type_;
    std::int64_t signed_ = 0;
    std::uint64_t unsigned_ = 0;
    double double_ = 0;
    std::string owned_;
    std::string_view text_;
};

// Composite formatting with positional items: "{index[,alignment][:specifier]}", "{{" and "}}"
// for literal braces. Numbers render in the invariant culture (floats as their shortest
// round-trip text), bool as "True"/"False", enumerations by name, other values by ToString().
// Specifiers for numbers: D[n] and X[n]/x[n] (integers), F[n], N[n] (group separators), G and R
// (the default text); texts take none. A malformed format, an index without an argument or an
// unsupported specifier throws std::invalid_argument.
std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args)
{
    if constexpr (sizeof...(Args) == 0)
        return FormatList(format, {});
    else
    {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatList(format, list);
    }
}

} // namespace Engine
