/*
 * One walk over the subtree serves both passes; a force flag decides whether clean groups are
 * rebuilt too. On each visited object the fitters run first and the groups second, so a size
 * changed by Fit is in place when Rebuild runs. MarkLayoutForRebuild does no layout itself: it
 * marks groups dirty, and the next RebuildDirty or forced pass picks them up.
 */
#include "platform/ui/LayoutRebuilder.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/ComponentVisit.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI::LayoutRebuilder
{
namespace
{

void Run(RectTransform& root, bool force)
{
    // Every frame over every object of a canvas: no lists built.
    root.gameObject().VisitHierarchy(false,
                                     [force](GameObject& object)
                                     {
                                         ForEachComponent<ContentSizeFitter>(object,
                                                                             [](ContentSizeFitter& fitter)
                                                                             {
                                                                                 // Fitters run in both kinds of pass; the dirty test
                                                                                 // below applies to groups alone.
                                                                                 if (fitter.enabled())
                                                                                     fitter.Fit();
                                                                             });
                                         ForEachComponent<LayoutGroup>(
                                             object,
                                             [force](LayoutGroup& group)
                                             {
                                                 // A disabled group is skipped even when forced.
                                                 if (group.enabled() && (force || group.NeedsRebuild()))
                                                     group.Rebuild();
                                             });
                                         return true;
                                     });
}

} // namespace

void ForceRebuildLayoutImmediate(RectTransform& root)
{
    Run(root, true);
}

void RebuildDirty(RectTransform& root)
{
    Run(root, false);
}

void MarkLayoutForRebuild(RectTransform& rect)
{
    // Marks the groups on this one object, not those on its parents or children; with none there,
    // nothing happens.
    for (LayoutGroup* group : rect.gameObject().GetComponents<LayoutGroup>())
        group->MarkDirty();
}

} // namespace Engine::UI::LayoutRebuilder
