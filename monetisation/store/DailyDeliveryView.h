#pragma once

#include "core/views/AbstractQueuedView.h"
#include "monetisation/store/IDailyDeliveryView.h"
#include "core/util/formatting/NumberFormatter.h"
#include "platform/di/Deps.h"
#include "platform/di/SignalBus.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <optional>

namespace Engine::UI
{
class Button;
class Text;
} // namespace Engine::UI

namespace Zoravel::UI
{

// The daily delivery's panel: the gems and days left, and a collect button that is live only
// while there is something to collect, else it counts down to tomorrow.
class DailyDeliveryView final : public Kestrix::Views::AbstractQueuedView,
                                public IDailyDeliveryView,
                                public Di::Injectable<DailyDeliveryView>
{
public:
    struct Services
    {
        Kestrix::Views::AbstractView::Services view;
        Di::SignalBus& signals;
        Kestrix::Util::NumberFormatter& formatter;
    };
    using InjectConstruct = Di::Deps<Kestrix::Views::ISharedOverlayView&, Kestrix::Views::AudioClips&,
                                     Kestrix::Views::IViewDisplayManager&, Di::SignalBus&,
                                     Kestrix::Util::NumberFormatter&>;
    void Construct(Services services);

    // Set on the scene.
    Engine::Ref<Engine::UI::Text> GemsRemaining;
    Engine::Ref<Engine::UI::Text> DaysRemaining;
    Engine::Ref<Engine::UI::Text> GemsToCollect;
    Engine::Ref<Engine::UI::Button> CollectButton;
    Engine::Ref<Engine::UI::Text> ButtonText;
    Engine::Ref<Engine::UI::Button> CloseButton;

    void UpdateView(int totalGemsRemaining, int daysRemaining, int gemsToCollect,
                    const Engine::TimeSpan& timeUntilNextCollection, int dailyGemAmount) override;
    void Show() override { QueueForDisplay(); }
    void Close() override;

protected:
    void Start() override;

private:
    std::optional<Services> services_;
    Engine::ScopedConnection collect_;
    Engine::ScopedConnection close_;
};

} // namespace Zoravel::UI
