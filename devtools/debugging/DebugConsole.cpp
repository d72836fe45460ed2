/*
 * Appends to or empties the on-screen text, and does nothing while no text component is set.
 */
#include "devtools/debugging/DebugConsole.h"

#include "platform/ui/Text.h"

#include <string>

namespace Kestrix::Debugging
{

void DebugConsole::Print(std::string_view text)
{
    if (Engine::UI::Text* shown = consoleText.Get())
    {
        // The break comes first, so printing to an empty console starts with a blank line.
        std::string next = shown->text();
        next += '\n';
        next += text;
        shown->SetText(std::move(next));
    }
}

void DebugConsole::Clear()
{
    if (Engine::UI::Text* shown = consoleText.Get())
        shown->SetText({});
}

} // namespace Kestrix::Debugging
