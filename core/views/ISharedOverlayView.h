#pragma once

namespace Kestrix::Views
{

// The layer above the top view of the display queue, with the cross-promotion panel and the
// ad-pass banner. It is active exactly while a queued view is displayed, so IsActive tells
// whether a view is on screen.
class ISharedOverlayView
{
public:
    virtual ~ISharedOverlayView() = default;

    virtual void ShowPromo() = 0;
    virtual void HidePromo() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsActive() const = 0;
    virtual void SetActive(bool active) = 0;
};

} // namespace Kestrix::Views
