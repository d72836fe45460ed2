#pragma once

#include "board/grid/StarParticles.h"
#include "platform/di/Deps.h"

namespace Zoravel::Game
{

class AnimalTile;
class IExperienceTracker;

// The experience the board gives, with the burst of stars that shows it.
class AnimalXpAwards
{
public:
    using Inject = Di::Deps<IExperienceTracker&, StarParticles::Factory&>;

    AnimalXpAwards(IExperienceTracker& experience, StarParticles::Factory& stars)
        : experience_(experience), stars_(stars)
    {
    }

    // The dragged animal's level + 1 points, the stars starting at the slot's animal.
    void AwardMergeXp(const AnimalTile& draggedTile, const AnimalTile& tileInSlot);
    // t(t + 1) / 2 points for a bundle of level t; none for level 0.
    void AwardBundleOpenedXp(const AnimalTile& openedAnimalTile);

private:
    void Award(int points, const AnimalTile& at);

    IExperienceTracker& experience_;
    StarParticles::Factory& stars_;
};

} // namespace Zoravel::Game
