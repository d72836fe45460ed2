/*
 * Drives the debug screen: Start connects the buttons, makes a row for each instance the mediator
 * holds and paints the failure switches. Later presses hide the view, flip a flag in the shared
 * DebugSettings and repaint, fire a signal or call the SDK. The callbacks dereference services_
 * unchecked, so Start connects nothing unless Construct has run before it.
 */
#include "monetisation/ads/MediationDebugView.h"

#include "core/util/ads/AdSignals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Kestrix::Util::Ads::Mediation
{

void MediationDebugView::Construct(Services services)
{
    AbstractView::Construct(services.view);
    services_.emplace(services);
}

void MediationDebugView::Start()
{
    if (!services_)
        return;
    Services& s = *services_;
    auto wire = [this](Engine::Ref<Engine::UI::Button>& button, std::function<void()> action)
    {
        // A button left unset on the scene is skipped; for the others clicks_ holds the
        // connection.
        if (button)
            clicks_.push_back(button->onClick().Add(std::move(action)));
    };
    wire(closeButton, [this] { Hide(); });
    wire(failLoadButton,
         [this]
         {
             auto& flags = services_->debugSettings;
             flags.AlwaysFailAdLoading = !flags.AlwaysFailAdLoading;
             Colour();
         });
    wire(failImpressionButton,
         [this]
         {
             auto& flags = services_->debugSettings;
             flags.AlwaysFailAdImpressions = !flags.AlwaysFailAdImpressions;
             Colour();
         });
    wire(showBannerButton,
         [this]
         {
             // The hide goes first, so a banner already up is asked to leave before the Debug one
             // is requested.
             services_->signals.Fire(AdSignals::HideBanner{});
             services_->signals.Fire(AdSignals::ShowBanner{AdPlacementType::Debug});
         });
    // Straight to the mediator: the pacing rules do not apply here.
    wire(showInterButton,
         [this] { services_->signals.Fire(AdSignals::ShowInterstitialVideo{AdPlacementType::Debug}); });
    wire(showRewardButton,
         [this] { services_->signals.Fire(AdSignals::TryShowRewardedVideo{AdPlacementType::Debug}); });
    wire(sdkDebugButton, [this] { services_->sdk.ShowMediationDebug(); });

    for (const auto& instance : s.mediator.GetInstances())
    {
        // The row gets only the type and tier here and searches the mediator for its instance
        // itself.
        MediationDebugItemView& row = s.rows.Create(instance->Type(), instance->Value());
        if (TypeContainer)
            row.transform().SetParent(&*TypeContainer, false);
        // Set after parenting, so the row ends at local scale one whatever it had before.
        row.transform().SetLocalScale(Engine::Vector3::one());
        rows_.emplace_back(row);
    }
    Colour();
}

void MediationDebugView::Colour()
{
    const auto& flags = services_->debugSettings;
    auto paint = [](Engine::Ref<Engine::UI::Button>& button, bool on)
    {
        if (!button)
            return;
        // Red marks a forced failure switched on, green one switched off; a button without an
        // Image keeps its look.
        if (auto* image = button->gameObject().GetComponent<Engine::UI::Image>())
            image->SetColor(on ? Engine::Color::red() : Engine::Color::green());
    };
    paint(failLoadButton, flags.AlwaysFailAdLoading);
    paint(failImpressionButton, flags.AlwaysFailAdImpressions);
}

} // namespace Kestrix::Util::Ads::Mediation
