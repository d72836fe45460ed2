/*
 * Reads the assets of one bundle folder on demand and turns them into typed records. A load passes
 * the loader look-up, the loaded flag, the cache, the asset table and the file in that order, and
 * ends at the first that fails or has the answer. Paths are lowered both when stored and when
 * looked up, so the two sides must keep using the same function. Unloading is final: nothing here
 * sets the flag back.
 */
#include "platform/engine/AssetBundle.h"

#include "platform/engine/AssetLoaders.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Engine
{
namespace
{

std::string Lower(std::string_view text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower;
}

} // namespace

void TrackOperation(Runtime& runtime, std::shared_ptr<AsyncOperation> operation)
{
    runtime.TrackOperation(std::move(operation));
}

AssetBundle::AssetBundle(std::string name, std::filesystem::path folder,
                         std::map<std::string, std::string> assets, AssetLoaders& loaders, Runtime& runtime)
    : name_(std::move(name)), folder_(std::move(folder)), loaders_(loaders), runtime_(runtime)
{
    // emplace keeps the first entry, so of two paths that differ only in case the one that sorts
    // first wins.
    for (auto& [path, file] : assets)
        assets_.emplace(Lower(path), std::move(file));
}

bool AssetBundle::Contains(std::string_view assetPath) const
{
    return assets_.count(Lower(assetPath)) != 0;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const
{
    std::vector<std::string> names;
    for (const auto& entry : assets_)
        names.push_back(entry.first);
    return names;
}

std::shared_ptr<void> AssetBundle::LoadErased(std::type_index type, std::string_view assetPath)
{
    const AssetLoaders::Loader* loader = loaders_.Find(type);
    // Thrown rather than logged, and tested first, so a type without a loader shows up even when
    // the bundle is unloaded or lacks the path.
    if (loader == nullptr)
        throw std::logic_error(std::string("AssetBundle: no loader is registered for ") + type.name());
    if (!loaded_)
    {
        Debug::LogError("AssetBundle '" + name_ + "' is unloaded; cannot load '" + std::string(assetPath) +
                        "'");
        return nullptr;
    }
    const std::string key = Lower(assetPath);
    // The type is part of the key: one path loaded as two types is parsed twice and gives two
    // records.
    if (auto it = cache_.find({key, type}); it != cache_.end())
        return it->second;
    auto entry = assets_.find(key);
    if (entry == assets_.end())
    {
        Debug::LogError("AssetBundle '" + name_ + "' has no asset '" + std::string(assetPath) + "'");
        return nullptr;
    }
    std::ifstream in(folder_ / entry->second, std::ios::binary);
    if (!in)
    {
        Debug::LogError("AssetBundle '" + name_ + "': the file of '" + std::string(assetPath) +
                        "' is missing");
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::shared_ptr<void> asset;
    try
    {
        asset = loader->parse(text.str());
    }
    catch (const std::exception& e)
    {
        // Nothing has been cached at this point, so a later load reads and parses the file again.
        throw std::runtime_error("AssetBundle '" + name_ + "': cannot read '" + std::string(assetPath) +
                                 "': " + e.what());
    }
    cache_.emplace(std::make_pair(key, type), asset);
    return asset;
}

void AssetBundle::Unload(bool /*unloadAllLoadedObjects*/)
{
    // Records are shared, so those handed out stay valid either way; the bundle lets go of its
    // own references.
    if (!loaded_)
        return;
    loaded_ = false;
    cache_.clear();
    // The callback may drop the last reference to this bundle. Moving it out of the member first
    // keeps the function alive while it runs, and no member may be touched after it.
    if (onUnload_)
        std::exchange(onUnload_, nullptr)(*this);
}

} // namespace Engine
