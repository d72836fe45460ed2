#pragma once

#include "platform/engine/AsyncOperation.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine
{

class AssetLoaders;
class Runtime;
template <class T>
class AssetBundleRequest;

// A loaded bundle: a folder whose "manifest.json" maps asset paths to files of the folder,
// {"assets": {"Assets/Data/Game/GameData.asset": "GameData.json"}}. Assets load through the
// typed loaders (AssetLoaders) and are kept per path and type until Unload. Asset paths match
// without regard to case.
class AssetBundle : public std::enable_shared_from_this<AssetBundle>
{
public:
    AssetBundle(std::string name, std::filesystem::path folder, std::map<std::string, std::string> assets,
                AssetLoaders& loaders, Runtime& runtime);
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    bool Contains(std::string_view assetPath) const;
    // The manifest's paths, in lower case.
    std::vector<std::string> GetAllAssetNames() const;

    // nullptr (and an error logged) when the bundle lacks the path, is unloaded, or the file is
    // missing; a file that does not parse is an error (std::runtime_error).
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view assetPath)
    {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), assetPath));
    }
    // Done at the end of the frame.
    template <class T>
    std::shared_ptr<AssetBundleRequest<T>> LoadAssetAsync(std::string_view assetPath);

    // Drops the bundle's cache and its place among the loaded bundles; with
    // unloadAllLoadedObjects false, records already handed out stay valid (they are shared).
    void Unload(bool unloadAllLoadedObjects);

private:
    friend class AssetBundles;
    std::shared_ptr<void> LoadErased(std::type_index type, std::string_view assetPath);

    std::string name_;
    std::filesystem::path folder_;
    std::map<std::string, std::string> assets_;
    AssetLoaders& loaders_;
    Runtime& runtime_;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>> cache_;
    bool loaded_ = true;
    std::function<void(AssetBundle&)> onUnload_;
};

// An asset load from a bundle, completed at the end of the frame.
template <class T>
class AssetBundleRequest final : public AsyncOperation
{
public:
    AssetBundleRequest(std::shared_ptr<AssetBundle> bundle, std::string assetPath)
        : bundle_(std::move(bundle)), assetPath_(std::move(assetPath))
    {
    }

    std::shared_ptr<T> asset() const { return asset_; }

    void Advance() override
    {
        try
        {
            asset_ = bundle_->LoadAsset<T>(assetPath_);
        }
        catch (...)
        {
            Complete();
            throw;
        }
        Complete();
    }

private:
    std::shared_ptr<AssetBundle> bundle_;
    std::string assetPath_;
    std::shared_ptr<T> asset_;
};

void TrackOperation(Runtime& runtime, std::shared_ptr<AsyncOperation> operation);

template <class T>
std::shared_ptr<AssetBundleRequest<T>> AssetBundle::LoadAssetAsync(std::string_view assetPath)
{
    auto request = std::make_shared<AssetBundleRequest<T>>(shared_from_this(), std::string(assetPath));
    TrackOperation(runtime_, request);
    return request;
}

} // namespace Engine
