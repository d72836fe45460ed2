/*
 * Chooses one of the bound rules and keeps it active until Dispose. Initialize follows the saved
 * type if there is one; otherwise it chooses from the server settings, at once if they are ready
 * or at their next update. Each path ends in Activate, which sets the pointer that Get returns.
 * The rules are held by plain pointer and must outlive the holder.
 */
#include "progression/worldunlock/ActiveWorldUnlockStrategy.h"

#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Enum.h"
#include "platform/runtime/Format.h"
#include "progression/worldunlock/IWorldUnlockStrategy.h"
#include "progression/worldunlock/WorldUnlockSignals.h"

#include <stdexcept>

namespace Zoravel::WorldUnlock
{

ActiveWorldUnlockStrategy::ActiveWorldUnlockStrategy(Kestrix::Util::IServerSettings& serverSettings,
                                                     std::vector<IWorldUnlockStrategy*> strategies,
                                                     Di::SignalBus& signals,
                                                     Kestrix::SaveData::ISaveManager& saveManager)
    : serverSettings_(serverSettings), strategies_(std::move(strategies)), signals_(signals),
      saveManager_(saveManager)
{
    // Checked up front because the fallbacks below dereference the default rule without a null
    // test.
    if (!Find(DefaultUnlockStrategy))
        throw std::logic_error("the merge-point world unlock strategy is not bound");
}

void ActiveWorldUnlockStrategy::Initialize()
{
    const WorldUnlockStrategyType saved = saveManager_.Settings().WorldUnlockStrategy;
    if (saved != WorldUnlockStrategyType::None)
    {
        // A saved value without a rule (a record from elsewhere) is served by the default rule
        // and left as it is.
        IWorldUnlockStrategy* strategy = Find(saved);
        if (strategy == nullptr)
        {
            Engine::Debug::LogError(
                Engine::Format("Unlock strategy {0} does not exist", Engine::EnumToString(saved)));
            strategy = Find(DefaultUnlockStrategy);
        }
        Activate(*strategy);
        return;
    }
    if (serverSettings_.IsReady())
    {
        SetWorldUnlockStrategy();
        return;
    }
    // Until that update arrives no rule is active and Get returns null.
    settingsUpdated_ = serverSettings_.OnSettingsUpdated().Add([this](Kestrix::Util::IServerSettings&)
                                                               { SetWorldUnlockStrategy(); });
}

void ActiveWorldUnlockStrategy::Dispose()
{
    settingsUpdated_.Disconnect();
    // Still null when the scene ends during the wait for settings.
    if (active_ != nullptr)
        active_->Deactivate();
    active_ = nullptr;
}

void ActiveWorldUnlockStrategy::SetWorldUnlockStrategy()
{
    // Dropping the subscription first makes the choice final: later updates no longer reach this
    // method.
    settingsUpdated_.Disconnect();
    Kestrix::SaveData::IPlayerSettings& settings = saveManager_.Settings();
    // Written before the text is looked at, so both failing branches leave a type that has a rule.
    settings.WorldUnlockStrategy = DefaultUnlockStrategy;
    const std::string text = serverSettings_.WorldUnlockStrategyType();
    if (const auto type = Engine::EnumParse<WorldUnlockStrategyType>(text))
    {
        // A text can parse and still have no rule: "None" is a valid name, for example, so the
        // lookup has to confirm it.
        if (Find(*type) != nullptr)
        {
            settings.WorldUnlockStrategy = *type;
            saveManager_.ForceSave();
        }
        else
        {
            // The default stays in memory and goes with the next save.
            Engine::Debug::LogError(
                Engine::Format("Unlock strategy {0} does not exist", Engine::EnumToString(*type)));
        }
    }
    else
    {
        Engine::Debug::LogError(Engine::Format("Unlock strategy {0} does not exist", text));
    }
    // Not null: the type is either the one just found or the default that the constructor checked.
    Activate(*Find(settings.WorldUnlockStrategy));
}

void ActiveWorldUnlockStrategy::Activate(IWorldUnlockStrategy& strategy)
{
    // This reaches rules that were never active too, so Deactivate must cope with being called on
    // an idle rule.
    for (IWorldUnlockStrategy* each : strategies_)
        each->Deactivate();
    // Set before the rule starts and the signal goes out, so code that calls Get from either sees
    // the new rule.
    active_ = &strategy;
    strategy.Activate();
    signals_.Fire<Commands::WorldUnlockCriteriaChangedSignal>();
}

IWorldUnlockStrategy* ActiveWorldUnlockStrategy::Find(WorldUnlockStrategyType type) const
{
    // If two rules share a type, the one bound first is used.
    for (IWorldUnlockStrategy* strategy : strategies_)
        if (strategy->UnlockType() == type)
            return strategy;
    return nullptr;
}

} // namespace Zoravel::WorldUnlock
