#pragma once

namespace Engine
{
class GameObject;
}

namespace Engine::UI
{

class RectTransform;

// The sizes layout groups use for a child, from the layout elements on its object (images,
// texts, nested groups, LayoutElement overrides): per axis (0 horizontal, 1 vertical) the
// highest-priority opinion, and at least the minimum for the preferred size.
namespace LayoutUtility
{
float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
// Active, enabled elements only; a disabled LayoutElement does not take the object out.
bool IgnoresLayout(const GameObject& object);
} // namespace LayoutUtility

} // namespace Engine::UI
