#pragma once

#include "platform/runtime/Enum.h"

namespace Kestrix::Views
{

// What a message popup shows besides its message and icon (flags).
enum class PopupOptions
{
    None = 0,
    ShowShineEffect = 1,
    ShowCloseButton = 2,
};
KX_ENUM(PopupOptions, "Kestrix.Views.PopupOptions", None, ShowShineEffect, ShowCloseButton)

constexpr PopupOptions operator|(PopupOptions a, PopupOptions b)
{
    return static_cast<PopupOptions>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr bool HasFlag(PopupOptions options, PopupOptions flag)
{
    return (static_cast<int>(options) & static_cast<int>(flag)) == static_cast<int>(flag);
}

} // namespace Kestrix::Views
