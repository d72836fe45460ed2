/*
 * Keeps the store button's two icons in step with the player's unlock level and reports when the
 * button has moved. Initialize needs the services, so Construct comes first; from then on each
 * player data change applies the icons again.
 */
#include "board/store/ShopButton.h"

#include "core/data/GameData.h"
#include "core/save/IPlayerData.h"
#include "core/save/ISaveManager.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Zoravel::UI
{

void ShopButton::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void ShopButton::Initialize()
{
    Kestrix::SaveData::ISaveManager& saveManager = services_.value().saveManager;
    dataChanged_ = saveManager.OnPlayerDataChanged().Add([this](Kestrix::SaveData::IPlayerData& world) { Apply(world); });
    // The subscription reports later changes only, so the present state is applied once by hand.
    Apply(saveManager.PlayerData());
}

void ShopButton::Apply(const Kestrix::SaveData::IPlayerData& world)
{
    // Reaching the threshold is enough: with a threshold of 5, level 5 opens the store and level 4
    // does not.
    const bool open = world.MaxUnlockLevel >= services_.value().gameData.StoreUnlockThreshold;
    if (enabledIcon)
        enabledIcon->SetActive(open);
    if (disabledIcon)
        disabledIcon->SetActive(!open);
}

void ShopButton::Update()
{
    if (!transform().hasChanged())
        return;
    positionChanged_.Invoke();
    // Cleared after the event, so a move that a listener makes while handling it does not raise
    // the event again next frame.
    transform().SetHasChanged(false);
}

} // namespace Zoravel::UI
