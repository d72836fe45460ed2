#pragma once

#include "core/data/NotificationType.h"
#include "core/views/tabs/TabId.h"
#include "platform/render/Sprite.h"

#include <string>
#include <vector>

namespace Kestrix::Views
{

// One entry of the tab registry, set on the scene.
struct TabInfo
{
    TabId Id = TabId::None;
    Engine::SpritePtr Icon;
    TabPos Position = TabPos::Left;
    // A lower value sits higher in the column.
    int Priority = 0;
    // Empty for the generic tab, else the name of a template under "Prefabs/Tabs/".
    std::string CustomPrefab;
    // Counters whose positive value brings the tab in with its red dot.
    std::vector<Data::NotificationType> NotificationTriggers;
};

} // namespace Kestrix::Views
