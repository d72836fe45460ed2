#pragma once

#include "core/data/ContainerType.h"
#include "platform/engine/Vector3.h"

namespace Zoravel::Game
{

struct SnapResult;

// Puts new tiles on the board: default bundles, bought animals and the special delivery.
class ITileSpawner
{
public:
    virtual ~ITileSpawner() = default;

    // The board is not full.
    virtual bool CanSpawn() = 0;
    // A special-delivery basket of the minimum bundle level, applied at the search result.
    virtual void SpawnSpecialDelivery(const SnapResult& result) = 0;
    // At the free seat nearest to the position; nothing without one. A type of -1 asks for a
    // default bundle, which a queued override may replace.
    virtual void SpawnTile(Engine::Vector3 position, int type, bool isPurchase,
                           ContainerType containerType) = 0;
};

} // namespace Zoravel::Game
