#pragma once

#include "core/views/tabs/TabId.h"
#include "platform/di/Pool.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace Engine::UI
{
class Button;
class Image;
class Text;
} // namespace Engine::UI

namespace Kestrix::Views
{

class TabManager;

// One side tab: a background, an icon, a red dot, a countdown and a button. Generic tabs come
// from the pool of "Prefabs/Tabs/GenericTab"; features with a tab of their own derive from it.
class Tab : public Engine::Behaviour
{
public:
    class Pool : public Di::Pool<Tab, TabId>
    {
    };
    static constexpr const char* GenericTemplatePath = "Prefabs/Tabs/GenericTab";

    // Parts of the template; the dot and the timer label are optional.
    Engine::Ref<Engine::UI::Image> BackgroundImage;
    Engine::Ref<Engine::UI::Image> IconImage;
    Engine::Ref<Engine::UI::Image> NotificationDot;
    Engine::Ref<Engine::UI::Text> TimerLabel;
    Engine::Ref<Engine::UI::Button> Button;

    TabId Id() const { return id_; }
    void SetId(TabId id) { id_ = id; }
    // The manager that built the tab and hears its taps.
    void SetManager(TabManager& manager) { manager_ = &manager; }
    // A tab that decides by itself to come in asks its manager to show its own id.
    void ShowTabSelf();

    void OnSpawned(TabId id) { SetId(id); }

protected:
    // The button works from the tab's first frame.
    void Start() override;

private:
    TabId id_ = TabId::None;
    TabManager* manager_ = nullptr;
    Engine::ScopedConnection click_;
};

} // namespace Kestrix::Views
