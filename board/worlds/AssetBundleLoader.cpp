/*
 * Loads asset bundles by name and keeps them, so a repeated request gets the bundle already held.
 * Bundles and preloaded assets sit in a shared Caches object that the loader owns; async callbacks
 * see it only through weak pointers, so a load that finishes late doesn't keep the caches alive.
 */
#include "board/worlds/AssetBundleLoader.h"

#include "platform/engine/AssetBundles.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Device.h"
#include "platform/engine/Runtime.h"

namespace Zoravel::Game
{

namespace
{
// The loader the game reaches statically (see Instance).
std::unique_ptr<AssetBundleLoader> instance;
} // namespace

// Created on first use from the running engine, and throws if there is none. After ResetInstance
// the next call builds a new loader with empty caches, so references from before must not be used.
AssetBundleLoader& AssetBundleLoader::Instance()
{
    if (!instance)
    {
        Engine::Runtime* runtime = Engine::Runtime::Current();
        if (runtime == nullptr)
            throw std::logic_error("the asset-bundle loader is asked for before the engine runs");
        instance = std::make_unique<AssetBundleLoader>(*runtime);
    }
    return *instance;
}

void AssetBundleLoader::ResetInstance()
{
    instance.reset();
}

AssetBundleLoader::AssetBundleLoader(Engine::Runtime& runtime)
    : runtime_(runtime), caches_(std::make_shared<Caches>())
{
}

AssetBundleLoader::~AssetBundleLoader()
{
    Engine::Debug::Log("Deconstruct AssetBundleLoader");
}

std::string AssetBundleLoader::QualityLevel() const
{
    // The limit belongs to the lower level: a height of 1024 gives "sd", 1025 gives "hd".
    return runtime_.device().screenHeight() <= 1024 ? "sd" : "hd";
}

std::shared_ptr<Engine::AssetBundle> AssetBundleLoader::LoadBundle(std::string_view bundleName)
{
    if (auto held = HeldBundle(bundleName))
        return held;
    auto bundle = runtime_.bundles().LoadFromFile(bundleName);
    // A bundle that failed to load is not held, so a later call tries again.
    if (bundle)
        caches_->bundles.emplace(std::string(bundleName), bundle);
    return bundle;
}

std::shared_ptr<BundleLoadRequest> AssetBundleLoader::LoadBundleAsync(std::string_view bundleName)
{
    if (auto held = HeldBundle(bundleName))
        return BundleLoadRequest::Done(std::move(held));
    auto load = runtime_.bundles().LoadFromFileAsync(bundleName);
    return BundleLoadRequest::Follow(
        *load,
        [caches = std::weak_ptr<Caches>(caches_),
         name = std::string(bundleName)](std::shared_ptr<Engine::AssetBundle> bundle)
        {
            auto held = caches.lock();
            // If the loader is gone the caller still gets the bundle, just not cached; a failed
            // load passes on as null.
            if (!held || !bundle)
                return bundle;
            // When two loads of one name overlap, emplace keeps the first bundle and the second
            // caller receives that one too.
            return held->bundles.emplace(name, bundle).first->second;
        });
}

// Unknown names are ignored. Preloaded assets stay in their own cache.
void AssetBundleLoader::Unload(std::string_view bundleName)
{
    auto held = caches_->bundles.find(bundleName);
    if (held == caches_->bundles.end())
        return;
    held->second->Unload(false);
    caches_->bundles.erase(held);
}

bool AssetBundleLoader::IsHeld(std::string_view bundleName) const
{
    return HeldBundle(bundleName) != nullptr;
}

std::size_t AssetBundleLoader::heldBundleCount() const
{
    return caches_->bundles.size();
}

std::shared_ptr<Engine::AssetBundle> AssetBundleLoader::HeldBundle(std::string_view bundleName) const
{
    auto held = caches_->bundles.find(bundleName);
    return held != caches_->bundles.end() ? held->second : nullptr;
}

std::shared_ptr<void> AssetBundleLoader::HeldAsset(std::string_view assetPath,
                                                   const std::type_info& type) const
{
    auto held = caches_->assets.find(assetPath);
    if (held == caches_->assets.end())
        throw std::runtime_error("No asset found with key " + std::string(assetPath) +
                                 ". Use PreloadAssetAsync to preload it.");
    // Checked before the type, so an asset held as null gives null whatever type is asked for,
    // while a path that was not preloaded throws.
    if (!held->second.object)
        return nullptr;
    if (held->second.type != std::type_index(type))
        throw std::runtime_error("The asset " + std::string(assetPath) + " was preloaded as another type");
    return held->second.object;
}

// The first object held for a path stays: emplace ignores a later one, even of another type.
void AssetBundleLoader::Hold(const std::weak_ptr<Caches>& caches, const std::string& path,
                             std::type_index type, const std::shared_ptr<void>& object)
{
    if (auto held = caches.lock())
        held->assets.emplace(path, HeldObject{type, object});
}

} // namespace Zoravel::Game
