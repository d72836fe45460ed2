#pragma once

#include "platform/runtime/Enum.h"

#include <string_view>

namespace Engine
{

// The platform the game believes it runs on. The local build reports the phone platform it
// stands in for (Android by default), so the game takes that platform's paths.
enum class RuntimePlatform
{
    Android,
    IPhonePlayer,
    OSXPlayer,
    TvOS,
    LinuxPlayer,
    LinuxEditor,
    OSXEditor,
    WindowsPlayer,
    WindowsEditor,
};
// Described so that data assets can name a platform.
KX_ENUM(RuntimePlatform, "Engine.RuntimePlatform", Android, IPhonePlayer, OSXPlayer, TvOS, LinuxPlayer,
        LinuxEditor, OSXEditor, WindowsPlayer, WindowsEditor)

std::string_view ToString(RuntimePlatform platform);

// The priority of background loading; stored for the game, the local loads ignore it.
enum class ThreadPriority
{
    Low,
    BelowNormal,
    Normal,
    High,
};

} // namespace Engine
