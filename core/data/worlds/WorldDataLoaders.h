#pragma once

namespace Engine
{
class AssetLoaders;
}

namespace Zoravel::Data
{

// Registers the JSON readers of the world set, the animal sets and the sprite sets (plain form,
// as authored under assets/), for the resources and the asset bundles alike. A file that does
// not read is an error naming why.
void RegisterWorldDataLoaders(Engine::AssetLoaders& loaders);

} // namespace Zoravel::Data
