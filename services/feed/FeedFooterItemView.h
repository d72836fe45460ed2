#pragma once

#include "platform/di/Factory.h"
#include "services/feed/FeedTappableItem.h"

namespace Engine::UI
{
class Text;
}

namespace Zoravel::Views
{

// An entry's footer line.
class FeedFooterItemView final : public FeedTappableItem, public Di::Injectable<FeedFooterItemView>
{
public:
    class Factory : public Di::Factory<FeedFooterItemView>
    {
    };
    static constexpr const char* TemplatePath = "Prefabs/Feed/FeedFooterItem";

    // Set by the template.
    Engine::Ref<Engine::UI::Text> footerText;
};

} // namespace Zoravel::Views
