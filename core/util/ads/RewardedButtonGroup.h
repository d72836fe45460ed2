#pragma once

#include "core/analytics/IAnalyticsProvider.h"
#include "core/util/ads/RewardedButtonLayout.h"
#include "core/util/ads/RewardedButtonLayoutSettings.h"
#include "platform/di/Deps.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <optional>

namespace Engine::UI
{
class RectTransform;
}

namespace Kestrix::Util::Ads
{

// One offer's advert and gem buttons, laid out as remote configuration says for its type: the
// built-in layout is recorded at start and comes back for Default.
class RewardedButtonGroup final : public Engine::Behaviour, public Di::Injectable<RewardedButtonGroup>
{
public:
    struct Services
    {
        RewardedButtonLayoutSettings& layoutSettings;
        Analytics::IAnalyticsProvider& analytics;
    };
    using InjectConstruct = Di::Deps<RewardedButtonLayoutSettings&, Analytics::IAnalyticsProvider&>;
    void Construct(Services services) { services_.emplace(services); }

    // Set on the scene.
    Zoravel::UI::RewardedButtonType type = Zoravel::UI::RewardedButtonType::DoubleOffline;
    Engine::Ref<Engine::UI::RectTransform> VideoButton;
    Engine::Ref<Engine::UI::RectTransform> GemButton;

    bool DefaultVideoVisibility = true;
    bool DefaultGemVisibility = true;
    int DefaultVideoIndex = 0;
    int DefaultGemIndex = 1;

    void Layout();

protected:
    void Start() override;

private:
    std::optional<Services> services_;
    bool defaultsSet_ = false;
    Engine::ScopedConnection layoutChanged_;
};

} // namespace Kestrix::Util::Ads
