#pragma once

#include "platform/engine/AssetBundleCreateRequest.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class AssetBundle;
class AssetLoaders;
class Runtime;

// The bundles under "<streaming assets>/AssetBundles/<name>/". Loading a bundle reads its
// manifest; loading one that is loaded gives the same bundle. A missing or damaged bundle, or a
// name that is not a plain folder name, gives nullptr and an error in the log.
class AssetBundles
{
public:
    AssetBundles(std::filesystem::path folder, AssetLoaders& loaders, Runtime& runtime);
    AssetBundles(const AssetBundles&) = delete;
    AssetBundles& operator=(const AssetBundles&) = delete;
    ~AssetBundles();

    std::shared_ptr<AssetBundle> LoadFromFile(std::string_view name);
    std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(std::string_view name);
    std::shared_ptr<AssetBundle> Find(std::string_view name) const;
    std::vector<std::string> loadedNames() const;
    void UnloadAll(bool unloadAllLoadedObjects);
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    AssetLoaders& loaders_;
    Runtime& runtime_;
    std::map<std::string, std::shared_ptr<AssetBundle>, std::less<>> loaded_;
};

} // namespace Engine
