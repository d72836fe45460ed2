#pragma once

#include "platform/di/Installer.h"

namespace Zoravel::Accessories
{

// The world scene's accessories, badges and journal: the inventory that unlocks and keeps the
// accessories, the command that puts them on, the browsers' cells, the badge awards, the badge
// views and the journal found in the scene. The world chooser gets an inventory that adds
// nothing and the badge views of its world selector.
class AccessoryInstaller final : public Di::Installer
{
public:
    void InstallBindings(Di::Container& container) override;

    static void InstallWorldChooserBindings(Di::Container& container);
};

} // namespace Zoravel::Accessories
