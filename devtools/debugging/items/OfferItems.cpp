/*
 * Each Invoke passes the request straight to an injected collaborator; only the dynamic-pack item
 * edits state itself.
 */
#include "devtools/debugging/items/OfferItems.h"

#include "board/tutorial/boost/BoostTutorialManager.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "monetisation/packs/DynamicPackController.h"
#include "monetisation/packs/StarterPackController.h"
#include "platform/runtime/DateTime.h"

namespace Zoravel::Debugging
{

void ActivateBoostTutorial::Invoke()
{
    tutorial_.DebugStartTutorial();
}

void DebugActivateStarterPack::Invoke()
{
    offers_.BeginOffer(Game::PackType::Starter);
}

void DebugExpireDynamicPack::Invoke()
{
    // The two dates are fields of the settings while LastRefresh belongs to the controller, so
    // both places are reset before ForceSave.
    Kestrix::SaveData::IPlayerSettings& settings = saves_.Settings();
    settings.OfferStartDate = Engine::DateTime::MinValue();
    settings.OfferEndDate = Engine::DateTime::MinValue();
    offers_.LastRefresh = Engine::DateTime::MinValue();
    saves_.ForceSave();
}

} // namespace Zoravel::Debugging
