/*
 * Shows the reward calendar as a row of day tiles and asks for today's prize. Start replaces the
 * container's children with one tile per day in the game data, and UpdateCollected derives each
 * label, tick and frame from the saved count of collected days. CollectToday only fires a signal,
 * so the marks move once UpdateCollected runs again after the count has changed.
 */
#include "progression/daily/CalendarRewardView.h"

#include "core/data/GameData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/daily/CollectCalendarRewardCommand.h"

namespace Zoravel::Views
{

void CalendarRewardView::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void CalendarRewardView::Construct(Services services)
{
    AbstractView::Construct(services.view);
    services_.emplace(services);
}

int CalendarRewardView::DayIndex() const
{
    const int collected = services_->saveManager.Settings().CalendarDaysCollected;
    // The remainder takes the sign of the count in C++, so the second step brings a negative one
    // back into range. If GridDays were 28, 30 would give 2 and -1 would give 27. Callers check
    // services_ first.
    return ((collected % GridDays) + GridDays) % GridDays;
}

void CalendarRewardView::Start()
{
    started_ = true;
    if (Engine::UI::Button* button = CollectButton.Get())
        collect_ = button->onClick().Add([this] { CollectToday(); });
    Engine::GameObject* container = ChildContainer.Get();
    if (!services_ || container == nullptr)
        return;
    // Whatever the editor left there goes; out of the parent first, so that the new tiles'
    // places count from 0 in this frame already.
    Engine::Transform& parent = container->transform();
    // Taking child 0 each time works because detaching it moves the next one up; without the
    // detaching the count might not fall.
    while (parent.childCount() > 0)
    {
        Engine::Transform& child = parent.GetChild(0);
        child.SetParent(nullptr, false);
        Engine::Destroy(child.gameObject());
    }
    for (const Data::CalendarDay& day : services_->gameData.CalendarItems)
    {
        // The tile keeps this pointer, so the loop must go over references; the address of a copy
        // would dangle.
        CalendarRewardItemView& item = services_->itemFactory.Create(&day);
        item.transform().SetParent(&container->transform(), false);
        items_.emplace_back(item);
    }
    UpdateCollected();
    // Comes last, so that the layout takes in the new tiles' widths and labels.
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(Engine::UI::RectTransform::Of(*container));
}

void CalendarRewardView::Show()
{
    // Before Start there are no tiles yet, and Start does this update itself.
    if (started_)
        UpdateCollected();
    AbstractQueuedView::Show();
}

void CalendarRewardView::UpdateCollected()
{
    if (!services_)
        return;
    const int today = DayIndex();
    const std::string day = services_->texts.GetLocalString("DAY");
    for (const Engine::Ref<CalendarRewardItemView>& ref : items_)
    {
        CalendarRewardItemView* item = ref.Get();
        if (item == nullptr)
            continue;
        // The number comes from the tile's place under its parent, not from its place in items_.
        const int i = item->transform().GetSiblingIndex();
        if (Engine::UI::Text* text = item->DayText.Get())
            text->SetText(Engine::Format("{0} {1}", day, i + 1));
        // With today at 3, places 0 to 2 are ticked, 3 is framed and later ones get neither. A
        // completed grid wraps today to 0, which clears the ticks.
        if (Engine::GameObject* tick = item->CheckBoxPanel.Get())
            tick->SetActive(i < today);
        if (Engine::GameObject* frame = item->SelectedPanel.Get())
            frame->SetActive(i == today);
    }
}

void CalendarRewardView::CollectToday()
{
    if (!services_)
        return;
    const int today = DayIndex();
    const auto& days = services_->gameData.CalendarItems;
    // The game data may hold fewer days than the grid; then nothing is fired. DayIndex is never
    // negative, so the upper bound is enough.
    if (today >= static_cast<int>(days.size()))
    {
        Engine::Debug::LogWarning(Engine::Format("No calendar day {0} in the game data", today + 1));
        return;
    }
    // The signal points at the award inside the game data, not at a copy, and carries this view
    // along.
    services_->signals.Fire(Game::DailyReward::CollectCalendarRewardCommand::Signal{&days[today].Award, this});
}

} // namespace Zoravel::Views
