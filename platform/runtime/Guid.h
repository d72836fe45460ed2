#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine
{

// A 128-bit identifier. Bytes are kept in the order of its text, so ordering is that of the
// value type it stands in for (first group, second, third, then the rest, unsigned).
class Guid
{
public:
    using Bytes = std::array<std::uint8_t, 16>;

    constexpr Guid() = default;
    constexpr explicit Guid(const Bytes& bytes) : bytes_(bytes) {}

    static constexpr Guid Empty() { return Guid(); }
    // A random (version 4) identifier from the operating system's random source.
    static Guid NewGuid();

    // Accepts the 36-character form, the 32-digit form, and either of them in braces or the
    // hyphenated one in parentheses, in any letter case, with surrounding white space.
    static std::optional<Guid> TryParse(std::string_view text);
    // Throws std::invalid_argument on a text TryParse refuses.
    static Guid Parse(std::string_view text);

    constexpr const Bytes& ToBytes() const { return bytes_; }
    constexpr bool IsEmpty() const { return *this == Guid(); }

    // "D" (the default): 8-4-4-4-12 lower-case digits; "N": 32 digits; "B" braces; "P" parentheses.
    std::string ToString(std::string_view format = "D") const;

    constexpr auto operator<=>(const Guid&) const = default;

private:
    Bytes bytes_{};
};

} // namespace Engine

template <>
struct std::hash<Engine::Guid>
{
    std::size_t operator()(const Engine::Guid& value) const noexcept;
};
