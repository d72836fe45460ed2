#pragma once

#include <string>

namespace Engine
{
class AssetLoaders;
}

namespace Kestrix::Views
{

// The game's pages on the social networks: the data asset "Data/Social/SocialSettings".
struct SocialSettings
{
    static constexpr const char* ResourcePath = "Data/Social/SocialSettings";

    std::string FacebookPageId;
    std::string TwitterAccount;
    std::string InstagramAccount;

    bool operator==(const SocialSettings&) const = default;

    // The JSON loader of the asset; registering it again does nothing.
    static void RegisterLoader(Engine::AssetLoaders& loaders);
};

} // namespace Kestrix::Views
