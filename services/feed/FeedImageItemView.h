#pragma once

#include "platform/di/Factory.h"
#include "services/feed/FeedTappableItem.h"

#include <memory>

namespace Engine
{
class Texture2D;
namespace UI
{
class Image;
}
} // namespace Engine

namespace Zoravel::Views
{

// A banner or an image of an entry, fitted to the item's width or height.
class FeedImageItemView final : public FeedTappableItem, public Di::Injectable<FeedImageItemView>
{
public:
    class Factory : public Di::Factory<FeedImageItemView>
    {
    };
    static constexpr const char* TemplatePath = "Prefabs/Feed/FeedImageItem";

    // Set by the template.
    Engine::Ref<Engine::UI::Image> feedImage;

    // Shows the whole texture at its pixel size, scaled to the item along its longer side.
    void SetImage(std::shared_ptr<Engine::Texture2D> texture);
};

} // namespace Zoravel::Views
