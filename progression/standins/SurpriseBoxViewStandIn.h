#pragma once

#include "platform/engine/Component.h"
#include "progression/gifts/ISurpriseBoxView.h"

namespace Zoravel::Views
{

// Stands in for one layout of the opened-gift dialog until the gift tap lands: an empty scene
// object, so that the world scene holds its three layouts; gifts open without a dialog meanwhile.
class SurpriseBoxViewStandIn final : public Engine::Component, public ISurpriseBoxView
{
};

} // namespace Zoravel::Views
