/*
 * Switches a button's shine effect from two inputs: the remote setting, cached in settingOn_ at
 * Start and on later updates, and the owner's SetActive. Construct has to come before Start, which
 * otherwise returns early and leaves settingOn_ false, so SetActive(true) then keeps the shine
 * off.
 */
#include "board/celebrations/ShinyButtonSetting.h"

#include "core/settings/IServerSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ShineEffect.h"

namespace Zoravel::Views
{

void ShinyButtonSetting::Construct(Services services)
{
    services_.emplace(services);
}

void ShinyButtonSetting::Start()
{
    if (!shineEffect)
        if (auto* found = GetComponentInChildren<Engine::ShineEffect>(true))
            shineEffect = *found;
    if (!services_)
        return;
    settingOn_ = services_->settings.ShinyRewardedButtons();
    Apply(settingOn_);
    // The callback captures this; the scoped connection held as a member ends it with the
    // component.
    settingsUpdated_ = services_->settings.OnSettingsUpdated().Add(
        [this](Kestrix::Util::IServerSettings& updated)
        {
            settingOn_ = updated.ShinyRewardedButtons();
            Apply(settingOn_);
        });
}

void ShinyButtonSetting::SetActive(bool active)
{
    Apply(active && settingOn_);
}

void ShinyButtonSetting::Apply(bool on)
{
    if (shineEffect)
        shineEffect->SetEnabled(on);
}

} // namespace Zoravel::Views
