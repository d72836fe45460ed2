/*
 * Turns an animal's data into a queued Critter celebration on a pooled overlay.
 */
#include "board/celebrations/NewAnimalCelebration.h"

#include "core/data/worlds/AnimalData.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/IconSprite.h"

namespace Zoravel::Game
{

void NewAnimalCelebration::Show(const Data::AnimalData& animal)
{
    FancyUnlockView& view = pool_.Spawn();
    view.SetDestroyOnClose(true);
    view.SetupUnlock(FancyUnlockType::Critter, texts_.GetLocalString("NEW_CRITTER_TITLE"), animal.AnimalName,
                     Kestrix::Views::IconSprite(animal.Sprite), view.ActiveWorldColor());
    // Queued last, because the overlay can appear at once and must already be filled in.
    view.QueueForDisplay();
}

} // namespace Zoravel::Game
