#include "board/worlds/BundleLoadRequest.h"

#include "platform/engine/AssetBundle.h"
#include "platform/engine/AssetBundleCreateRequest.h"

#include <utility>

namespace Zoravel::Game
{

std::shared_ptr<BundleLoadRequest> BundleLoadRequest::Done(std::shared_ptr<Engine::AssetBundle> bundle)
{
    auto request = std::make_shared<BundleLoadRequest>();
    request->bundle_ = std::move(bundle);
    request->Complete();
    return request;
}

std::shared_ptr<BundleLoadRequest> BundleLoadRequest::Follow(Engine::AsyncOperation& load, Arrived arrived)
{
    auto request = std::make_shared<BundleLoadRequest>();
    // The engine's request keeps this handler; holding the new request weakly keeps them apart.
    load.completed().Add(
        [weak = std::weak_ptr<BundleLoadRequest>(request),
         arrived = std::move(arrived)](Engine::AsyncOperation& done)
        {
            auto bundle = arrived(static_cast<Engine::AssetBundleCreateRequest&>(done).assetBundle());
            if (auto self = weak.lock())
            {
                self->bundle_ = std::move(bundle);
                self->Complete();
            }
        })
        .Release(); // the operation's own event: the handler goes with it
    return request;
}

} // namespace Zoravel::Game
