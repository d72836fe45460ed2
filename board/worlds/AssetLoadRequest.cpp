/*
 * Makes asset requests that are either complete from the start or completed by an engine load.
 */
#include "board/worlds/AssetLoadRequest.h"

#include <utility>

namespace Zoravel::Game
{

std::shared_ptr<AssetLoadRequest> AssetLoadRequest::Done(std::type_index type, std::shared_ptr<void> asset)
{
    // The constructor is private, so std::make_shared cannot reach it.
    std::shared_ptr<AssetLoadRequest> request(new AssetLoadRequest(type));
    request->asset_ = std::move(asset);
    request->Complete();
    return request;
}

std::shared_ptr<AssetLoadRequest> AssetLoadRequest::Follow(Engine::AsyncOperation& load, std::type_index type,
                                                           Take take)
{
    std::shared_ptr<AssetLoadRequest> request(new AssetLoadRequest(type));
    load.completed().Add(
        [weak = std::weak_ptr<AssetLoadRequest>(request),
         take = std::move(take)](Engine::AsyncOperation& done)
        {
            // Runs even when the request is gone, because take is also what stores the asset in
            // the loader's cache.
            auto asset = take(done);
            if (auto self = weak.lock())
            {
                // Set before Complete, so whoever is told of completion finds the asset.
                self->asset_ = std::move(asset);
                self->Complete();
            }
        })
        .Release(); // the operation's own event: the handler goes with it
    return request;
}

} // namespace Zoravel::Game
