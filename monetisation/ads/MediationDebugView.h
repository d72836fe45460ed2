/*
 * Lays out what the debug screen needs before it can run: services handed over through Construct
 * and widgets assigned on the scene. Start reads both, so the services have to arrive first. The
 * rows and click connections it makes are then kept by the view.
 */
#pragma once

#include "core/util/ads/IAdSdkData.h"
#include "core/util/debug/DebugSettings.h"
#include "core/views/AbstractQueuedView.h"
#include "monetisation/ads/AdMediator.h"
#include "monetisation/ads/MediationDebugItemView.h"
#include "platform/di/Deps.h"
#include "platform/di/Injectable.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <optional>
#include <vector>

namespace Engine
{
class Transform;
namespace UI
{
class Button;
}
} // namespace Engine

namespace Kestrix::Util::Ads::Mediation
{

// The developers' advert screen: a row per live ad unit, the forced-failure switches, adverts
// asked for with the Debug placement, and the SDK's own debugger.
class MediationDebugView final : public Views::AbstractQueuedView, public Di::Injectable<MediationDebugView>
{
public:
    // Holds references, so it can be copied but not assigned; Construct therefore emplaces it into
    // the optional.
    struct Services
    {
        Views::AbstractView::Services view;
        AdMediator& mediator;
        MediationDebugItemView::Factory& rows;
        Zoravel::Debugging::DebugSettings& debugSettings;
        Di::SignalBus& signals;
        IAdSdkData& sdk;
    };
    using InjectConstruct =
        Di::Deps<Views::ISharedOverlayView&, Views::AudioClips&, Views::IViewDisplayManager&, AdMediator&,
                 MediationDebugItemView::Factory&, Zoravel::Debugging::DebugSettings&, Di::SignalBus&,
                 IAdSdkData&>;
    void Construct(Services services);

    // Set on the scene.
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::UI::Button> failLoadButton;
    Engine::Ref<Engine::UI::Button> failImpressionButton;
    Engine::Ref<Engine::UI::Button> showBannerButton;
    Engine::Ref<Engine::UI::Button> showInterButton;
    Engine::Ref<Engine::UI::Button> showRewardButton;
    Engine::Ref<Engine::UI::Button> sdkDebugButton;
    Engine::Ref<Engine::Transform> TypeContainer;

    const std::vector<Engine::Ref<MediationDebugItemView>>& Rows() const { return rows_; }

protected:
    void Start() override;

private:
    // Repaints both failure switches from the current flags. It reads services_ unchecked, so it
    // may run only after Construct.
    void Colour();

    // Empty until Construct has run, which Start tests before it wires anything.
    std::optional<Services> services_;
    // Filled once by Start in the order of the mediator's instances; an instance added later gets
    // no row.
    std::vector<Engine::Ref<MediationDebugItemView>> rows_;
    std::vector<Engine::ScopedConnection> clicks_;
};

} // namespace Kestrix::Util::Ads::Mediation
