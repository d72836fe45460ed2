/*
 * Answers platform questions from the options given at construction, and records and announces
 * opened URLs. The editor and mobile tests compare against explicit lists, so a platform value
 * missing from both counts as neither.
 */
#include "platform/engine/Application.h"

#include <utility>

namespace Engine
{

std::string_view ToString(RuntimePlatform platform)
{
    switch (platform)
    {
    case RuntimePlatform::Android:
        return "Android";
    case RuntimePlatform::IPhonePlayer:
        return "IPhonePlayer";
    case RuntimePlatform::OSXPlayer:
        return "OSXPlayer";
    case RuntimePlatform::TvOS:
        return "tvOS";
    case RuntimePlatform::LinuxPlayer:
        return "LinuxPlayer";
    case RuntimePlatform::LinuxEditor:
        return "LinuxEditor";
    case RuntimePlatform::OSXEditor:
        return "OSXEditor";
    case RuntimePlatform::WindowsPlayer:
        return "WindowsPlayer";
    case RuntimePlatform::WindowsEditor:
        return "WindowsEditor";
    }
    // Reached when the value matches no case above; the caller then gets the same text as for
    // Android and cannot tell the two apart.
    return "Android";
}

Application::Application(Options options) : options_(std::move(options)) {}

bool Application::isEditor() const
{
    return options_.platform == RuntimePlatform::LinuxEditor ||
           options_.platform == RuntimePlatform::OSXEditor ||
           options_.platform == RuntimePlatform::WindowsEditor;
}

bool Application::isMobilePlatform() const
{
    return options_.platform == RuntimePlatform::Android ||
           options_.platform == RuntimePlatform::IPhonePlayer;
}

void Application::OpenURL(std::string url)
{
    // Recorded before the event is raised, so a listener that reads openedUrls() already finds
    // this URL at the end.
    openedUrls_.push_back(url);
    urlOpened_.Invoke(url);
}

} // namespace Engine
