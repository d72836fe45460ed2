/*
 * Turns a texture into a centred sprite, sizes the image to it, then scales the image's transform
 * by one factor for both axes, which keeps the proportions.
 */
#include "services/feed/FeedImageItemView.h"

#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Zoravel::Views
{

void FeedImageItemView::SetImage(std::shared_ptr<Engine::Texture2D> texture)
{
    if (!feedImage || !texture)
        return;
    const auto width = static_cast<float>(texture->width());
    const auto height = static_cast<float>(texture->height());
    feedImage->SetSprite(Engine::Sprite::Create(std::move(texture), Engine::Rect(0.0f, 0.0f, width, height),
                                                Engine::Vector2{0.5f, 0.5f}));
    feedImage->SetNativeSize();
    const auto* item = GetComponent<Engine::UI::RectTransform>();
    if (item == nullptr || width <= 0.0f || height <= 0.0f)
        return;
    const Engine::Rect area = item->rect();
    // A wide 800x400 texture in a 400x300 item gets 400 / 800 = 0.5 and shows at 400x200; a square
    // one goes by height.
    const float factor = width > height ? area.width / width : area.height / height;
    Engine::Transform& image = feedImage->transform();
    image.SetLocalScale(image.localScale() * factor);
}

} // namespace Zoravel::Views
