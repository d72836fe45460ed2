#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <string>

namespace Engine::UI
{
class Text;
}

namespace Zoravel::Views
{

// One look of a prize counter (reached, collected or open), with the value it shows.
class CounterElement final : public Engine::Behaviour
{
public:
    // Optional.
    Engine::Ref<Engine::UI::Text> text;

    const std::string& Value() const { return value_; }
    void SetValue(std::string value);

private:
    std::string value_;
};

} // namespace Zoravel::Views
