/*
 * Switches a toggle on and off, shows its state through a graphic's alpha, and keeps a group to
 * one toggle on. Toggle and ToggleGroup call each other: switching on tells the group, which
 * switches the other members off through the same setter. Groups hold references that may go dead,
 * so they work from a list of living members.
 */
#include "platform/ui/Toggle.h"

#include "platform/input/PointerEventData.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

namespace Engine::UI
{

void Toggle::SetIsOn(bool on)
{
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on)
{
    Set(on, false);
}

void Toggle::Set(bool on, bool notify)
{
    // This check also ends the exchange with the group, as members already off return here.
    if (isOn_ == on)
        return;
    isOn_ = on;
    // Runs before this toggle's own event, so the others report off first. They notify even when
    // this change was made without notification.
    if (ToggleGroup* group = group_.Get(); group != nullptr && on)
        group->NotifyToggleOn(*this);
    ShowGraphic();
    if (notify)
        onValueChanged_.Invoke(isOn_);
}

Graphic* Toggle::graphic() const
{
    return graphic_.Get();
}

ToggleGroup* Toggle::group() const
{
    return group_.Get();
}

void Toggle::SetGraphic(Graphic* graphic)
{
    graphic_ = graphic;
    ShowGraphic();
}

void Toggle::ShowGraphic()
{
    if (Graphic* shown = graphic_.Get())
        shown->SetRendererAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::SetGroup(ToggleGroup* group)
{
    // Leaving first means that setting the same group again does not list the toggle twice.
    if (ToggleGroup* old = group_.Get())
        old->Unregister(*this);
    group_ = group;
    if (group != nullptr)
    {
        group->Register(*this);
        // A toggle that joins while on switches the existing members off.
        if (isOn_)
            group->NotifyToggleOn(*this);
    }
}

void Toggle::OnPointerClick(PointerEventData& event)
{
    // The click is consumed even when the toggle cannot respond to it.
    event.Use();
    if (!IsInteractable())
        return;
    // The group keeps its one toggle on unless it may be switched off.
    if (ToggleGroup* group = group_.Get(); group != nullptr && isOn_ && !group->allowSwitchOff())
        return;
    SetIsOn(!isOn_);
}

void Toggle::OnDestroy()
{
    if (ToggleGroup* group = group_.Get())
        group->Unregister(*this);
}

// Returns a separate list, so listeners that join or leave the group during a loop do not disturb
// its iteration.
std::vector<Toggle*> ToggleGroup::Members() const
{
    std::vector<Toggle*> members;
    for (const auto& toggle : toggles_)
        if (Toggle* alive = toggle.Get())
            members.push_back(alive);
    return members;
}

void ToggleGroup::Register(Toggle& toggle)
{
    toggles_.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle& toggle)
{
    // Takes the chance to drop references whose toggles are gone.
    std::erase_if(toggles_,
                  [&](const Ref<Toggle>& each) { return each.Get() == &toggle || each == nullptr; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle)
{
    for (Toggle* other : Members())
        if (other != &toggle)
            other->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const
{
    const auto members = Members();
    return std::any_of(members.begin(), members.end(), [](const Toggle* toggle) { return toggle->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> on;
    for (Toggle* toggle : Members())
        if (toggle->isOn())
            on.push_back(toggle);
    return on;
}

// Applies regardless of allowSwitchOff, which is consulted for clicks; each toggle that was on
// raises its event.
void ToggleGroup::SetAllTogglesOff()
{
    for (Toggle* toggle : Members())
        toggle->SetIsOn(false);
}

} // namespace Engine::UI
