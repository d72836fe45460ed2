/*
 * Builds one tab object for each usable registry entry and keeps the tabs in columns at the left
 * and right of the screen. Showing or hiding a tab flips its visible flag and lays out its whole
 * side, because the ranks of its neighbours depend on it; a changed notification counter lays out
 * the tabs that list it as a trigger. A layout updates the red dot, ranks the tab within its side
 * and turns the rank into coordinates, which are set at once or reached by a slide. Construct has
 * to come first, since it fills the tab list and stores the services.
 */
#include "core/views/tabs/TabManager.h"

#include "core/data/NotificationStatus.h"
#include "core/save/NotificationsData.h"
#include "core/util/formatting/NumberFormatter.h"
#include "platform/di/Container.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/runtime/Enum.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Kestrix::Views
{

namespace
{

// The column's right edge sits 75 units in from the screen's edge whatever the tab's width.
constexpr float rightInset = 75.0f;
constexpr float slideSeconds = 1.0f;

} // namespace

void TabManager::Construct(Services services)
{
    services_.emplace(std::move(services));
    const Services& s = *services_;
    if (const auto* scaler = GetComponentInParent<Engine::UI::CanvasScaler>(true))
        scaleFactor_ = scaler->scaleFactor();

    // Pointers are sorted instead of the entries, so the scene's own list keeps its order.
    std::vector<const TabInfo*> byPriority;
    for (const TabInfo& entry : TabRegistry)
        byPriority.push_back(&entry);
    // Layout relies on this order, as a hidden tab's slot is the number of tabs of its side ahead
    // of it. The stable sort keeps registry order among equal priorities; priorities 5, 2, 3
    // become 2, 3, 5.
    std::stable_sort(byPriority.begin(), byPriority.end(),
                     [](const TabInfo* a, const TabInfo* b) { return a->Priority < b->Priority; });
    for (const TabInfo* entry : byPriority)
    {
        // Find stays silent on an id that is not built yet, where FindState would log a warning.
        // Of two entries with one id, the one sorted first wins.
        if (Find(entry->Id) != nullptr)
        {
            Engine::Debug::LogError("Tab " + Engine::EnumToString(entry->Id) + " is registered twice");
            continue;
        }
        Tab* tab = nullptr;
        if (entry->CustomPrefab.empty())
            tab = &s.tabPool.Spawn(entry->Id);
        else
        {
            Engine::GameObject& object =
                s.container.InstantiatePrefabResource("Prefabs/Tabs/" + entry->CustomPrefab);
            tab = object.GetComponentInChildren<Tab>(true);
            if (tab == nullptr)
            {
                Engine::Debug::LogError("The tab template " + entry->CustomPrefab + " has no tab");
                continue;
            }
            // The pool was handed the id in Spawn; a tab from a custom template gets it here.
            tab->SetId(entry->Id);
        }
        tab->SetManager(*this);
        auto state = std::make_unique<TabState>();
        state->Id = entry->Id;
        state->NotificationTriggers = entry->NotificationTriggers;
        state->Position = entry->Position;
        state->Priority = entry->Priority;
        state->TabView = *tab;
        tab->gameObject().SetName(Engine::EnumToString(entry->Id));
        if (tab->IconImage)
            tab->IconImage->SetSprite(entry->Icon);
        tab->transform().SetParent(&transform(), false);
        tab->transform().SetLocalScale(Engine::Vector3::one());
        tabs_.push_back(std::move(state));
    }
    // Subscribed after the loop, so the handler works on the complete list.
    notificationChanged_ = s.notificationsData.OnNotificationChanged().Add([this](Data::NotificationType type)
                                                                           { OnNotificationChanged(type); });
}

void TabManager::Start()
{
    // Not animated, so the tabs stand in their places from the start instead of sliding there.
    for (const auto& tab : tabs_)
        Layout(*tab, false);
}

void TabManager::ShowTab(TabId id)
{
    if (id == TabId::None)
        return;
    TabState* tab = FindState(id);
    // A tab that is already visible ends the call here, so repeated calls do not restart the
    // slides of its side.
    if (tab == nullptr || tab->IsVisible)
        return;
    tab->IsVisible = true;
    LayoutSide(tab->Position, true);
}

void TabManager::HideTab(TabId id)
{
    if (id == TabId::None)
        return;
    TabState* tab = FindState(id);
    if (tab == nullptr)
        return;
    // Unlike ShowTab, this has no early return for an unchanged state: each call on a registered
    // tab starts the slides of its side anew.
    tab->IsVisible = false;
    LayoutSide(tab->Position, true);
}

void TabManager::ClearClickHandler(TabId id)
{
    if (TabState* tab = FindState(id))
        tab->ClearClick();
}

// Handlers add up. To replace one, call ClearClickHandler before adding the next.
void TabManager::AddClickHandler(TabId id, std::function<void()> handler)
{
    if (TabState* tab = FindState(id))
        // The tab's own event holds it until the tab's handlers are cleared.
        tab->OnClick.Add(std::move(handler)).Release();
}

void TabManager::SetTimeRemaining(TabId id, const Engine::TimeSpan& timeRemaining)
{
    TabState* tab = FindState(id);
    if (tab == nullptr || !tab->TabView || !tab->TabView->TimerLabel)
        return;
    Engine::UI::Text& label = *tab->TabView->TimerLabel;
    label.SetText(services().numberFormatter.FormatDuration(timeRemaining));
    // The label may start out inactive, so a countdown turns it on; no method here turns it off
    // again.
    label.gameObject().SetActive(true);
}

void TabManager::SetTabImage(TabId id, Engine::SpritePtr sprite)
{
    TabState* tab = FindState(id);
    if (tab != nullptr && tab->TabView && tab->TabView->IconImage)
        tab->TabView->IconImage->SetSprite(std::move(sprite));
}

// Lays out this one tab and leaves its neighbours alone, which is enough to bring its dot up to
// date.
void TabManager::UpdateLayout(TabId tabId)
{
    if (TabState* tab = FindState(tabId))
        Layout(*tab, true);
}

void TabManager::HandleClick(TabId id)
{
    TabState* tab = FindState(id);
    if (tab != nullptr && !tab->OnClick.Empty())
        tab->Clicked();
}

const TabState* TabManager::Find(TabId id) const
{
    for (const auto& tab : tabs_)
        if (tab->Id == id)
            return tab.get();
    return nullptr;
}

TabState* TabManager::FindState(TabId id)
{
    for (const auto& tab : tabs_)
        if (tab->Id == id)
            return tab.get();
    // None stands for no tab and passes silently; another unknown id leaves a warning, and the
    // callers then do nothing.
    if (id != TabId::None)
        Engine::Debug::LogWarning("No side tab is registered for " + Engine::EnumToString(id));
    return nullptr;
}

TabPlacement TabManager::Place(TabPos position, bool visible, int rank, float width, float spacing,
                               float scaleFactor, float tabTop)
{
    TabPlacement placement;
    // Further down means more negative. With tabTop 130, scale 2 and spacing 75, rank 2 gives -130
    // - 2 * 75 * 2 = -430.
    const float y = -tabTop - scaleFactor * spacing * static_cast<float>(rank);
    if (position == TabPos::Left)
    {
        placement.anchor = {0.0f, 1.0f};
        placement.position = {visible ? 0.0f : -width * scaleFactor, y};
        placement.backgroundScaleX = -1.0f;
    }
    else
    {
        placement.anchor = {1.0f, 1.0f};
        // Inward from the right anchor is negative. At scale 1.5 a visible tab stands at -112.5,
        // and a hidden one of width 75 at -112.5 + 112.5 = 0.
        const float in = -rightInset * scaleFactor;
        placement.position = {visible ? in : in + width * scaleFactor, y};
        placement.backgroundScaleX = 1.0f;
    }
    return placement;
}

void TabManager::LayoutSide(TabPos position, bool animated)
{
    for (const auto& tab : tabs_)
        if (tab->Position == position)
            Layout(*tab, animated);
}

void TabManager::Layout(TabState& tab, bool animated)
{
    const auto* canvas = GetComponentInParent<Engine::UI::Canvas>();
    if (canvas == nullptr || !tab.TabView)
        return;
    const Engine::Device& device = runtime().device();
    // Half of the height outside the safe area, converted from pixels to canvas units, plus the
    // padding. A screen 2400 high with a safe area of 2200 at scale 2 gives 200 / 4 + 100 = 150.
    tabTop_ = (static_cast<float>(device.screenHeight()) - device.safeArea().height) /
                  (2.0f * canvas->scaleFactor()) +
              static_cast<float>(PaddingTop);

    Tab& view = *tab.TabView;
    if (view.NotificationDot)
    {
        const auto count = std::count_if(tab.NotificationTriggers.begin(), tab.NotificationTriggers.end(),
                                         [this](Data::NotificationType type)
                                         { return services().notificationsData.GetStatus(type).Count > 0; });
        // The dot shows from the layout after the one that slid the tab in.
        view.NotificationDot->gameObject().SetActive(tab.IsVisible && count > 0);
        // Has to precede the ranking below, which reads the flag. A count that falls back to zero
        // does not clear it; HideTab does.
        if (count > 0)
            tab.IsVisible = true;
    }

    // With left tabs of priority 2, 3 and 5, of which only 3 and 5 are visible, the last one has
    // rankVisible 1 and rankAll 2.
    int rankVisible = 0;
    int rankAll = 0;
    bool before = true; // the tabs ahead of this one in registration order
    for (const auto& other : tabs_)
    {
        if (other.get() == &tab)
        {
            before = false;
            continue;
        }
        if (other->Position != tab.Position)
            continue;
        if (before)
            ++rankAll;
        // List order breaks ties, so two visible tabs of equal priority do not share a slot.
        if (other->IsVisible &&
            (other->Priority < tab.Priority || (other->Priority == tab.Priority && before)))
            ++rankVisible;
    }
    const TabPlacement placement =
        Place(tab.Position, tab.IsVisible, tab.IsVisible ? rankVisible : rankAll, static_cast<float>(Width),
              static_cast<float>(Spacing), scaleFactor_, tabTop_);

    auto& rect = Engine::UI::RectTransform::Of(view.gameObject());
    rect.SetAnchors(placement.anchor, placement.anchor);
    // A slide still running would go on moving the tab against the new position, so it is stopped
    // even when the new one is set at once.
    tab.Slide.Kill();
    if (animated)
        tab.Slide = services().tweens.AnchorPos(rect, placement.position, slideSeconds);
    else
        rect.SetAnchoredPosition(placement.position);
    if (view.BackgroundImage)
        view.BackgroundImage->transform().SetLocalScale({placement.backgroundScaleX, 1.0f, 1.0f});
}

void TabManager::OnNotificationChanged(Data::NotificationType type)
{
    for (const auto& tab : tabs_)
        if (std::find(tab->NotificationTriggers.begin(), tab->NotificationTriggers.end(), type) !=
            tab->NotificationTriggers.end())
            Layout(*tab, true);
}

} // namespace Kestrix::Views
