#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <string>
#include <vector>

namespace Zoravel::Views
{

class CounterElement;

// One position of the referral prize row: a value and one of three looks. A tap on its
// highlighted look (a prize reached and not collected) raises OnClick. A peer item mirrors its
// value and look, and a tap on the peer counts as a tap on this one; a chain of peers that comes
// back to an item stops there.
class ReferralViewCounterItem final : public Engine::Behaviour
{
public:
    enum class State
    {
        Inactive = 0,
        Active = 1,
        Highlighted = 2,
    };

    // Each optional.
    Engine::Ref<CounterElement> active;
    Engine::Ref<CounterElement> inactive;
    Engine::Ref<CounterElement> highlighted;
    Engine::Ref<ReferralViewCounterItem> peerCounterItem;

    const std::string& Value() const { return value_; }
    void SetValue(const std::string& value);
    State GetState() const { return state_; }
    void SetState(State state);
    Engine::Sink<> OnClick() { return onClick_; }

protected:
    void Start() override;

private:
    void SetValue(const std::string& value, std::vector<const ReferralViewCounterItem*>& passed);
    void SetState(State state, std::vector<const ReferralViewCounterItem*>& passed);
    void RaiseClick();

    State state_ = State::Inactive;
    std::string value_;
    Engine::Event<> onClick_;
    bool raising_ = false;
    Engine::ScopedConnection press_;
    Engine::ScopedConnection peerClick_;
};

} // namespace Zoravel::Views
