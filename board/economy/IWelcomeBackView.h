#pragma once

#include "core/views/IAbstractQueuedView.h"
#include "platform/engine/Event.h"

#include <string>

namespace Zoravel::Views
{

// The welcome-back dialog as the offline earnings drive it: the amount, the advert and gem
// offers, and its two layouts.
class IWelcomeBackView : public Kestrix::Views::IAbstractQueuedView
{
public:
    // The advert offer; its buttons are disabled until EnableButtons.
    virtual Engine::Sink<> OnButtonPressed() = 0;
    // The gem offer.
    virtual Engine::Sink<> OnGemButtonPressed() = 0;
    virtual void SetCoinLabel(float coinAmount) = 0;
    virtual bool IsShowing() const = 0;
    virtual void EnableNormalLayout() = 0;
    virtual void EnableDoubleCurrencyLayout() = 0;
    virtual void EnableButtons() = 0;
    // Sprite id of the doubled-hearts icon.
    virtual std::string DoubleHeartsIcon() const = 0;
    virtual void Hide() = 0;
};

} // namespace Zoravel::Views
