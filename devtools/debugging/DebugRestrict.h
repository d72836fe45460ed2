#pragma once

#include <span>
#include <string_view>

namespace Kestrix::Debugging
{

// The scenes in which an item may be offered, declared beside the item. The installers choose
// which items each scene binds; nothing reads this.
struct DebugRestrict
{
    constexpr explicit DebugRestrict(std::span<const std::string_view> scenes) : AvailableInScenes(scenes) {}

    std::span<const std::string_view> AvailableInScenes;
};

} // namespace Kestrix::Debugging
