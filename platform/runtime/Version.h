#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine
{

// An application version of two to four dot-separated non-negative numbers: major, minor and
// optionally build and revision. A missing part ranks below every present one, so 1.2 is lower
// than 1.2.0, and 1.10 is higher than 1.9.
class Version
{
public:
    static constexpr std::int32_t Missing = -1;

    constexpr Version(std::int32_t major, std::int32_t minor, std::int32_t build = Missing,
                      std::int32_t revision = Missing)
        : major_(major), minor_(minor), build_(build), revision_(revision)
    {
    }

    // Nothing for a text of fewer than two or more than four parts, or with a part that is not
    // a non-negative 32-bit number (blanks around a part are allowed).
    static std::optional<Version> TryParse(std::string_view text);

    std::int32_t Major() const { return major_; }
    std::int32_t Minor() const { return minor_; }
    std::int32_t Build() const { return build_; }
    std::int32_t Revision() const { return revision_; }

    // The parts that are present, joined by dots.
    std::string ToString() const;

    constexpr auto operator<=>(const Version&) const = default;

private:
    std::int32_t major_;
    std::int32_t minor_;
    std::int32_t build_;
    std::int32_t revision_;
};

} // namespace Engine
