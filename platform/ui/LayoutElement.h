/*
 * Stores size wishes and an opt-out flag that layout groups read through ILayoutElement. The
 * setters just store their value and mark no group dirty; the parent group notices a change when
 * it next compares its signature.
 */
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/ui/ILayoutElement.h"

namespace Engine::UI
{

// Overrides the sizes a layout group reads for its object (negative: no override), or takes the
// object out of its parent's layout.
class LayoutElement final : public Behaviour, public ILayoutElement
{
public:
    float minWidth() const override { return minWidth_; }
    void SetMinWidth(float value) { minWidth_ = value; }
    float preferredWidth() const override { return preferredWidth_; }
    void SetPreferredWidth(float value) { preferredWidth_ = value; }
    float flexibleWidth() const override { return flexibleWidth_; }
    void SetFlexibleWidth(float value) { flexibleWidth_ = value; }
    float minHeight() const override { return minHeight_; }
    void SetMinHeight(float value) { minHeight_ = value; }
    float preferredHeight() const override { return preferredHeight_; }
    void SetPreferredHeight(float value) { preferredHeight_ = value; }
    float flexibleHeight() const override { return flexibleHeight_; }
    void SetFlexibleHeight(float value) { flexibleHeight_ = value; }
    int layoutPriority() const override { return priority_; }
    void SetLayoutPriority(int priority) { priority_ = priority; }
    bool layoutActive() const override { return isActiveAndEnabled(); }
    bool ignoreLayout() const override { return ignoreLayout_; }
    // An ignored child drops out of the parent's signature, which is how the parent notices the
    // switch.
    void SetIgnoreLayout(bool value) { ignoreLayout_ = value; }

private:
    // Negative means no opinion, whereas 0 would be a real size of zero.
    float minWidth_ = -1.0f;
    float preferredWidth_ = -1.0f;
    float flexibleWidth_ = -1.0f;
    float minHeight_ = -1.0f;
    float preferredHeight_ = -1.0f;
    float flexibleHeight_ = -1.0f;
    // Above the interface's default of 0, so a value set here wins over an Image or layout group
    // on the same object.
    int priority_ = 1;
    bool ignoreLayout_ = false;
};

} // namespace Engine::UI
