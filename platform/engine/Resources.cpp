/*
 * Turns resource paths into shared parsed assets and into new scene objects. A load finds the
 * loader by type, then tries the cache, and on a miss checks the path, reads the whole file and
 * parses it; nothing removes a cached record while this object lives. Objects come from a separate
 * table of builder functions, so a template has to be registered before it can be instantiated.
 */
#include "platform/engine/Resources.h"

#include "platform/engine/AssetLoaders.h"
#include "platform/engine/DeferAwake.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Engine
{

bool IsConfinedPath(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.front() == '\\' ||
        path.find('\0') != std::string_view::npos)
        return false;
    // Compares whole path parts, so "a/../b" is refused while a name such as "a..b" passes.
    for (const auto& part : std::filesystem::path(path))
        if (part == "..")
            return false;
    return true;
}

Resources::Resources(std::filesystem::path root, AssetLoaders& loaders, Runtime& runtime)
    : root_(std::move(root)), loaders_(loaders), runtime_(runtime)
{
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, std::string_view path)
{
    const AssetLoaders::Loader* loader = loaders_.Find(type);
    if (loader == nullptr)
        throw std::logic_error(std::string("Resources: no loader is registered for ") + type.name());
    const auto key = std::make_pair(std::string(path), type);
    if (auto it = cache_.find(key); it != cache_.end())
        return it->second;
    if (!IsConfinedPath(path))
        throw std::invalid_argument("Resources: '" + std::string(path) + "' is not a resource path");

    std::filesystem::path file = root_ / std::filesystem::path(path);
    // Appends the extension instead of replacing one: "splash.sd" with a "json" loader becomes
    // "splash.sd.json" and keeps its own dot.
    file += "." + loader->extension;
    std::ifstream in(file, std::ios::binary);
    // A missing file is not cached, so a later load looks on disk again and can succeed.
    if (!in)
        return nullptr;
    std::stringstream text;
    text << in.rdbuf();
    std::shared_ptr<void> asset;
    try
    {
        asset = loader->parse(text.str());
    }
    catch (const std::exception& e)
    {
        throw std::runtime_error("Resources: cannot read '" + std::string(path) + "': " + e.what());
    }
    cache_.emplace(key, asset);
    return asset;
}

void Resources::RegisterTemplate(std::string path, TemplateBuilder builder)
{
    if (!builder)
        throw std::invalid_argument("Resources: template '" + path + "' has no builder");
    if (templates_.count(path) != 0)
        throw std::invalid_argument("Resources: template '" + path + "' is already registered");
    templates_.emplace(std::move(path), std::move(builder));
}

bool Resources::HasTemplate(std::string_view path) const
{
    return templates_.find(path) != templates_.end();
}

GameObject& Resources::Instantiate(std::string_view path, Transform* parent)
{
    auto it = templates_.find(path);
    if (it == templates_.end())
        throw std::invalid_argument("Resources: no template is registered at '" + std::string(path) + "'");
    const auto slash = path.rfind('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    name += "(Clone)";

    // Stays in force through the catch below, so a failed object is already inactive when the
    // deferral ends.
    DeferAwake deferred(runtime_);
    GameObject& object = parent != nullptr
                             ? parent->gameObject().CreateChild(std::move(name))
                             : runtime_.scenes().activeScene().CreateGameObject(std::move(name));
    try
    {
        // The builder may register further templates: inserting into a std::map leaves this
        // iterator valid.
        it->second(object);
    }
    catch (...)
    {
        // Nothing of a broken instance wakes up; it goes at the end of the frame.
        object.SetActive(false);
        runtime_.Destroy(object);
        throw;
    }
    return object;
}

} // namespace Engine
