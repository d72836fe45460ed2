#pragma once

#include "platform/runtime/Enum.h"

namespace Zoravel::Tutorial
{

// The secondary tutorials whose progress the global record keeps.
enum class TutorialType
{
    Boost = 0,
};
KX_ENUM(TutorialType, "Zoravel.Tutorial.TutorialType", Boost)

} // namespace Zoravel::Tutorial
