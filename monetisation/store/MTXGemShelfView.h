#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Engine
{
class GameObject;
}

namespace Zoravel::Views
{

// A shelf of up to three gem cells, held under Contents.
class MTXGemShelfView final : public Engine::Behaviour
{
public:
    static constexpr int Capacity = 3;
    Engine::Ref<Engine::GameObject> Contents;
};

} // namespace Zoravel::Views
