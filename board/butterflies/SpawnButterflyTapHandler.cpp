/*
 * Answers a tap during a frenzy with a particle burst at the tile and a share for the bonus.
 * Hatched tiles, and taps outside a frenzy, do nothing.
 */
#include "board/butterflies/SpawnButterflyTapHandler.h"

#include "board/butterflies/ButterflyBonus.h"
#include "board/butterflies/ButterflyParticleFactory.h"
#include "board/butterflies/IButterflyBonusData.h"
#include "board/grid/AnimalTile.h"
#include "platform/engine/Transform.h"

namespace Zoravel::Game
{

void SpawnButterflyTapHandler::HandleClick(AnimalTile& tile)
{
    if (tile.IsHatched() || !bonusData_.IsBonusActive())
        return;
    particles_.Create().transform().SetPosition(tile.transform().position());
    bonus_.AddOpenBonus();
}

} // namespace Zoravel::Game
