/*
 * Forwards the display queue's show and hide requests to two optional panels and keeps the
 * overlay's state in its game object, so IsActive is false under an inactive parent even after
 * SetActive(true).
 */
#include "core/views/SharedOverlayView.h"

#include "platform/engine/GameObject.h"

namespace Kestrix::Views
{

void SharedOverlayView::ShowPromo()
{
    if (PromoPanel)
        PromoPanel->Show();
}

void SharedOverlayView::HidePromo()
{
    if (PromoPanel)
        PromoPanel->Hide();
}

void SharedOverlayView::ShowBanner()
{
    if (BannerPanel)
        BannerPanel->Show();
}

void SharedOverlayView::HideBanner()
{
    if (BannerPanel)
        BannerPanel->Hide();
}

bool SharedOverlayView::IsActive() const
{
    return gameObject().activeInHierarchy();
}

void SharedOverlayView::SetActive(bool active)
{
    gameObject().SetActive(active);
}

} // namespace Kestrix::Views
