#pragma once

#include "platform/di/Factory.h"
#include "services/feed/FeedTappableItem.h"

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI

namespace Zoravel::Views
{

// An entry's title on its coloured background.
class FeedTitleItemView final : public FeedTappableItem, public Di::Injectable<FeedTitleItemView>
{
public:
    class Factory : public Di::Factory<FeedTitleItemView>
    {
    };
    static constexpr const char* TemplatePath = "Prefabs/Feed/FeedTitleItem";

    // Set by the template.
    Engine::Ref<Engine::UI::Text> titleText;
    Engine::Ref<Engine::UI::Image> titleBackground;

    // An HTML colour; one that does not read keeps the template's colour.
    void SetBackgroundColor(const std::string& colorString);
};

} // namespace Zoravel::Views
