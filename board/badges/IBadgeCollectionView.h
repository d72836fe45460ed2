#pragma once

namespace Zoravel::Views
{

// BadgeCollectionView: the screen of every world's badges, opened from the world selector.
class IBadgeCollectionView
{
public:
    virtual ~IBadgeCollectionView() = default;

    virtual void Show() = 0;
};

} // namespace Zoravel::Views
