/*
 * Switches between two icons by comparing the highest level across the worlds with an unlock
 * threshold, and tells listeners when its transform moves. Either save event subscribed in
 * Construct leads to Apply, which reads the threshold through services_.
 */
#include "board/economy/DoubleCurrencyButton.h"

#include "core/data/GameData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

#include <algorithm>

namespace Zoravel::UI
{

void DoubleCurrencyButton::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void DoubleCurrencyButton::Construct(Services services)
{
    services_.emplace(services);
    Kestrix::SaveData::ISaveManager& saves = services.saveManager;
    // The event's own record is ignored because the levels come from the settings, which are
    // fetched afresh.
    dataChanged_ = saves.OnPlayerDataChanged().Add([this, &saves](auto&) { Apply(saves.Settings()); });
    settingsChanged_ = saves.OnPlayerSettingsChanged().Add([this](auto& settings) { Apply(settings); });
}

void DoubleCurrencyButton::Apply(const Kestrix::SaveData::IPlayerSettings& settings)
{
    // An empty map counts as level 0. Levels 3 and 7 give 7, which meets a threshold of 7.
    int highest = 0;
    for (const auto& [world, level] : settings.ExperienceLevel)
        highest = std::max(highest, level);
    const bool unlocked = highest >= services_->gameData.CurrencyDoublerUnlockThreshold;
    if (Engine::GameObject* icon = enabledIcon.Get())
        icon->SetActive(unlocked);
    if (Engine::GameObject* icon = disabledIcon.Get())
        icon->SetActive(!unlocked);
}

void DoubleCurrencyButton::Update()
{
    if (!transform().hasChanged())
        return;
    positionChanged_.Invoke();
    // Cleared after the handlers, so one movement is reported once.
    transform().SetHasChanged(false);
}

void DoubleCurrencyButton::OnDestroy()
{
    dataChanged_.Disconnect();
    settingsChanged_.Disconnect();
}

} // namespace Zoravel::UI
