/*
 * Switches the journal's accessory toggle off in event worlds and on elsewhere, from the current
 * world in the settings.
 */
#include "progression/accessories/AccessoryTabInitializer.h"

#include "core/data/worlds/WorldSet.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "progression/journal/TabbedJournalView.h"

namespace Zoravel::Accessories
{

void AccessoryTabInitializer::Initialize()
{
    // Null for a world the set lacks, which then keeps its toggle.
    const Data::WorldData* world = worlds_.GetData(saveManager_.Settings().CurrentWorld());
    journal_.SetAccessoryToggleEnabled(world == nullptr || !world->IsEvent);
}

} // namespace Zoravel::Accessories
