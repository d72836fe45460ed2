/*
 * Opens bundles by name and keeps one shared bundle per name until it is unloaded. A load tries
 * the table, then the name, then the manifest, and adds the bundle only once the whole manifest
 * has been read, so a failed load leaves nothing behind. The asynchronous form defers the same
 * call to a request that the runtime advances. Each bundle holds a callback into this table,
 * through which Unload removes its entry.
 */
#include "platform/engine/AssetBundles.h"

#include "platform/engine/AssetBundle.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>

namespace Engine
{
namespace
{

// No separator passes, so a name cannot lead into another folder: "ui-1.2" is accepted, "a/b" is
// not. The names "." and ".." need their own test because their characters would pass.
bool IsPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." &&
           std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-' || c == '_'; });
}

} // namespace

void AssetBundleCreateRequest::Advance()
{
    // Emptying load_ as it is called means a second Advance cannot load again, and it frees what
    // the function captured.
    if (load_)
        bundle_ = std::exchange(load_, nullptr)();
    Complete();
}

AssetBundles::AssetBundles(std::filesystem::path folder, AssetLoaders& loaders, Runtime& runtime)
    : folder_(std::move(folder)), loaders_(loaders), runtime_(runtime)
{
}

AssetBundles::~AssetBundles()
{
    // Bundles may outlive the runtime in their holders' hands; they must not call back here.
    for (auto& entry : loaded_)
        entry.second->onUnload_ = nullptr;
}

std::shared_ptr<AssetBundle> AssetBundles::LoadFromFile(std::string_view name)
{
    if (auto loaded = Find(name))
        return loaded;
    if (!IsPlainName(name))
    {
        Debug::LogError("AssetBundles: '" + std::string(name) + "' is not a bundle name");
        return nullptr;
    }
    const std::filesystem::path bundleFolder = folder_ / std::string(name);
    std::ifstream in(bundleFolder / "manifest.json", std::ios::binary);
    if (!in)
    {
        Debug::LogError("AssetBundles: cannot open bundle '" + std::string(name) + "' at " +
                        bundleFolder.string());
        return nullptr;
    }
    std::map<std::string, std::string> assets;
    try
    {
        const auto manifest = nlohmann::json::parse(in);
        for (const auto& [path, file] : manifest.at("assets").items())
        {
            const auto fileName = file.get<std::string>();
            // One bad entry rejects the whole manifest: the throw lands in the catch below, as do
            // malformed JSON, a missing "assets" key and a file name that is not a string.
            if (!IsConfinedPath(fileName))
                throw std::runtime_error("asset '" + path + "' names a file outside the bundle: " + fileName);
            assets.emplace(path, fileName);
        }
    }
    catch (const std::exception& e)
    {
        Debug::LogError("AssetBundles: the manifest of bundle '" + std::string(name) +
                        "' is damaged: " + e.what());
        return nullptr;
    }
    auto bundle =
        std::make_shared<AssetBundle>(std::string(name), bundleFolder, std::move(assets), loaders_, runtime_);
    // The callback captures this, which is why the destructor has to clear it in bundles that
    // others still hold.
    bundle->onUnload_ = [this](AssetBundle& unloaded)
    {
        auto it = loaded_.find(unloaded.name());
        // The pointer is compared as well as the name, so only the bundle's own entry is removed.
        // The erase may destroy the bundle, so it must come last.
        if (it != loaded_.end() && it->second.get() == &unloaded)
            loaded_.erase(it);
    };
    loaded_.emplace(std::string(name), bundle);
    return bundle;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundles::LoadFromFileAsync(std::string_view name)
{
    auto request = std::make_shared<AssetBundleCreateRequest>();
    // The name is copied because the caller's view may be gone when the request runs. Of two
    // requests for one name, the later finds the bundle that the earlier loaded.
    request->load_ = [this, name = std::string(name)] { return LoadFromFile(name); };
    runtime_.TrackOperation(request);
    return request;
}

std::shared_ptr<AssetBundle> AssetBundles::Find(std::string_view name) const
{
    auto it = loaded_.find(name);
    return it != loaded_.end() ? it->second : nullptr;
}

std::vector<std::string> AssetBundles::loadedNames() const
{
    std::vector<std::string> names;
    for (const auto& entry : loaded_)
        names.push_back(entry.first);
    return names;
}

void AssetBundles::UnloadAll(bool unloadAllLoadedObjects)
{
    // Each Unload erases its entry from loaded_, which would break a loop over that map. The copy
    // also keeps every bundle alive until its own Unload has returned.
    auto loaded = loaded_;
    for (auto& entry : loaded)
        entry.second->Unload(unloadAllLoadedObjects);
}

} // namespace Engine
