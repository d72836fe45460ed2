/*
 * Moves text between std::string and SDL's clipboard; a read copies SDL's buffer before freeing
 * it, null giving empty.
 */
#include "platform/window/SdlClipboard.h"

#include <SDL.h>

namespace Engine
{

void SdlClipboard::SetText(const std::string& text)
{
    SDL_SetClipboardText(text.c_str());
}

std::string SdlClipboard::GetText() const
{
    char* text = SDL_GetClipboardText();
    std::string copy = text != nullptr ? text : "";
    SDL_free(text);
    return copy;
}

} // namespace Engine
