/*
 * Holds back the trigger beside it until the server settings allow new biomes, and opens the world
 * selector on a tap. Construct switches the trigger off; Start, Initialize and each settings
 * update may switch it on, and nothing here switches it off again later.
 */
#include "board/hud/SwitchBiomeButton.h"

#include "board/hud/TriggerAtTutorialComplete.h"
#include "board/worlds/IWorldSelectorView.h"
#include "core/save/NotificationsData.h"
#include "core/settings/IServerSettings.h"
#include "platform/di/Container.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace Zoravel::UI
{

void SwitchBiomeButton::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void SwitchBiomeButton::Construct(Services services)
{
    services_.emplace(services);
    trigger_ = GetComponent<TriggerAtTutorialComplete>();
    if (trigger_)
        trigger_->IsEnabled = false;
}

void SwitchBiomeButton::Start()
{
    if (!services_)
        return;
    settingsUpdated_ = services_->serverSettings.OnSettingsUpdated().Add(
        [this](Kestrix::Util::IServerSettings&) { EnableTrigger(); });
    trigger_ = GetComponent<TriggerAtTutorialComplete>();
    EnableTrigger();
    // Tried after EnableTrigger, so that a setting already on counts for this attempt.
    if (trigger_)
        trigger_->TryTrigger();
}

void SwitchBiomeButton::Initialize()
{
    EnableTrigger();
}

void SwitchBiomeButton::EnableTrigger()
{
    if (!services_ || !services_->serverSettings.NewBiomeEnabled())
        return;
    Engine::Debug::Log("New Biome enabled");
    if (trigger_)
        trigger_->IsEnabled = true;
}

void SwitchBiomeButton::OnClick()
{
    // Cleared before queueing, so a selector that reads the count while being queued already finds
    // zero.
    services_->notifications.SetCount(Kestrix::Data::NotificationType::NewWorldGemCost, 0);
    services_->worldSelectorView.QueueForDisplay();
}

} // namespace Zoravel::UI
