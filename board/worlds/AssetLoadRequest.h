#pragma once

#include "platform/engine/AsyncOperation.h"

#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace Zoravel::Game
{

// An asset preload asked of the asset-bundle loader, done like a bundle load. The asset is held
// without its type; asset<T>() gives it back as the type it was loaded as.
class AssetLoadRequest final : public Engine::AsyncOperation
{
public:
    // take reads the loaded asset out of the engine's finished request.
    using Take = std::function<std::shared_ptr<void>(Engine::AsyncOperation&)>;

    static std::shared_ptr<AssetLoadRequest> Done(std::type_index type, std::shared_ptr<void> asset);
    static std::shared_ptr<AssetLoadRequest> Follow(Engine::AsyncOperation& load, std::type_index type,
                                                    Take take);

    // Null until done, when the bundle had nothing at the path, or when T is not the asset's type.
    template <class T>
    std::shared_ptr<T> asset() const
    {
        return type_ == std::type_index(typeid(T)) ? std::static_pointer_cast<T>(asset_) : nullptr;
    }

private:
    explicit AssetLoadRequest(std::type_index type) : type_(type) {}

    std::type_index type_;
    std::shared_ptr<void> asset_;
};

} // namespace Zoravel::Game
