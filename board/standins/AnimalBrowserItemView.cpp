/*
 * Builds and dresses a figure made of an animal picture with an accessory picture as its child.
 * The template starts with the accessory hidden, spawning sets the animal and hides the accessory
 * again, and SetAccessory then fills, places and shows it. Dimming tints both pictures and may be
 * called whether or not an accessory is worn.
 */
#include "board/standins/AnimalBrowserItemView.h"

#include "core/data/AccessoryData.h"
#include "core/data/worlds/AnimalData.h"
#include "core/views/IconSprite.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Zoravel::Views
{

void AnimalBrowserItemView::BuildTemplate(Engine::GameObject& root)
{
    Engine::UI::RectTransform::Of(root).SetSizeDelta({300.0f, 300.0f});
    auto& figure = root.AddComponent<AnimalBrowserItemView>();
    auto& animal = Engine::UI::RectTransform::Create(root, "Animal");
    animal.SetSizeDelta({300.0f, 300.0f});
    figure.AnimalImage = animal.gameObject().AddComponent<Engine::UI::Image>();
    figure.AnimalImage->SetPreserveAspect(true);
    // A child of the animal, so it follows the animal's position and scale.
    auto& accessory = Engine::UI::RectTransform::Create(animal.gameObject(), "Accessory");
    figure.AccessoryImage = accessory.gameObject().AddComponent<Engine::UI::Image>();
    accessory.gameObject().SetActive(false);
}

void AnimalBrowserItemView::OnSpawned(const Data::AnimalData& animal)
{
    if (AnimalImage)
        AnimalImage->SetSprite(Kestrix::Views::IconSprite(animal.Sprite));
    // A figure from the pool may still show what its last user put on.
    ClearAccessory();
}

void AnimalBrowserItemView::SetDimmer(bool isDimmed)
{
    const Engine::Color colour = isDimmed ? Engine::Color(0.5f, 0.5f, 0.5f, 1.0f) : Engine::Color::white();
    // The accessory is tinted even while hidden, so it already matches the animal if it is shown
    // later. Each picture keeps its own alpha.
    for (Engine::UI::Image* image : {AnimalImage.Get(), AccessoryImage.Get()})
        if (image != nullptr)
            image->SetColor(colour.WithAlpha(image->color().a));
}

void AnimalBrowserItemView::SetAccessory(const Data::AnimalAccessoryData::AccessoryTransform& placement,
                                         const Data::AccessoryData& accessory)
{
    if (!AccessoryImage)
        return;
    AccessoryImage->SetSprite(Kestrix::Views::IconSprite(accessory.Sprite));
    auto& rect = Engine::UI::RectTransform::Of(AccessoryImage->gameObject());
    // The placement's y runs opposite to the anchored position's, so it is negated, as is the
    // rotation below.
    rect.SetAnchoredPosition({placement.Position.x, -placement.Position.y});
    const Engine::Rect area = AccessoryImage->sprite() ? AccessoryImage->sprite()->rect() : Engine::Rect{};
    const Engine::Vector2 size{area.width, area.height};
    // Half the sprite's size times the scale: a 200 by 100 sprite at scale 1.5 becomes 150 by 75.
    // Without a sprite the size is zero.
    rect.SetSizeDelta({size.x / 2.0f * placement.Scale, size.y / 2.0f * placement.Scale});
    // Mirrors through a negative x scale, which leaves the size set above unchanged.
    rect.transform().SetLocalScale({placement.FlipHorizontal ? -1.0f : 1.0f, 1.0f, 1.0f});
    rect.transform().SetLocalEulerZ(-placement.Rotation);
    AccessoryImage->gameObject().SetActive(true);
}

void AnimalBrowserItemView::ClearAccessory()
{
    if (AccessoryImage)
        AccessoryImage->gameObject().SetActive(false);
}

} // namespace Zoravel::Views
