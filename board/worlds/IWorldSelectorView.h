#pragma once

#include "platform/engine/Event.h"

namespace Engine
{
class GameObject;
namespace UI
{
class Text;
}
} // namespace Engine

namespace Zoravel::Views
{

// The world selector as the screens that open it and the unlock rules and commands see it.
class IWorldSelectorView
{
public:
    virtual ~IWorldSelectorView() = default;

    virtual void QueueForDisplay() = 0;
    virtual void Refresh() = 0;
    // Raised at the end of each redraw.
    virtual Engine::Sink<IWorldSelectorView&> OnRefresh() = 0;
    // The merge-point panel and its count, which the merge-point rule fills in; none when the
    // scene gave the selector none.
    virtual Engine::GameObject* mergePointPanel() const = 0;
    virtual Engine::UI::Text* mergePointCount() const = 0;
};

} // namespace Zoravel::Views
