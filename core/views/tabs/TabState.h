#pragma once

#include "core/data/NotificationType.h"
#include "core/views/tabs/TabId.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

#include <vector>

namespace Kestrix::Views
{

class Tab;

// The run-time state of one side tab.
struct TabState
{
    TabId Id = TabId::None;
    bool IsVisible = false;
    std::vector<Data::NotificationType> NotificationTriggers;
    TabPos Position = TabPos::Left;
    int Priority = 0;
    Engine::Event<> OnClick;
    Engine::Ref<Tab> TabView;
    // The running slide, replaced by the next layout of the tab.
    Tweens::Tween Slide;

    void Clicked() { OnClick.Invoke(); }
    void ClearClick() { OnClick.Clear(); }
};

} // namespace Kestrix::Views
