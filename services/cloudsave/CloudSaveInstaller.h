#pragma once

#include "platform/di/Installer.h"

namespace Kestrix::CloudSave
{

// The cloud-save bindings of a scene, which both scene installers run last: the service, the
// back end of the build (Apple's on iOS, the local folder in a development build, else
// Android's), the picker's prompt, the summary builder, the scene's picker and its rows.
class CloudSaveInstaller final : public Di::Installer
{
public:
    void InstallBindings(Di::Container& container) override;
};

} // namespace Kestrix::CloudSave
