#pragma once

#include <vector>

namespace Zoravel::Data
{

struct AnimalData;

// The animals of the open world, one per level. It hands out the shared records, setting each
// one's Level to its position + 1 as it does.
class IAnimalSet
{
public:
    virtual ~IAnimalSet() = default;

    virtual int Size() const = 0;
    // Every animal in level order.
    virtual std::vector<AnimalData*> All() = 0;
    // The animal at a 0-based index; std::out_of_range outside the set.
    virtual AnimalData& GetAnimal(int index) = 0;
};

} // namespace Zoravel::Data
