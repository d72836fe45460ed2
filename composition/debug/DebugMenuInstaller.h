#pragma once

namespace Di
{
class Container;
}

namespace Zoravel::Installer
{

// The developer menu of a scene (builds with developer tools): the view and the console from the
// scene, the items whose services the scene binds, and the starter that adds them to the menu
// and opens it on the developer key.
class DebugMenuInstaller
{
public:
    // Every item: the world scene binds every service they reach.
    static void InstallWorld(Di::Container& container);
    // The items that need neither the board nor the world's adverts.
    static void InstallWorldChooser(Di::Container& container);

private:
    static void InstallMenu(Di::Container& container);
    static void InstallSceneFreeItems(Di::Container& container);
};

} // namespace Zoravel::Installer
