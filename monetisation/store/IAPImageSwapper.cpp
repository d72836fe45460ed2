/*
 * Puts the swapped sprite on the image when the product is active. Initialize takes the image and
 * follows later settings changes, and Start does the first swap; both do nothing unless Construct
 * ran before.
 */
#include "monetisation/store/IAPImageSwapper.h"

#include "core/data/worlds/SpriteSet.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/views/IconSprite.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

#include <string>

namespace Zoravel::UI
{

void IAPImageSwapper::Initialize()
{
    if (!services_)
        return;
    image_ = GetComponent<Engine::UI::Image>();
    settingsChanged_ = services_->saveManager.OnPlayerSettingsChanged().Add(
        [this](Kestrix::SaveData::IPlayerSettings& settings) { Swap(settings); });
}

void IAPImageSwapper::Start()
{
    if (services_)
        Swap(services_->saveManager.Settings());
}

void IAPImageSwapper::Swap(const Kestrix::SaveData::IPlayerSettings& settings)
{
    if (!SwappedSpriteSet || !image_ || !settings.IsProductActive(PurchaseId))
        return;
    // An image without a sprite counts as an empty id.
    const std::string current = image_->sprite() ? std::string(image_->sprite()->id()) : std::string();
    const std::string chosen = SwappedSpriteSet->GetSprite(SpriteId, settings.CurrentWorld(), current);
    // Settings change often, so the new sprite is made and set only when the id differs.
    if (chosen != current)
        image_->SetSprite(Kestrix::Views::IconSprite(chosen));
}

} // namespace Zoravel::UI
