#pragma once

#include "board/worlds/AssetLoadRequest.h"
#include "board/worlds/BundleLoadRequest.h"
#include "platform/engine/AssetBundle.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace Engine
{
class Runtime;
}

namespace Zoravel::Game
{

// The one loader of the shipped asset bundles for the whole run. It keeps every bundle it loads
// and every asset it preloads until told to unload, so a restart of the game finds them again;
// the loading scene uses it before any container exists, which is why it is reached through a
// static instance. Bundles are the folders of "AssetBundles" in the streaming-assets folder.
class AssetBundleLoader
{
public:
    // The single loader, made for the running engine on first use; throws std::logic_error when
    // no engine runs.
    static AssetBundleLoader& Instance();
    // Forgets the single loader (a test that starts a new engine, or the end of the run).
    static void ResetInstance();

    explicit AssetBundleLoader(Engine::Runtime& runtime);
    AssetBundleLoader(const AssetBundleLoader&) = delete;
    AssetBundleLoader& operator=(const AssetBundleLoader&) = delete;
    ~AssetBundleLoader();

    // "sd" for a screen at most 1024 pixels high, else "hd", read when asked.
    std::string QualityLevel() const;

    // The held bundle, or the bundle loaded now; null (with the engine's error logged) when it
    // cannot be loaded, and then nothing is held.
    std::shared_ptr<Engine::AssetBundle> LoadBundle(std::string_view bundleName);
    // Done at once for a held bundle; otherwise the loaded bundle is held when the load is done,
    // unless the name is held by then.
    std::shared_ptr<BundleLoadRequest> LoadBundleAsync(std::string_view bundleName);

    // Preloads an asset of a held bundle as a T. Done at once for a held path; otherwise the
    // asset (or nothing, when the bundle lacks it) is held under the path when the load is done,
    // unless the path is held by then. A bundle that is not held throws std::out_of_range.
    template <class T>
    std::shared_ptr<AssetLoadRequest> PreloadAssetAsync(std::string_view assetPath,
                                                        std::string_view bundleName);

    // The preloaded asset: null when its load found nothing. A path never preloaded throws
    // std::runtime_error "No asset found with key <path>. Use PreloadAssetAsync to preload it.";
    // an asset of another type throws std::runtime_error too.
    template <class T>
    std::shared_ptr<T> GetAsset(std::string_view assetPath) const
    {
        return std::static_pointer_cast<T>(HeldAsset(assetPath, typeid(T)));
    }

    // Unloads a held bundle (what was loaded from it stays alive) and forgets it; nothing
    // happens for a name that is not held.
    void Unload(std::string_view bundleName);

    bool IsHeld(std::string_view bundleName) const;
    std::size_t heldBundleCount() const;

private:
    struct HeldObject
    {
        std::type_index type;
        std::shared_ptr<void> object;
    };
    // Shared with requests still under way, so a loader that goes first leaves them harmless.
    struct Caches
    {
        std::map<std::string, std::shared_ptr<Engine::AssetBundle>, std::less<>> bundles;
        std::map<std::string, HeldObject, std::less<>> assets;
    };

    std::shared_ptr<Engine::AssetBundle> HeldBundle(std::string_view bundleName) const;
    std::shared_ptr<void> HeldAsset(std::string_view assetPath, const std::type_info& type) const;
    static void Hold(const std::weak_ptr<Caches>& caches, const std::string& path, std::type_index type,
                     const std::shared_ptr<void>& object);

    Engine::Runtime& runtime_;
    std::shared_ptr<Caches> caches_;
};

template <class T>
std::shared_ptr<AssetLoadRequest> AssetBundleLoader::PreloadAssetAsync(std::string_view assetPath,
                                                                       std::string_view bundleName)
{
    auto bundle = HeldBundle(bundleName);
    if (!bundle)
        throw std::out_of_range("The given key '" + std::string(bundleName) +
                                "' was not present in the dictionary.");
    const std::type_index type(typeid(T));
    if (auto held = caches_->assets.find(assetPath); held != caches_->assets.end())
        return AssetLoadRequest::Done(held->second.type, held->second.object);
    auto load = bundle->template LoadAssetAsync<T>(assetPath);
    return AssetLoadRequest::Follow(*load, type,
                                    [caches = std::weak_ptr<Caches>(caches_), path = std::string(assetPath),
                                     type](Engine::AsyncOperation& done)
                                    {
                                        std::shared_ptr<void> asset =
                                            static_cast<Engine::AssetBundleRequest<T>&>(done).asset();
                                        Hold(caches, path, type, asset);
                                        return asset;
                                    });
}

} // namespace Zoravel::Game
