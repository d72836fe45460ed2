#pragma once

#include "platform/runtime/Enum.h"

namespace Kestrix::Util
{

// The platform a build is made for; also tags SDK keys, products and prompts with a platform.
enum class PlatformType
{
    Android = 0,
    Ios = 1,
    Editor = 2,
    None = 3,
};
KX_ENUM(PlatformType, "Kestrix.Util.PlatformType", Android, Ios, Editor, None)

} // namespace Kestrix::Util
