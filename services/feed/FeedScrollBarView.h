#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/input/PointerHandlers.h"

namespace Engine
{
class GameObject;
}

namespace Zoravel::Views
{

// The feed's scroll bar: its handle shows only while a finger is down on the bar.
class FeedScrollBarView final : public Engine::Behaviour, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler
{
public:
    // Set by the scene.
    Engine::Ref<Engine::GameObject> handle;

    void OnPointerDown(Engine::PointerEventData& event) override;
    void OnPointerUp(Engine::PointerEventData& event) override;

protected:
    void Start() override;

private:
    void ShowHandle(bool shown);
};

} // namespace Zoravel::Views
