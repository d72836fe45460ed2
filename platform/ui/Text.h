/*
 * Holds a label's settings and answers layout and drawing queries from them. The setters only
 * store; sizes are measured anew from the current text on each request, so there is no cached size
 * to refresh.
 */
#pragma once

#include "platform/render/TextAnchor.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ILayoutElement.h"

#include <string>

namespace Engine::UI
{

// A label: its text (rich-text tags allowed), font size, alignment and colour.
class Text final : public Graphic, public ILayoutElement
{
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool value) { richText_ = value; }

    // An inactive or disabled label reports itself as not taking part in layout.
    bool layoutActive() const override { return isActiveAndEnabled(); }
    float preferredWidth() const override;
    float preferredHeight() const override;
    void Describe(DrawItem& item) const override;

private:
    std::string text_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1.0f;
    // When false, tags are kept as ordinary characters and add to the measured width.
    bool richText_ = true;
};

} // namespace Engine::UI
