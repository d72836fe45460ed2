#pragma once

#include "platform/runtime/Enum.h"

namespace Kestrix::Util
{

// The shape class of a screen; its name is sent to analytics.
enum class Aspect
{
    Tall = 0,
    Normal = 1,
    Wide = 2,
    Unknown = 3,
};
KX_ENUM(Aspect, "", Tall, Normal, Wide, Unknown)

} // namespace Kestrix::Util
