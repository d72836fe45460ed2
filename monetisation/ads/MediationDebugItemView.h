#pragma once

#include "core/util/ads/AdType.h"
#include "core/util/ads/AdValueTier.h"
#include "core/util/ads/IAdPlacementInstance.h"
#include "platform/di/Deps.h"
#include "platform/di/Factory.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <string>

namespace Engine
{
class GameObject;
namespace UI
{
class Button;
class Image;
class Text;
} // namespace UI
} // namespace Engine

namespace Kestrix::Util::Ads::Mediation
{

class AdMediator;

// One ad unit's row on the mediation debug screen: its state, tier, filling network, error and
// reload countdown, with buttons that reset it or show it straight past the mediator.
class MediationDebugItemView final : public Engine::Behaviour
{
public:
    static constexpr const char* TemplatePath = "Prefabs/pnlMediationDebugItemView";
    // The countdown's fill is the ticks left out of this many.
    static constexpr float RetryFillTicks = 90.0f;

    struct Factory final : Di::Factory<MediationDebugItemView, AdType, AdValueTier>
    {
    };

    // Parts of the template.
    Engine::Ref<Engine::UI::Text> txtType;
    Engine::Ref<Engine::UI::Text> txtValue;
    Engine::Ref<Engine::UI::Text> txtMediationClass;
    Engine::Ref<Engine::UI::Text> txtState;
    Engine::Ref<Engine::UI::Text> txtErrorState;
    Engine::Ref<Engine::UI::Button> resetButton;
    Engine::Ref<Engine::UI::Button> showButton;
    Engine::Ref<Engine::UI::Image> statePip;
    Engine::Ref<Engine::UI::Image> imgRetryTimer;
    Engine::Ref<Engine::UI::Text> txtRetryTime;
    Engine::Ref<Engine::GameObject> retryTime;

    using InjectConstruct = Di::Deps<AdMediator&>;
    // Binds the row to the first live unit of the type and tier; without one it stays inert.
    void Construct(AdMediator& mediator, AdType type, AdValueTier tier);

    // The colour of a state's pip.
    static Engine::Color StateColor(AdPlacementState state);

    IAdPlacementInstance* Instance() const { return adInstance_; }

protected:
    void Update() override;

private:
    IAdPlacementInstance* adInstance_ = nullptr;
    Engine::ScopedConnection reset_;
    Engine::ScopedConnection show_;
    // What the texts show now, so that a frame without change builds no text.
    bool shown_ = false;
    AdPlacementState lastState_ = AdPlacementState::None;
    AdErrorState lastError_ = AdErrorState::None;
    bool lastLoaded_ = false;
    int lastTicks_ = 0;
    std::string lastClass_;
};

} // namespace Kestrix::Util::Ads::Mediation
