/*
 * Runs a state machine over a shared controller that it only reads. Entering a state copies its
 * name, length and loop flag into the animator, and the controller is searched by name again when
 * a follow-up or target is needed. Each frame moves time on first and then takes at most one
 * triggered transition, while setting a trigger tries the transitions at once, without waiting for
 * a frame.
 */
#include "platform/render/Animator.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace Engine
{

void Animator::SetController(std::shared_ptr<const AnimatorController> controller)
{
    controller_ = std::move(controller);
    // Triggers still waiting were meant for the old controller's transitions, so they must not
    // fire in the new one.
    triggers_.clear();
    if (!controller_ || controller_->states.empty())
        return;
    const AnimatorController::State* first = controller_->Find(controller_->defaultState);
    Enter(first != nullptr ? *first : controller_->states.front(), 0.0f);
}

void Animator::Enter(const AnimatorController::State& state, float normalizedTime)
{
    state_ = state.name;
    length_ = state.length;
    loop_ = state.loop;
    time_ = normalizedTime * state.length;
}

void Animator::Play(std::string_view state, float normalizedTime)
{
    const AnimatorController::State* found = controller_ ? controller_->Find(state) : nullptr;
    if (found == nullptr)
    {
        Debug::LogWarning("Animator.Play: State could not be found: '" + std::string(state) + "' on '" +
                          gameObject().name() + "'");
        return;
    }
    Enter(*found, normalizedTime);
}

void Animator::SetTrigger(std::string_view trigger)
{
    triggers_.emplace(trigger);
    TakeTransitions();
}

void Animator::ResetTrigger(std::string_view trigger)
{
    if (const auto it = triggers_.find(trigger); it != triggers_.end())
        triggers_.erase(it);
}

float Animator::GetFloat(std::string_view name) const
{
    const auto it = parameters_.find(name);
    return it != parameters_.end() ? it->second : 0.0f;
}

float Animator::normalizedTime() const
{
    return length_ > 0.0f ? time_ / length_ : 1.0f;
}

void Animator::TakeTransitions()
{
    if (!controller_)
        return;
    // List order is priority: the first transition that fits the current state, has its trigger
    // set and names a known target wins. The trigger is used up only then, so one that fits
    // nothing yet stays set for a later state.
    for (const auto& transition : controller_->transitions)
    {
        if (!transition.from.empty() && transition.from != state_)
            continue;
        const auto trigger = triggers_.find(transition.trigger);
        if (trigger == triggers_.end())
            continue;
        if (const AnimatorController::State* to = controller_->Find(transition.to))
        {
            triggers_.erase(trigger);
            Enter(*to, 0.0f);
            return;
        }
    }
}

void Animator::Advance(float deltaTime)
{
    if (state_.empty())
        return;
    time_ += deltaTime * speed_;
    if (time_ < length_ || !controller_)
        return;
    if (loop_)
    {
        // Time keeps counting loops; the front end wraps it.
        return;
    }
    const AnimatorController::State* current = controller_->Find(state_);
    if (current != nullptr && !current->next.empty())
    {
        if (const AnimatorController::State* next = controller_->Find(current->next))
        {
            // The overrun carries into the next state, so no time is lost at the seam: a 0.3 s
            // state that reaches 0.4 starts its successor at 0.1.
            const float over = time_ - length_;
            Enter(*next, 0.0f);
            time_ = over;
        }
    }
    else
    {
        // Pinned to the length, so normalizedTime() stays at 1 however long the last frame is
        // held.
        time_ = length_;
    }
}

void Animator::Update()
{
    Advance(runtime().time().deltaTime());
    TakeTransitions();
}

} // namespace Engine
