/*
 * Defines menu items that each hold a reference to one game service and turn a press into a single
 * call on it. Two small families share a base with a protected constructor: the base stores the
 * amount or the world and builds the label from it, and a final class fixes the value. Each
 * concrete class lists its constructor's parameters in Inject, in the same order, so the two must
 * be changed together. The services are held by reference and must outlive the items.
 */
#pragma once

#include "board/economy/ActiveBoosts.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/spawning/TarnwickFiller.h"
#include "board/worlds/ISwitchBiomeCommand.h"
#include "core/data/WorldId.h"
#include "devtools/debugging/BaseDebugMenuItem.h"
#include "devtools/debugging/DebugConsole.h"
#include "platform/di/Deps.h"

#include <cstdint>
#include <string>

// The items of the developer menu that act on the board and the wallet (world scene only).
namespace Zoravel::Debugging
{

using Kestrix::Debugging::BaseDebugMenuItem;
using Kestrix::Debugging::DebugConsole;
using Kestrix::Debugging::IDebugMenuView;

class DebugAddMergePoints : public BaseDebugMenuItem
{
public:
    std::string Name() const override { return name_; }
    void Invoke() override { wallet_.AddMergePoints(amount_); }

protected:
    // Protected, so an amount can be chosen only by a derived class. The label is made from that
    // same amount: 100 gives "Add 100 MP", and the two cannot drift apart.
    DebugAddMergePoints(DebugConsole& console, IDebugMenuView& view, Game::ICurrencyTracker& wallet,
                        std::int64_t amount)
        : BaseDebugMenuItem(console, view), wallet_(wallet), amount_(amount),
          name_("Add " + std::to_string(amount) + " MP")
    {
    }

private:
    // Not owned; it has to stay alive as long as the item can be pressed.
    Game::ICurrencyTracker& wallet_;
    std::int64_t amount_;
    std::string name_;
};

class DebugAdd100MPSwitchDayBiome final : public DebugAddMergePoints
{
public:
    using Inject = Di::Deps<DebugConsole&, IDebugMenuView&, Game::ICurrencyTracker&>;
    // Takes no amount of its own, so the constructor still matches Inject; the 100 is fixed here
    // and sets both the reward and the label.
    DebugAdd100MPSwitchDayBiome(DebugConsole& console, IDebugMenuView& view, Game::ICurrencyTracker& wallet)
        : DebugAddMergePoints(console, view, wallet, 100)
    {
    }
};

class DebugAdd10000MPSwitchDayBiome final : public DebugAddMergePoints
{
public:
    using Inject = Di::Deps<DebugConsole&, IDebugMenuView&, Game::ICurrencyTracker&>;
    // Differs from the class above only in the amount; the label becomes "Add 10000 MP".
    DebugAdd10000MPSwitchDayBiome(DebugConsole& console, IDebugMenuView& view, Game::ICurrencyTracker& wallet)
        : DebugAddMergePoints(console, view, wallet, 10000)
    {
    }
};

class DebugAddGems final : public BaseDebugMenuItem
{
public:
    // The label in Name repeats this number as plain text, so a change here needs the same change
    // there.
    static constexpr std::int64_t Amount = 100;

    using Inject = Di::Deps<DebugConsole&, IDebugMenuView&, Game::ICurrencyTracker&>;
    DebugAddGems(DebugConsole& console, IDebugMenuView& view, Game::ICurrencyTracker& wallet)
        : BaseDebugMenuItem(console, view), wallet_(wallet)
    {
    }
    std::string Name() const override { return "Add 100 Gems"; }
    // Passes the Debug reason along with the gems, which keeps this grant distinct from other
    // rewards.
    void Invoke() override { wallet_.RewardGems(Amount, Game::GemRewardReason::Debug); }

private:
    Game::ICurrencyTracker& wallet_;
};

// Ends the advert heart doubler now; bought boosts run on.
class DebugExpireBoosts final : public BaseDebugMenuItem
{
public:
    using Inject = Di::Deps<DebugConsole&, IDebugMenuView&, Game::ActiveBoosts&>;
    DebugExpireBoosts(DebugConsole& console, IDebugMenuView& view, Game::ActiveBoosts& boosts)
        : BaseDebugMenuItem(console, view), boosts_(boosts)
    {
    }
    std::string Name() const override { return "Expire Boosts"; }
    void Invoke() override { boosts_.ExpireFree(); }

private:
    Game::ActiveBoosts& boosts_;
};

// Fills every free board slot with default bundles.
class DebugFillTarnwick final : public BaseDebugMenuItem
{
public:
    using Inject = Di::Deps<DebugConsole&, IDebugMenuView&, Game::TarnwickFiller&>;
    DebugFillTarnwick(DebugConsole& console, IDebugMenuView& view, Game::TarnwickFiller& filler)
        : BaseDebugMenuItem(console, view), filler_(filler)
    {
    }
    std::string Name() const override { return "Fill Tarnwick"; }
    void Invoke() override { filler_.Fill(); }

private:
    Game::TarnwickFiller& filler_;
};

// Switches to its world: the splash, then the switch.
class DebugSwitchBiome : public BaseDebugMenuItem
{
public:
    std::string Name() const override { return name_; }
    void Invoke() override;

protected:
    // Protected, because the world is picked by the template below and not by whoever creates the
    // item.
    DebugSwitchBiome(DebugConsole& console, IDebugMenuView& view, Game::ISwitchBiomeCommand& command,
                     Game::WorldId world);

private:
    Game::ISwitchBiomeCommand& command_;
    Game::WorldId world_;
    // Built once in the constructor; the world never changes afterwards, so neither does the
    // label.
    std::string name_;
};

// The world is a template argument, so each world yields a distinct type although the constructor
// parameters are identical. A further world needs only another alias below.
template <Game::WorldId World>
class DebugSwitchBiomeTo final : public DebugSwitchBiome
{
public:
    using Inject = Di::Deps<DebugConsole&, IDebugMenuView&, Game::ISwitchBiomeCommand&>;
    DebugSwitchBiomeTo(DebugConsole& console, IDebugMenuView& view, Game::ISwitchBiomeCommand& command)
        : DebugSwitchBiome(console, view, command, World)
    {
    }
};

using DebugSwitchDayBiome = DebugSwitchBiomeTo<Game::WorldId::World1>;
using DebugSwitchNightBiome = DebugSwitchBiomeTo<Game::WorldId::World2>;
using DebugSwitchWaterBiome = DebugSwitchBiomeTo<Game::WorldId::World3>;
using DebugSwitchDinoBiome = DebugSwitchBiomeTo<Game::WorldId::World4>;
using DebugSwitchHousePetBiome = DebugSwitchBiomeTo<Game::WorldId::World5HousePets>;
using DebugSwitchEventBiome = DebugSwitchBiomeTo<Game::WorldId::EventHoliday2021>;

} // namespace Zoravel::Debugging
