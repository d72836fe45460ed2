#pragma once

#include "platform/di/Factory.h"
#include "platform/engine/Behaviour.h"

namespace Zoravel::Views
{

// The line between two entries of the feed.
class FeedSeparatorItemView final : public Engine::Behaviour
{
public:
    class Factory : public Di::Factory<FeedSeparatorItemView>
    {
    };
    static constexpr const char* TemplatePath = "Prefabs/Feed/FeedSeparatorItem";
};

} // namespace Zoravel::Views
