/*
 * Reduces the layout opinions on one object to a single number. Each size getter picks the width
 * or height reader by axis, with any axis other than 0 read as vertical, and Resolve does the
 * choosing. IgnoresLayout applies the same Counts filter, so an inactive element has no say in
 * either result.
 */
#include "platform/ui/LayoutUtility.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/ComponentVisit.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Engine::UI::LayoutUtility
{
namespace
{

bool Counts(const ILayoutElement& element)
{
    return element.layoutActive();
}

// Keeps the value with the highest layoutPriority, and the larger one on a tie. A negative value
// means no opinion, whatever its priority: 50 at priority 0, 30 and 40 at priority 1 and -1 at
// priority 2 resolve to 40.
template <class Read>
float Resolve(const RectTransform& rect, float fallback, Read read)
{
    float value = fallback;
    int priority = -1;
    ForEachComponent<ILayoutElement>(rect.gameObject(),
        [&](const ILayoutElement& element)
        {
            if (!Counts(element))
                return;
            const float candidate = read(element);
            if (candidate < 0.0f)
                return;
            const int elementPriority = element.layoutPriority();
            if (elementPriority > priority)
            {
                value = candidate;
                priority = elementPriority;
            }
            else if (elementPriority == priority && candidate > value)
            {
                value = candidate;
            }
        });
    return value;
}

} // namespace

float GetMinSize(const RectTransform& rect, int axis)
{
    return axis == 0 ? Resolve(rect, 0.0f, [](const ILayoutElement& e) { return e.minWidth(); })
                     : Resolve(rect, 0.0f, [](const ILayoutElement& e) { return e.minHeight(); });
}

float GetPreferredSize(const RectTransform& rect, int axis)
{
    const float preferred =
        axis == 0 ? Resolve(rect, 0.0f, [](const ILayoutElement& e) { return e.preferredWidth(); })
                  : Resolve(rect, 0.0f, [](const ILayoutElement& e) { return e.preferredHeight(); });
    // The two sizes are resolved separately and may come from different elements, so a preferred
    // 20 with a minimum of 35 gives 35.
    return std::max(preferred, GetMinSize(rect, axis));
}

float GetFlexibleSize(const RectTransform& rect, int axis)
{
    return axis == 0 ? Resolve(rect, 0.0f, [](const ILayoutElement& e) { return e.flexibleWidth(); })
                     : Resolve(rect, 0.0f, [](const ILayoutElement& e) { return e.flexibleHeight(); });
}

bool IgnoresLayout(const GameObject& object)
{
    bool ignores = false;
    ForEachComponent<ILayoutElement>(object, [&ignores](const ILayoutElement& element)
                                            { ignores = ignores || (Counts(element) && element.ignoreLayout()); });
    return ignores;
}

} // namespace Engine::UI::LayoutUtility
