#pragma once

#include "platform/di/Factory.h"
#include "services/feed/FeedTappableItem.h"

namespace Engine::UI
{
class Text;
}

namespace Zoravel::Views
{

// An entry's body text.
class FeedBodyItemView final : public FeedTappableItem, public Di::Injectable<FeedBodyItemView>
{
public:
    class Factory : public Di::Factory<FeedBodyItemView>
    {
    };
    static constexpr const char* TemplatePath = "Prefabs/Feed/FeedBodyItem";

    // Set by the template.
    Engine::Ref<Engine::UI::Text> bodyText;
};

} // namespace Zoravel::Views
