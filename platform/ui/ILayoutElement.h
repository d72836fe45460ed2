#pragma once

namespace Engine::UI
{

// What a component tells layout groups about its object's size. A negative value means "no
// opinion"; among the elements of one object the highest priority with an opinion wins.
class ILayoutElement
{
public:
    virtual float minWidth() const { return -1.0f; }
    virtual float preferredWidth() const { return -1.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return -1.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    virtual int layoutPriority() const { return 0; }
    // Layout groups take no part as children when this is set (see LayoutElement).
    virtual bool ignoreLayout() const { return false; }
    // Only active and enabled elements are asked.
    virtual bool layoutActive() const = 0;

protected:
    ~ILayoutElement() = default;
};

} // namespace Engine::UI
