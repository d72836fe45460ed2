#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

namespace Engine
{

class AssetLoaders;
class GameObject;
class Runtime;
class Transform;

// Data assets and templates by resource path.
// - Load<T>("Data/World/WorldSet") reads "<resources root>/Data/World/WorldSet.<ext>" with the
//   loader registered for T (AssetLoaders), once per path and type; later loads share the record.
//   A missing file gives nullptr; a file that does not parse is an error (std::runtime_error).
// - Templates are builder functions registered by path ("Prefabs/AnimalTile"); Instantiate makes
//   the object "AnimalTile(Clone)" under the parent (or at the root of the active scene), runs
//   the builder with awakening deferred, then wakes it.
class Resources
{
public:
    using TemplateBuilder = std::function<void(GameObject&)>;

    Resources(std::filesystem::path root, AssetLoaders& loaders, Runtime& runtime);
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    template <class T>
    std::shared_ptr<T> Load(std::string_view path)
    {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), path));
    }
    const std::filesystem::path& root() const { return root_; }

    // Registering a path twice is an error (std::invalid_argument).
    void RegisterTemplate(std::string path, TemplateBuilder builder);
    bool HasTemplate(std::string_view path) const;
    // An unknown path is an error (std::invalid_argument). Exceptions from the builder pass
    // through; the half-built object is destroyed.
    GameObject& Instantiate(std::string_view path, Transform* parent = nullptr);
    GameObject& Instantiate(std::string_view path, Transform& parent) { return Instantiate(path, &parent); }

private:
    std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path);

    std::filesystem::path root_;
    AssetLoaders& loaders_;
    Runtime& runtime_;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>> cache_;
    std::map<std::string, TemplateBuilder, std::less<>> templates_;
};

// Whether a relative path stays inside its folder: not absolute, no "..", not empty.
bool IsConfinedPath(std::string_view path);

} // namespace Engine
