/*
 * Replaces the picture on a UI image or a world sprite with the one the sprite set gives for its
 * slot. The base class runs the whole sequence: injection stores the services, Start subscribes
 * and applies the current set, and each later event goes through the same handler. The two derived
 * classes supply just the reading and the writing of the sprite on their own kind of component.
 */
#include "board/hud/SpriteSwappers.h"

#include "core/data/worlds/SpriteManager.h"
#include "core/data/worlds/SpriteSet.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/views/IconSprite.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

#include <memory>

namespace Zoravel::UI
{

void SpriteSwapperBase::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void SpriteSwapperBase::Construct(Services services)
{
    services_.emplace(services);
}

void SpriteSwapperBase::Start()
{
    if (!services_)
        return;
    changed_ = services_->spriteManager.OnSpriteSetChanged().Add(
        [this](const Kestrix::Data::SpriteSet* set) { OnSpriteSetChanged(set); });
    // Applied by hand so that the picture is right from the start, without waiting for an event.
    OnSpriteSetChanged(services_->spriteManager.CurrentSpriteSet.get());
}

void SpriteSwapperBase::OnDestroy()
{
    changed_.Disconnect();
}

void SpriteSwapperBase::OnSpriteSetChanged(const Kestrix::Data::SpriteSet* set)
{
    if (set == nullptr || !services_)
        return;
    const std::string current = CurrentSprite();
    const std::string id = set->GetSprite(SpriteId, services_->saveManager.Settings().CurrentWorld(), current);
    // An unchanged id is skipped, so applying the same set again builds no new sprite.
    if (!id.empty() && id != current)
        ShowSprite(id);
}

std::string ImageSwapper::CurrentSprite() const
{
    const auto* image = GetComponent<Engine::UI::Image>();
    return image != nullptr && image->sprite() ? image->sprite()->id() : std::string();
}

void ImageSwapper::ShowSprite(const std::string& id)
{
    if (auto* image = GetComponent<Engine::UI::Image>())
        image->SetSprite(Kestrix::Views::IconSprite(id));
}

std::string SpriteSwapper::CurrentSprite() const
{
    const auto* renderer = GetComponent<Engine::SpriteRenderer>();
    return renderer != nullptr && renderer->sprite() ? renderer->sprite()->id() : std::string();
}

void SpriteSwapper::ShowSprite(const std::string& id)
{
    // A 200 by 100 sprite at 100 pixels per unit is replaced by one built with those same numbers
    // and pivot. Without an old sprite there is nothing to copy, so the plain icon sprite is used.
    auto* renderer = GetComponent<Engine::SpriteRenderer>();
    if (renderer == nullptr)
        return;
    // The new art takes the place and the scale of the old.
    if (const Engine::SpritePtr& old = renderer->sprite())
        renderer->SetSprite(std::make_shared<const Engine::Sprite>(
            id, Engine::Vector2{old->rect().width, old->rect().height}, old->pixelsPerUnit(), old->normalizedPivot()));
    else
        renderer->SetSprite(Kestrix::Views::IconSprite(id));
}

} // namespace Zoravel::UI
