#pragma once

#include "core/views/ISharedOverlayPanel.h"
#include "core/views/ISharedOverlayView.h"
#include "platform/di/Deps.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Kestrix::Views
{

// The overlay component placed in the scene above the display queue's top view. Its panels
// come from the monetisation features; an overlay without them shows and hides nothing.
class SharedOverlayView final : public Engine::Behaviour, public ISharedOverlayView
{
public:
    using Interfaces = Di::Implements<ISharedOverlayView>;

    // Parts of the scene.
    Engine::Ref<ISharedOverlayPanel> PromoPanel;
    Engine::Ref<ISharedOverlayPanel> BannerPanel;

    void ShowPromo() override;
    void HidePromo() override;
    void ShowBanner() override;
    void HideBanner() override;
    bool IsActive() const override;
    void SetActive(bool active) override;
};

} // namespace Kestrix::Views
