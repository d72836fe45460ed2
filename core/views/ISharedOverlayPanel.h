#pragma once

namespace Kestrix::Views
{

// A panel of the shared overlay (the cross-promotion panel, the ad-pass banner). Each panel
// decides by itself whether it really shows.
class ISharedOverlayPanel
{
public:
    virtual ~ISharedOverlayPanel() = default;

    virtual void Show() = 0;
    virtual void Hide() = 0;
};

} // namespace Kestrix::Views
