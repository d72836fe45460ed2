#pragma once

#include "core/save/NotificationsData.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/views/tabs/ITabManager.h"
#include "core/views/tabs/Tab.h"
#include "core/views/tabs/TabInfo.h"
#include "core/views/tabs/TabState.h"
#include "platform/di/Container.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Vector2.h"
#include "platform/tween/TweenSystem.h"

#include <memory>
#include <optional>
#include <vector>

namespace Kestrix::Views
{

// Where a tab stands in its column: the anchor corner, the anchored position, and the horizontal
// scale that mirrors its background for its side.
struct TabPlacement
{
    Engine::Vector2 anchor;
    Engine::Vector2 position;
    float backgroundScaleX = 1.0f;
};

// The side tabs of the world scene. It builds every registered tab when it is injected, keeps
// each tab's state, lays out the visible tabs of a side in a column by priority (hidden ones
// slide out at their registration slot), shows countdowns and red dots, and forwards taps.
class TabManager final : public Engine::Behaviour, public ITabManager, public Di::Injectable<TabManager>
{
public:
    using Interfaces = Di::Implements<ITabManager>;
    struct Services
    {
        Tab::Pool& tabPool;
        const Util::NumberFormatter& numberFormatter;
        Di::Container& container; // for the custom tab templates, while Construct builds the tabs
        Data::NotificationsData& notificationsData;
        Tweens::TweenSystem& tweens;
    };
    using InjectConstruct = Di::Deps<Tab::Pool&, const Util::NumberFormatter&, Di::Container&,
                                     Data::NotificationsData&, Tweens::TweenSystem&>;
    void Construct(Services services);

    // Set on the scene.
    std::vector<TabInfo> TabRegistry;
    int PaddingTop = 100;
    int Spacing = 75;
    int Width = 75;

    void ShowTab(TabId id) override;
    void HideTab(TabId id) override;
    void ClearClickHandler(TabId id) override;
    void AddClickHandler(TabId id, std::function<void()> handler) override;
    void SetTimeRemaining(TabId id, const Engine::TimeSpan& timeRemaining) override;
    void SetTabImage(TabId id, Engine::SpritePtr sprite) override;
    void UpdateLayout(TabId tabId) override;
    // A tap on the tab's button.
    void HandleClick(TabId id);

    // The state of a registered tab, or null.
    const TabState* Find(TabId id) const;
    float TabTop() const { return tabTop_; }

    // The place of a tab: rank is its index among the visible tabs of its side when it is
    // visible, among all tabs of its side otherwise.
    static TabPlacement Place(TabPos position, bool visible, int rank, float width, float spacing,
                              float scaleFactor, float tabTop);

protected:
    void Start() override;

private:
    TabState* FindState(TabId id);
    void LayoutSide(TabPos position, bool animated);
    void Layout(TabState& tab, bool animated);
    void OnNotificationChanged(Data::NotificationType type);

    std::vector<std::unique_ptr<TabState>> tabs_; // in registration order
    // What Construct received; asking before Construct is a wiring fault and throws.
    const Services& services() const { return services_.value(); }
    std::optional<Services> services_;
    float scaleFactor_ = 1.0f;
    float tabTop_ = 0.0f;
    Engine::ScopedConnection notificationChanged_;
};

} // namespace Kestrix::Views
