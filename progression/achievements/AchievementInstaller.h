#pragma once

#include "platform/di/Installer.h"

namespace Kestrix::Achievement
{

// The world scene's achievement feature: the five command signals and commands, the record's
// save manager, the services of the status machine, the set, the row factories and the list
// found in the scene. The nine stat signals are declared with the board's.
class AchievementInstaller final : public Di::Installer
{
public:
    void InstallBindings(Di::Container& container) override;

    // The world chooser counts nothing: the record's save manager and an updater never switched on.
    static void InstallWorldChooserBindings(Di::Container& container);
};

} // namespace Kestrix::Achievement
