#pragma once

#include "core/settings/IServerSettings.h"
#include "core/util/ads/AdPlacementType.h"
#include "core/util/ads/IInterstitialController.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/AbstractQueuedView.h"
#include "platform/di/Deps.h"
#include "platform/di/Injectable.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <optional>

namespace Engine::UI
{
class Button;
class Text;
} // namespace Engine::UI

namespace Kestrix::Util::Ads
{

// The hold-ads deal: a rewarded advert now for a few gems, or the interstitial after all.
class HoldAdsView final : public Views::AbstractQueuedView, public Di::Injectable<HoldAdsView>
{
public:
    struct Services
    {
        Views::AbstractView::Services view;
        IServerSettings& serverSettings;
        Localization::ILocalizedTextProvider& textProvider;
        Di::SignalBus& signals;
        IInterstitialController& interstitials;
    };
    using InjectConstruct =
        Di::Deps<Views::ISharedOverlayView&, Views::AudioClips&, Views::IViewDisplayManager&,
                 IServerSettings&, Localization::ILocalizedTextProvider&, Di::SignalBus&,
                 IInterstitialController&>;
    void Construct(Services services);

    // Set on the scene.
    Engine::Ref<Engine::UI::Text> gemsLabel;
    Engine::Ref<Engine::UI::Button> watchAdButton;
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::UI::Text> watchAdBody;

    // onClose runs after the interstitial that closing asks for (or at once without one).
    void QueueForDisplay(AdPlacementType placement, std::function<void()> onClose);
    using AbstractQueuedView::QueueForDisplay;
    // The close button: hide, then the break's interstitial.
    void CloseOffer();

protected:
    void Start() override;

private:
    std::optional<Services> services_;
    AdPlacementType interstitialPlacementToShowOnClose_ = AdPlacementType::None;
    std::function<void()> actionToExecuteOnInterstitialCompletion_;
    Engine::ScopedConnection watch_;
    Engine::ScopedConnection close_;
};

} // namespace Kestrix::Util::Ads
