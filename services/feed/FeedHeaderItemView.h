#pragma once

#include "platform/di/Factory.h"
#include "platform/runtime/DateTime.h"
#include "services/feed/FeedTappableItem.h"

namespace Engine::UI
{
class Text;
}

namespace Zoravel::Views
{

// An entry's heading line with its date.
class FeedHeaderItemView final : public FeedTappableItem, public Di::Injectable<FeedHeaderItemView>
{
public:
    class Factory : public Di::Factory<FeedHeaderItemView>
    {
    };
    static constexpr const char* TemplatePath = "Prefabs/Feed/FeedHeaderItem";

    // Set by the template.
    Engine::Ref<Engine::UI::Text> headerText;

    // The header, then the date in grey in the invariant culture's short form (03/07/2024).
    void SetHeaderContent(const std::string& header, Engine::DateTime date);
};

} // namespace Zoravel::Views
