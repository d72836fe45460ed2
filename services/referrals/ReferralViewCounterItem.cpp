/*
 * Keeps a prize position and its peers showing the same value and look, and carries taps back the
 * other way. The public setters start an empty list of visited items and pass it along the peers,
 * which stops a ring; for taps the raising_ flag does this. Start applies the stored look and
 * connects the clicks.
 */
#include "services/referrals/ReferralViewCounterItem.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "services/referrals/CounterElement.h"

#include <algorithm>

namespace Zoravel::Views
{
namespace
{

// Asks and marks in one call: false the first time an item comes by, true after that.
bool Passed(std::vector<const ReferralViewCounterItem*>& passed, const ReferralViewCounterItem* item)
{
    if (std::find(passed.begin(), passed.end(), item) != passed.end())
        return true;
    passed.push_back(item);
    return false;
}

void Show(const Engine::Ref<CounterElement>& element, bool shown)
{
    if (element)
        element->gameObject().SetActive(shown);
}

} // namespace

void ReferralViewCounterItem::SetValue(const std::string& value)
{
    std::vector<const ReferralViewCounterItem*> passed;
    SetValue(value, passed);
}

void ReferralViewCounterItem::SetValue(const std::string& value, std::vector<const ReferralViewCounterItem*>& passed)
{
    if (Passed(passed, this))
        return;
    value_ = value;
    if (peerCounterItem)
        peerCounterItem->SetValue(value, passed);
    for (const Engine::Ref<CounterElement>* element : {&active, &inactive, &highlighted})
        if (*element)
            (*element)->SetValue(value);
}

void ReferralViewCounterItem::SetState(State state)
{
    std::vector<const ReferralViewCounterItem*> passed;
    SetState(state, passed);
}

void ReferralViewCounterItem::SetState(State state, std::vector<const ReferralViewCounterItem*>& passed)
{
    if (Passed(passed, this))
        return;
    state_ = state;
    // All looks go off first, so whichever was on before, the choice below leaves at most one.
    Show(active, false);
    Show(inactive, false);
    Show(highlighted, false);
    if (peerCounterItem)
        peerCounterItem->SetState(state, passed);
    // A look that is missing falls back: highlighted to active; nothing stands in for inactive.
    if (state == State::Highlighted && highlighted)
        Show(highlighted, true);
    else if ((state == State::Active || state == State::Highlighted) && active)
        Show(active, true);
    else if (state == State::Inactive && inactive)
        Show(inactive, true);
}

void ReferralViewCounterItem::Start()
{
    SetState(state_);
    if (highlighted)
    {
        auto* button = highlighted->GetComponent<Engine::UI::Button>();
        // A highlighted look without a button gets one here, so taps work only once Start has run.
        if (button == nullptr)
            button = &highlighted->gameObject().AddComponent<Engine::UI::Button>();
        press_ = button->onClick().Add([this] { RaiseClick(); });
    }
    if (peerCounterItem)
        peerClick_ = peerCounterItem->OnClick().Add([this] { RaiseClick(); });
}

void ReferralViewCounterItem::RaiseClick()
{
    // Two items that are each other's peers pass a tap round once.
    if (raising_)
        return;
    raising_ = true;
    // Lowers the flag on every way out, also when a handler throws; left up, it would swallow
    // later taps.
    struct Lower
    {
        bool& flag;
        ~Lower() { flag = false; }
    } lower{raising_};
    onClick_.Invoke();
}

} // namespace Zoravel::Views
