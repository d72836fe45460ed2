#pragma once

#include "core/data/worlds/WorldSet.h"
#include "core/save/ISaveManager.h"
#include "devtools/debugging/BaseDebugMenuItem.h"
#include "devtools/debugging/DebugConsole.h"
#include "devtools/debugging/DebugMenuView.h"
#include "platform/di/Deps.h"
#include "platform/engine/SceneManager.h"

#include <string>

// The items of the developer menu that change the player's records.
namespace Zoravel::Debugging
{

using Kestrix::Debugging::BaseDebugMenuItem;
using Kestrix::Debugging::DebugConsole;
using Kestrix::Debugging::DebugMenuView;
using Kestrix::Debugging::IDebugMenuView;
using Kestrix::SaveData::ISaveManager;

// Ends the starter-pack offer five days ago; both records are written at once.
class DebugExpireStarterPack final : public BaseDebugMenuItem
{
public:
    using Inject = Di::Deps<DebugConsole&, IDebugMenuView&, ISaveManager&>;
    DebugExpireStarterPack(DebugConsole& console, IDebugMenuView& view, ISaveManager& saves)
        : BaseDebugMenuItem(console, view), saves_(saves)
    {
    }
    std::string Name() const override { return "Expire Starter Pack"; }
    void Invoke() override;

private:
    ISaveManager& saves_;
};

// Lets the hold-ads prompt come again.
class DebugResetHoldAds final : public BaseDebugMenuItem
{
public:
    using Inject = Di::Deps<DebugConsole&, IDebugMenuView&, ISaveManager&>;
    DebugResetHoldAds(DebugConsole& console, IDebugMenuView& view, ISaveManager& saves)
        : BaseDebugMenuItem(console, view), saves_(saves)
    {
    }
    std::string Name() const override { return "Reset Hold Ads"; }
    void Invoke() override;

private:
    ISaveManager& saves_;
};

// Makes the upgrade trials available again and closes the menu; the change reaches the file
// with the next save.
class DebugResetMTXTrial final : public BaseDebugMenuItem
{
public:
    using Inject = Di::Deps<DebugConsole&, IDebugMenuView&, DebugMenuView&, ISaveManager&>;
    DebugResetMTXTrial(DebugConsole& console, IDebugMenuView& view, DebugMenuView& menu, ISaveManager& saves)
        : BaseDebugMenuItem(console, view), menu_(menu), saves_(saves)
    {
    }
    std::string Name() const override { return "Reset MTX Trial"; }
    void Invoke() override;

private:
    DebugMenuView& menu_;
    ISaveManager& saves_;
};

// Lets the retention gift be offered again.
class DebugResetRetentionGift final : public BaseDebugMenuItem
{
public:
    using Inject = Di::Deps<DebugConsole&, IDebugMenuView&, ISaveManager&>;
    DebugResetRetentionGift(DebugConsole& console, IDebugMenuView& view, ISaveManager& saves)
        : BaseDebugMenuItem(console, view), saves_(saves)
    {
    }
    std::string Name() const override { return "Reset Retention Gift"; }
    void Invoke() override;

private:
    ISaveManager& saves_;
};

// Makes the current world complete: level 50, every animal unlocked, both tutorials done;
// writes the records at once and restarts the app at scene 0.
class DebugUnlockAllCritters final : public BaseDebugMenuItem
{
public:
    static constexpr int ExperienceLevel = 50;
    static constexpr int FinishedTutorial = 6;
    static constexpr int FinishedBoostTutorial = 3;

    using Inject = Di::Deps<DebugConsole&, IDebugMenuView&, ISaveManager&, Data::WorldSet&, Engine::SceneManager&>;
    DebugUnlockAllCritters(DebugConsole& console, IDebugMenuView& view, ISaveManager& saves, Data::WorldSet& worlds,
                           Engine::SceneManager& scenes)
        : BaseDebugMenuItem(console, view), saves_(saves), worlds_(worlds), scenes_(scenes)
    {
    }
    std::string Name() const override { return "Unlock All Critters"; }
    void Invoke() override;

private:
    ISaveManager& saves_;
    Data::WorldSet& worlds_;
    Engine::SceneManager& scenes_;
};

} // namespace Zoravel::Debugging
