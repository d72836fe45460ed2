#pragma once

#include <string>

namespace Engine
{
class AssetLoaders;
}

namespace Kestrix::Util
{

// Where the support mail of the error screen goes: the data asset "Data/Support/SupportSettings".
struct SupportSettings
{
    static constexpr const char* ResourcePath = "Data/Support/SupportSettings";

    std::string SupportAddress;

    // The JSON loader of the asset; registering it again does nothing.
    static void RegisterLoader(Engine::AssetLoaders& loaders);
};

} // namespace Kestrix::Util
