#pragma once

namespace Zoravel::Data
{
struct AnimalData;
}

namespace Zoravel::Game
{

// Queues the full-screen celebration of a newly unlocked animal (a Critter celebration titled
// "NEW_CRITTER_TITLE" with the animal's name, picture and the world's colour).
class INewAnimalCelebration
{
public:
    virtual ~INewAnimalCelebration() = default;
    virtual void Show(const Data::AnimalData& animal) = 0;
};

} // namespace Zoravel::Game
