#pragma once

namespace Engine
{
class GameObject;
}

namespace Zoravel::Badge
{
struct WorldBadge;
}

namespace Zoravel::Views
{

// BadgeItemView::Factory: a badge's view for a held badge, or an empty badge slot for none.
class IBadgeItemViewFactory
{
public:
    virtual ~IBadgeItemViewFactory() = default;

    virtual Engine::GameObject& Create(const Badge::WorldBadge* badge) = 0;
};

} // namespace Zoravel::Views
