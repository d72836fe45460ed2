/*
 * Binds a debug row to one ad instance and keeps its widgets in step with it by polling. Construct
 * picks the instance and connects the buttons; Update then reads the instance on each frame, sets
 * the countdown's visibility and fill straight away, and rebuilds the texts and pip only when the
 * reading differs from the last one drawn. The instance is held as a bare pointer taken from the
 * mediator, so the row does not keep it alive.
 */
#include "monetisation/ads/MediationDebugItemView.h"

#include "monetisation/ads/AdMediator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Kestrix::Util::Ads::Mediation
{

void MediationDebugItemView::Construct(AdMediator& mediator, AdType type, AdValueTier tier)
{
    // The first match wins. Destroyed instances are passed over so that a dead one earlier in the
    // list cannot hide a live one of the same type and tier.
    for (const auto& instance : mediator.GetInstances())
        if (instance->Type() == type && instance->Value() == tier &&
            instance->AdPlacementState() != AdPlacementState::Destroyed)
        {
            adInstance_ = instance.get();
            break;
        }
    // Leaving before the buttons are connected matters: their callbacks use adInstance_ without a
    // null check.
    if (adInstance_ == nullptr)
    {
        Engine::Debug::LogError("Failed to construct instance");
        return;
    }
    if (resetButton)
        reset_ = resetButton->onClick().Add([this] { adInstance_->Reset(); });
    if (showButton)
        show_ = showButton->onClick().Add([this] { adInstance_->ShowAd(AdPlacementType::Debug); });
}

Engine::Color MediationDebugItemView::StateColor(AdPlacementState state)
{
    switch (state)
    {
    case AdPlacementState::Loaded:
        return Engine::Color::green();
    case AdPlacementState::Preloading:
        return {0.0f, 1.0f, 1.0f, 1.0f};
    case AdPlacementState::ScheduledReload:
        return Engine::Color::yellow();
    case AdPlacementState::PreloadFailed:
    case AdPlacementState::GeneralFailure:
        return Engine::Color::red();
    case AdPlacementState::Destroyed:
        return Engine::Color::grey();
    default:
        return Engine::Color::white();
    }
}

void MediationDebugItemView::Update()
{
    if (adInstance_ == nullptr)
        return;
    IAdPlacementInstance& unit = *adInstance_;
    const AdPlacementState state = unit.AdPlacementState();
    const bool retrying = state == AdPlacementState::ScheduledReload;
    if (retryTime && retryTime->activeSelf() != retrying)
        retryTime->SetActive(retrying);

    const bool loaded = unit.IsLoaded();
    const std::string& network = unit.GetMediationClass();
    const AdErrorState error = unit.ErrorState();
    const int ticks = unit.GetRetryTicksLeft();
    const bool counting = ticks > 0 && retrying;
    // 45 ticks left fill 45 / 90 = 0.5 of the image; outside a countdown it stands full.
    if (imgRetryTimer)
        imgRetryTimer->SetFillAmount(counting ? static_cast<float>(ticks) / RetryFillTicks : 1.0f);

    // shown_ forces the first draw, since a first reading may equal the members' initial values.
    // Ticks count as a change only during a countdown, when their number is on display.
    if (shown_ && state == lastState_ && loaded == lastLoaded_ && error == lastError_ &&
        (!counting || ticks == lastTicks_) && network == lastClass_)
        return;
    shown_ = true;
    lastState_ = state;
    lastLoaded_ = loaded;
    lastError_ = error;
    lastTicks_ = ticks;
    lastClass_ = network;

    if (txtType)
        txtType->SetText(Engine::EnumToString(unit.Type()));
    if (txtValue)
        txtValue->SetText(
            Engine::Format("{0} ({1})", Engine::EnumToString(unit.Value()), loaded ? "L" : "u"));
    if (txtState)
        txtState->SetText(Engine::EnumToString(state));
    if (txtMediationClass)
        txtMediationClass->SetText("MedClass: " + network);
    if (counting && txtRetryTime)
        txtRetryTime->SetText(std::to_string(ticks));
    if (txtErrorState)
        txtErrorState->SetText(error == AdErrorState::None ? std::string()
                                                           : " : " + Engine::EnumToString(error));
    if (statePip)
        statePip->SetColor(StateColor(state));
}

} // namespace Kestrix::Util::Ads::Mediation
