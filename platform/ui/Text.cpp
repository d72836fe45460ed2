/*
 * Measures the label through TextMetrics and describes it for drawing. With rich text on, both
 * paths drop the tags, so the size matches the characters drawn.
 */
#include "platform/ui/Text.h"

#include "platform/ui/TextMetrics.h"

namespace Engine::UI
{

float Text::preferredWidth() const
{
    return TextMetrics::Measure(text_, static_cast<float>(fontSize_), lineSpacing_, richText_).x;
}

float Text::preferredHeight() const
{
    return TextMetrics::Measure(text_, static_cast<float>(fontSize_), lineSpacing_, richText_).y;
}

void Text::Describe(DrawItem& item) const
{
    item.kind = DrawKind::Text;
    item.text = richText_ ? TextMetrics::StripRichText(text_) : text_;
    item.fontSize = static_cast<float>(fontSize_);
    item.alignment = alignment_;
}

} // namespace Engine::UI
