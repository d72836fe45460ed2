#pragma once

namespace Di
{
class Container;
}

namespace Zoravel::Installer
{

// Resources both scene containers bind.
inline constexpr const char* WorldSetPath = "Data/World/WorldSet";
inline constexpr const char* BadgeDataSetPath = "Data/Badges/BadgeDataSet";

// The texts of the scene: the text provider (in the language the game data or the device says),
// the scene's localised texts and on-off buttons, and the number formatter.
void BindTextServices(Di::Container& container);

// The factories of the feed screen's items, one template each.
void BindFeedItemFactories(Di::Container& container);

// The world selector's cards and progress panels, and what both scenes' selectors and world
// switches share: the unlock prices, the new-world celebration and the selector's neighbours.
void BindWorldSelectorFactories(Di::Container& container);

// The six requirement processors under their base type, in the order their users list them.
void BindRequirementProcessors(Di::Container& container);

} // namespace Zoravel::Installer
