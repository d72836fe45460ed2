/*
 * Builds and dresses the cell that shows one animal. BuildTemplate lays out the images, Init fills
 * the cell with an animal and leaves it dimmed and bare, and SetAccessory and SetDimmer then
 * change it. Init hides the accessory, so one has to be set after Init, not before. An image that
 * is missing is skipped.
 */
#include "board/accessories/AnimalBrowserItemView.h"

#include "core/data/AccessoryData.h"
#include "core/data/worlds/AnimalData.h"
#include "core/views/IconSprite.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Zoravel::Views
{

namespace
{
constexpr float SpriteToCell = 0.5f;
constexpr Engine::Color DimColour{0.5f, 0.5f, 0.5f, 1.0f};

// Gives 0 by 0 for an image without a sprite, so a rectangle sized from it collapses to nothing.
Engine::Vector2 SpriteSize(const Engine::UI::Image& image)
{
    const Engine::Rect area = image.sprite() ? image.sprite()->rect() : Engine::Rect{};
    return {area.width, area.height};
}
} // namespace

void AnimalBrowserItemView::BuildTemplate(Engine::GameObject& root)
{
    Engine::UI::RectTransform::Of(root).SetSizeDelta({200.0f, 200.0f});
    auto& cell = root.AddComponent<AnimalBrowserItemView>();
    auto& animal = Engine::UI::RectTransform::Create(root, "Animal");
    cell.AnimalImage = animal.gameObject().AddComponent<Engine::UI::Image>();
    cell.AnimalImage->SetPreserveAspect(true);
    auto& mask = Engine::UI::RectTransform::Create(root, "DimmerMask");
    cell.DimmerMask = mask.gameObject().AddComponent<Engine::UI::Image>();
    cell.DimmerMask->SetPreserveAspect(true);
    // Fully transparent, and SetDimmer leaves this image alone: the dimming comes from tinting the
    // animal and the accessory.
    cell.DimmerMask->SetColor(Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    cell.DimmerMask->SetRaycastTarget(false);
    // A child of the animal's picture, not of the cell, so that a placement is relative to the
    // animal.
    auto& accessory = Engine::UI::RectTransform::Create(animal.gameObject(), "Accessory");
    cell.AccessoryImage = accessory.gameObject().AddComponent<Engine::UI::Image>();
    cell.AccessoryImage->SetRaycastTarget(false);
    accessory.gameObject().SetActive(false);
}

void AnimalBrowserItemView::Init(const Data::AnimalData& animal)
{
    const Engine::SpritePtr sprite = Kestrix::Views::IconSprite(animal.Sprite);
    for (Engine::UI::Image* image : {AnimalImage.Get(), DimmerMask.Get()})
    {
        if (image == nullptr)
            continue;
        image->SetSprite(sprite);
        // A 300 by 200 sprite with a scaling factor of 1.2 gets a scale of 0.6 and measures 180 by
        // 120.
        const Engine::Vector2 size = SpriteSize(*image);
        const float scale = SpriteToCell * animal.SpriteScalingFactor;
        Engine::UI::RectTransform::Of(image->gameObject()).SetSizeDelta({size.x * scale, size.y * scale});
    }
    // Full alpha has to come back here, because SetDimmer below keeps whatever alpha it finds.
    if (AnimalImage)
        AnimalImage->SetColor(Engine::Color::white());
    AnimalIndex = animal.Level - 1;
    ClearAccessory();
    SetDimmer(true);
}

void AnimalBrowserItemView::SetDimmer(bool isDimmed)
{
    dimmed_ = isDimmed;
    const Engine::Color colour = isDimmed ? DimColour : Engine::Color::white();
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
    // Y changes sign between the placement data and the UI, as the rotation does below: (10, 25)
    // becomes (10, -25).
    rect.SetAnchoredPosition({placement.Position.x, -placement.Position.y});
    const Engine::Vector2 size = SpriteSize(*AccessoryImage);
    // The animal's scaling factor plays no part here: a 100 by 80 sprite placed at scale 1.5
    // measures 75 by 60.
    rect.SetSizeDelta({size.x * SpriteToCell * placement.Scale, size.y * SpriteToCell * placement.Scale});
    rect.transform().SetLocalScale({placement.FlipHorizontal ? -1.0f : 1.0f, 1.0f, 1.0f});
    rect.transform().SetLocalEulerZ(-placement.Rotation);
    // No tint is set here. The accessory appears in the colour SetDimmer last gave it, which it
    // receives even while hidden.
    AccessoryImage->gameObject().SetActive(true);
}

void AnimalBrowserItemView::ClearAccessory()
{
    if (AccessoryImage)
        AccessoryImage->gameObject().SetActive(false);
}

} // namespace Zoravel::Views
