#pragma once

#include "core/views/tabs/TabId.h"
#include "platform/render/Sprite.h"

#include <functional>

namespace Engine
{
class TimeSpan;
}

namespace Kestrix::Views
{

// The side-tab strip of the world scene.
class ITabManager
{
public:
    virtual ~ITabManager() = default;

    // Slides the tab in (nothing for None or a tab already in).
    virtual void ShowTab(TabId id) = 0;
    // Slides the tab out; its side is laid out again even when it was out already.
    virtual void HideTab(TabId id) = 0;
    virtual void ClearClickHandler(TabId id) = 0;
    virtual void AddClickHandler(TabId id, std::function<void()> handler) = 0;
    // Shows the countdown on the tab's timer label.
    virtual void SetTimeRemaining(TabId id, const Engine::TimeSpan& timeRemaining) = 0;
    virtual void SetTabImage(TabId id, Engine::SpritePtr sprite) = 0;
    virtual void UpdateLayout(TabId tabId) = 0;
};

} // namespace Kestrix::Views
