#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/render/AnimatorController.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace Engine
{

// Plays the states of its controller in game time: Play jumps to a state, triggers take the
// transitions that wait for them, and parameters are kept for the front end.
class Animator final : public Behaviour
{
public:
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // Enters the controller's default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    // normalizedTime: where in the state to start, 0 to 1. An unknown state is a warning.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    // Held until a transition from the current state uses it.
    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    void SetBool(std::string_view name, bool value) { parameters_[std::string(name)] = value ? 1.0f : 0.0f; }
    bool GetBool(std::string_view name) const { return GetFloat(name) != 0.0f; }
    void SetFloat(std::string_view name, float value) { parameters_[std::string(name)] = value; }
    float GetFloat(std::string_view name) const;

    const std::string& currentStateName() const { return state_; }
    bool IsInState(std::string_view state) const { return state_ == state; }
    // Loops played in the current state: 0.5 is halfway through the first.
    float normalizedTime() const;

    // One step of play; the frame runs it.
    void Advance(float deltaTime);

protected:
    void Update() override;

private:
    void Enter(const AnimatorController::State& state, float normalizedTime);
    void TakeTransitions();

    std::shared_ptr<const AnimatorController> controller_;
    float speed_ = 1.0f;
    std::string state_;
    float length_ = 0.0f;
    bool loop_ = false;
    float time_ = 0.0f;
    std::set<std::string, std::less<>> triggers_;
    std::map<std::string, float, std::less<>> parameters_;
};

} // namespace Engine
