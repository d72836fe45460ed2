#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <string_view>

namespace Engine::UI
{
class Text;
}

namespace Kestrix::Debugging
{

// The developer menu's on-screen console, where items print what they find. Its text grows
// until cleared.
class DebugConsole final : public Engine::Behaviour
{
public:
    // Part of the scene.
    Engine::Ref<Engine::UI::Text> consoleText;

    // A line break, then the text.
    void Print(std::string_view text);
    void Clear();
};

} // namespace Kestrix::Debugging
