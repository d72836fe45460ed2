/*
 * Shows its object when the tutorial progress, a cached server switch and the room under the
 * multiplier limit all permit it. A settings update refreshes only the cached switch; visibility
 * is worked out in CheckButtonValidity, on player-data events and at the end of Construct.
 */
#include "board/economy/DoubleCurrencyTopBarButton.h"

#include "board/celebrations/ShinyButtonSetting.h"
#include "core/data/GameData.h"
#include "core/save/IPlayerData.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/runtime/DateTime.h"

namespace Zoravel::UI
{

void DoubleCurrencyTopBarButton::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void DoubleCurrencyTopBarButton::Construct(Services services)
{
    services_.emplace(services);
    settingsUpdated_ = services.serverSettings.OnSettingsUpdated().Add([this](auto&) { CheckServerStatus(); });
    dataChanged_ = services.saveManager.OnPlayerDataChanged().Add(
        [this](const Kestrix::SaveData::IPlayerData& data) { CheckButtonValidity(data); });
    gameObject().SetActive(false);
    if (Views::ShinyButtonSetting* shine = GetComponentInChildren<Views::ShinyButtonSetting>(true))
        shine_ = *shine;
    // The switch is read first because the validity check uses the cached value, which starts as
    // false and would keep the button hidden.
    CheckServerStatus();
    CheckButtonValidity(services.saveManager.PlayerData());
}

void DoubleCurrencyTopBarButton::CheckServerStatus()
{
    serverEnabled_ = services_->serverSettings.TopBarDoublerButtonActive();
}

void DoubleCurrencyTopBarButton::CheckButtonValidity(const Kestrix::SaveData::IPlayerData& data)
{
    const Data::GameData& gameData = services_->gameData;
    // Whole seconds are enough here, and the difference of the largest end time and now fits.
    const double left = (data.CurrencyMultiplierEndTime - Engine::DateTime::Now()).TotalSeconds();
    // Time already past makes left negative and room larger than the limit. With a limit of 14400
    // and a duration of 7200, 7200 seconds left still show the button without shine; none left
    // adds the shine.
    const double room = gameData.CurrencyMultiplierLimitInSeconds - left;
    gameObject().SetActive(data.TutorialProgress >= gameData.CurrencyDoublerUnlockThreshold && serverEnabled_ &&
                           room >= gameData.CurrencyMultiplierDurationInSeconds);
    if (Views::ShinyButtonSetting* shine = shine_.Get())
        shine->SetActive(room >= gameData.CurrencyMultiplierLimitInSeconds);
}

void DoubleCurrencyTopBarButton::OnDestroy()
{
    settingsUpdated_.Disconnect();
    dataChanged_.Disconnect();
}

} // namespace Zoravel::UI
