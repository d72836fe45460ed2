#pragma once

#include "core/data/worlds/AnimalData.h"
#include "core/data/worlds/IAnimalSet.h"
#include "platform/json/Describe.h"

#include <vector>

namespace Zoravel::Data
{

// A world's animal set as authored: position i holds the animal of level i + 1.
class AnimalSet final : public IAnimalSet
{
public:
    std::vector<AnimalData> Animals;

    int Size() const override { return static_cast<int>(Animals.size()); }
    std::vector<AnimalData*> All() override;
    AnimalData& GetAnimal(int index) override;
};
KX_JSON_RECORD(AnimalSet, "Zoravel.Data.AnimalSet", Animals)

} // namespace Zoravel::Data
