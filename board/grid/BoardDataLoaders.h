#pragma once

namespace Engine
{
class AssetLoaders;
}

namespace Zoravel::Game
{

// Registers the JSON reader of the worlds' grid descriptions (the "World1Grid" assets of the
// world bundles).
void RegisterBoardDataLoaders(Engine::AssetLoaders& loaders);

} // namespace Zoravel::Game
