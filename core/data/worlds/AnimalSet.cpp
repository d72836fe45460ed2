/*
 * Hands out pointers and references into the set's own vector, so they stop being valid once
 * Animals reallocates or the set is destroyed.
 */
#include "core/data/worlds/AnimalSet.h"

#include <stdexcept>
#include <string>

namespace Zoravel::Data
{

std::vector<AnimalData*> AnimalSet::All()
{
    std::vector<AnimalData*> all;
    all.reserve(Animals.size());
    for (std::size_t i = 0; i < Animals.size(); ++i)
    {
        // Overwrites whatever Level was authored: the animal at position 0 gets 1, the one at
        // position 4 gets 5.
        Animals[i].Level = static_cast<int>(i) + 1;
        all.push_back(&Animals[i]);
    }
    return all;
}

AnimalData& AnimalSet::GetAnimal(int index)
{
    if (index < 0 || index >= Size())
        throw std::out_of_range("No animal at index " + std::to_string(index) + " of a set of " +
                                std::to_string(Size()));
    AnimalData& animal = Animals[static_cast<std::size_t>(index)];
    animal.Level = index + 1;
    return animal;
}

} // namespace Zoravel::Data
