#pragma once

#include "core/data/PlatformType.h"

#include <string>

namespace Kestrix::Util
{

// Static facts of the build, read from the running engine's application.
struct BuildHelper
{
    static bool IsDevelopmentBuild();
    // The platform the build is made for: Android in the Android build.
    static Util::PlatformType PlatformType();
    // The application's version as the platform reports it.
    static std::string VersionNumber();
};

} // namespace Kestrix::Util
