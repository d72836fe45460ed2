/*
 * Answers questions about the build by asking the engine's current runtime afresh on each call.
 * Nothing is cached here, so all three queries share one precondition: a runtime must exist, or
 * they throw std::logic_error.
 */
#include "core/data/BuildHelper.h"

#include "platform/engine/Application.h"
#include "platform/engine/Runtime.h"

#include <stdexcept>

namespace Kestrix::Util
{

namespace
{
const Engine::Application& RunningApplication()
{
    const Engine::Runtime* runtime = Engine::Runtime::Current();
    if (runtime == nullptr)
        throw std::logic_error("the build facts are asked for before the engine runs");
    return runtime->application();
}
} // namespace

bool BuildHelper::IsDevelopmentBuild()
{
    return RunningApplication().isDevelopmentBuild();
}

Util::PlatformType BuildHelper::PlatformType()
{
    // Several engine platforms fold into one value: tvOS counts as Ios and the three editors as
    // Editor, while a platform without a case, such as LinuxPlayer, gives None.
    switch (RunningApplication().platform())
    {
    case Engine::RuntimePlatform::Android:
        return Util::PlatformType::Android;
    case Engine::RuntimePlatform::IPhonePlayer:
    case Engine::RuntimePlatform::TvOS:
        return Util::PlatformType::Ios;
    case Engine::RuntimePlatform::LinuxEditor:
    case Engine::RuntimePlatform::OSXEditor:
    case Engine::RuntimePlatform::WindowsEditor:
        return Util::PlatformType::Editor;
    default:
        return Util::PlatformType::None;
    }
}

std::string BuildHelper::VersionNumber()
{
    return RunningApplication().version();
}

} // namespace Kestrix::Util
