/*
 * Toggles the handle's active state from pointer events, starting hidden; each change goes through
 * ShowHandle, which tolerates an unset handle.
 */
#include "services/feed/FeedScrollBarView.h"

#include "platform/engine/GameObject.h"

namespace Zoravel::Views
{

void FeedScrollBarView::Start()
{
    ShowHandle(false);
}

void FeedScrollBarView::OnPointerDown(Engine::PointerEventData&)
{
    ShowHandle(true);
}

void FeedScrollBarView::OnPointerUp(Engine::PointerEventData&)
{
    ShowHandle(false);
}

void FeedScrollBarView::ShowHandle(bool shown)
{
    if (handle)
        handle->SetActive(shown);
}

} // namespace Zoravel::Views
