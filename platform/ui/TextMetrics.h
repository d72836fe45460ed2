#pragma once

#include "platform/engine/Vector2.h"

#include <string>
#include <string_view>

namespace Engine::UI::TextMetrics
{

// Without a font to measure, text is sized by rule: half the font size per character, and 1.15
// font sizes per line (times the line spacing), which is close to the game's sans font.
Vector2 Measure(std::string_view text, float fontSize, float lineSpacing, bool richText);

// The text without its rich-text tags (<b>, <i>, <color=...>, <size=...>), for measuring and for
// front ends that draw plain text.
std::string StripRichText(std::string_view text);

} // namespace Engine::UI::TextMetrics
