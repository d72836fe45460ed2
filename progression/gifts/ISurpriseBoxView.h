#pragma once

#include "core/views/IAbstractQueuedView.h"
#include "platform/engine/Event.h"

namespace Zoravel::Game
{
class AnimalTile;
}

namespace Zoravel::Views
{

// The opened-gift dialog, which offers to raise the animal found in a gift. The world scene
// holds three layouts of it, bound under the ids "Old", "New" and "New2"; the remote settings
// choose one at each gift. Its button events pass the tile it shows.
class ISurpriseBoxView : public Kestrix::Views::IAbstractQueuedView
{
public:
    // The advert upgrade; the dialog has disabled its upgrade buttons first.
    virtual Engine::Sink<Game::AnimalTile&> OnUpgradeButtonPressed() = 0;
    virtual Engine::Sink<Game::AnimalTile&> OnGemUpgradeButtonPressed() = 0;
    // The OK or close button, after the dialog hid itself.
    virtual Engine::Sink<Game::AnimalTile&> OnCloseButtonPressed() = 0;
    // Shows the animal and the preview of numUpgrades levels more.
    virtual void UpdateView(Game::AnimalTile& animalTile, int numUpgrades) = 0;
    virtual void SetUpgradeButtonEnabled(bool buttonEnabled) = 0;
    // The animal is at its cap: no more upgrade offer.
    virtual void HideUpgrade() = 0;
};

} // namespace Zoravel::Views
