#include "platform/ui/LayoutRebuilder.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI::LayoutRebuilder
{
namespace
{

void Run(RectTransform& root, bool force)
{
    root.gameObject().VisitHierarchy(false,
                                     [force](GameObject& object)
                                     {
                                         for (ContentSizeFitter* fitter :
                                              object.GetComponents<ContentSizeFitter>())
                                             if (fitter->enabled())
                                                 fitter->Fit();
                                         for (LayoutGroup* group : object.GetComponents<LayoutGroup>())
                                             if (group->enabled() && (force || group->NeedsRebuild()))
                                                 group->Rebuild();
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
    for (LayoutGroup* group : rect.gameObject().GetComponents<LayoutGroup>())
        group->MarkDirty();
}

} // namespace Engine::UI::LayoutRebuilder
