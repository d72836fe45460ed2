/*
 * Declares three menu items that share one shape. Each constructor passes the console and the view
 * to BaseDebugMenuItem and keeps the remaining arguments as references for later use. Name
 * supplies the item's text and Invoke does its work, so an item holds no state of its own beyond
 * those references.
 */
#pragma once

#include "devtools/debugging/BaseDebugMenuItem.h"
#include "devtools/debugging/DebugConsole.h"
#include "platform/di/Deps.h"

#include <string>

namespace Kestrix::SaveData
{
// Forward declarations are enough here because the items only hold references; the source file
// includes the full headers before it calls anything.
class ISaveManager;
}

namespace Kestrix::Packs
{
class DynamicPackController;
}

namespace Zoravel::Game
{
class StarterPackController;
}

namespace Zoravel::Tutorial::Boost
{
class BoostTutorialManager;
}

// The items of the developer menu that start the world's guided and limited-time offers (world
// scene only).
namespace Zoravel::Debugging
{

using Kestrix::Debugging::BaseDebugMenuItem;
using Kestrix::Debugging::DebugConsole;
using Kestrix::Debugging::IDebugMenuView;

// Starts the boost tutorial at its first step.
class ActivateBoostTutorial final : public BaseDebugMenuItem
{
public:
    using Inject = Di::Deps<DebugConsole&, IDebugMenuView&, Tutorial::Boost::BoostTutorialManager&>;
    // The parameters follow the order of the types in Inject, so a new dependency has to be added
    // to both, in the same place.
    ActivateBoostTutorial(DebugConsole& console, IDebugMenuView& view,
                          Tutorial::Boost::BoostTutorialManager& tutorial)
        : BaseDebugMenuItem(console, view), tutorial_(tutorial)
    {
    }
    std::string Name() const override { return "Activate Boost Tut"; }
    void Invoke() override;

private:
    // Held by reference and not owned, so the tutorial manager must outlive this item.
    Tutorial::Boost::BoostTutorialManager& tutorial_;
};

// Begins a starter offer.
class DebugActivateStarterPack final : public BaseDebugMenuItem
{
public:
    using Inject = Di::Deps<DebugConsole&, IDebugMenuView&, Game::StarterPackController&>;
    DebugActivateStarterPack(DebugConsole& console, IDebugMenuView& view, Game::StarterPackController& offers)
        : BaseDebugMenuItem(console, view), offers_(offers)
    {
    }
    std::string Name() const override { return "Active Starter Pack"; }
    void Invoke() override;

private:
    Game::StarterPackController& offers_;
};

// Ends the running special offer and its cool-down, so the next refresh may start another.
class DebugExpireDynamicPack final : public BaseDebugMenuItem
{
public:
    using Inject = Di::Deps<DebugConsole&, IDebugMenuView&, Kestrix::SaveData::ISaveManager&,
                            Kestrix::Packs::DynamicPackController&>;
    // Takes two collaborators because the offer's dates are in the save manager's settings while
    // the refresh time is on the controller.
    DebugExpireDynamicPack(DebugConsole& console, IDebugMenuView& view,
                           Kestrix::SaveData::ISaveManager& saves,
                           Kestrix::Packs::DynamicPackController& offers)
        : BaseDebugMenuItem(console, view), saves_(saves), offers_(offers)
    {
    }
    std::string Name() const override { return "Expire Dynamic Pack"; }
    void Invoke() override;

private:
    // Neither object is owned; Invoke uses both, so both must still exist whenever the item can be
    // chosen.
    Kestrix::SaveData::ISaveManager& saves_;
    Kestrix::Packs::DynamicPackController& offers_;
};

} // namespace Zoravel::Debugging
