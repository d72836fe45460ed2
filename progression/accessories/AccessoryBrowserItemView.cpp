/*
 * Fills a pooled list cell with one accessory and switches its look between locked, unlocked and
 * highlighted. Init comes first: it drops the preview listener, so OnPreview must follow it. It
 * leaves the lock flag and tints from the cell's last use, so SetLocked or SetUnlocked must follow
 * too.
 */
#include "progression/accessories/AccessoryBrowserItemView.h"

#include "core/data/AccessoryData.h"
#include "core/views/IconSprite.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Zoravel::Views
{

namespace
{
constexpr Engine::Color CountGrey{145.0f / 255.0f, 145.0f / 255.0f, 145.0f / 255.0f, 1.0f};
}

void AccessoryBrowserItemView::Init(const Data::AccessoryData& data)
{
    preview_.Disconnect();
    // Only the address is kept, so the data must outlive the cell's use of it.
    data_ = &data;
    if (HatImage)
        HatImage->SetSprite(Kestrix::Views::IconSprite(data.Sprite));
    if (ShadowImage)
        ShadowImage->SetSprite(Kestrix::Views::IconSprite(data.Sprite));
    SetHatScale(1.0f);
    SetCount(0, 0, CountGrey);
}

void AccessoryBrowserItemView::SetHatScale(float scale)
{
    if (HatImage)
        HatImage->transform().SetLocalScale({scale, scale, 1.0f});
}

void AccessoryBrowserItemView::SetCount(int free, int owned, Engine::Color background)
{
    if (CountLabel)
        CountLabel->SetText(Engine::Format("{0}/{1}", free, owned));
    if (CountBG)
        CountBG->SetColor(background);
}

void AccessoryBrowserItemView::SetLocked()
{
    isLocked_ = true;
    if (LockImage)
        LockImage->SetActive(true);
    // Each image keeps its own alpha: a shadow at alpha 0.4 turns to (0.5, 0.5, 0.5, 0.4) and
    // stays translucent.
    for (Engine::UI::Image* image : {Background.Get(), HatImage.Get(), ShadowImage.Get()})
        if (image != nullptr)
            image->SetColor(LockedColor.WithAlpha(image->color().a));
}

void AccessoryBrowserItemView::SetUnlocked(Engine::Color background)
{
    isLocked_ = false;
    if (LockImage)
        LockImage->SetActive(false);
    if (Background)
        Background->SetColor(background);
    for (Engine::UI::Image* image : {HatImage.Get(), ShadowImage.Get()})
        if (image != nullptr)
            image->SetColor(Engine::Color::white().WithAlpha(image->color().a));
}

void AccessoryBrowserItemView::Highlight(Engine::Color background)
{
    if (Background)
        Background->SetColor(background);
}

void AccessoryBrowserItemView::Unhighlight(Engine::Color background)
{
    // The lock flag decides here because Highlight paints over the grey of a locked cell too.
    Highlight(isLocked_ ? LockedColor : background);
}

void AccessoryBrowserItemView::OnPreview(std::function<void(const Data::AccessoryData&)> listener)
{
    preview_.Disconnect();
    if (PreviewButton)
        preview_ = PreviewButton->onClick().Add(
            [this, listener = std::move(listener)]
            {
                // data_ is read at the click, not at registration, so the listener gets the
                // accessory the cell shows then.
                if (data_ != nullptr)
                    listener(*data_);
            });
}

} // namespace Zoravel::Views
