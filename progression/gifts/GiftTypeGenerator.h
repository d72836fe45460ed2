#pragma once

#include "platform/di/Deps.h"
#include "progression/gifts/IGiftTypeGenerator.h"

namespace Engine
{
class IRandomSource;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Zoravel::Data
{
class IAnimalSet;
}

namespace Zoravel::Gifts
{

class IGiftStrategySelector;

// A random level inside a window that ends at the highest level, pulled towards the window's
// low end the further the player has come through the world's animals; the BestBaskets upgrade,
// when switched on, always gives the gift rules' cap. Single precision throughout, as the
// shipped odds were tuned in it; keeps no state.
class GiftTypeGenerator final : public IGiftTypeGenerator
{
public:
    using Inject = Di::Deps<Kestrix::Util::IServerSettings&, Kestrix::SaveData::ISaveManager&,
                            Data::IAnimalSet&, IGiftStrategySelector&, Engine::IRandomSource&>;
    GiftTypeGenerator(Kestrix::Util::IServerSettings& serverSettings,
                      Kestrix::SaveData::ISaveManager& saveManager, Data::IAnimalSet& animals,
                      IGiftStrategySelector& strategies, Engine::IRandomSource& random);

    int Generate(Game::ContainerType type) override;
    int Generate(Game::ContainerType type, int lowestPossible) override;
    int Generate(Game::ContainerType type, int lowestPossible, int highestPossible) override;

    // To the nearest integer, halves to the even neighbour.
    static int RoundHalfToEven(float value);

private:
    int Generate(int range, int lowestPossible, int highestPossible);
    float CalculateWeighting(int maxUnlockLevel, int maxAnimal);

    Kestrix::Util::IServerSettings& serverSettings_;
    Kestrix::SaveData::ISaveManager& saveManager_;
    Data::IAnimalSet& animals_;
    IGiftStrategySelector& strategies_;
    Engine::IRandomSource& random_;
};

} // namespace Zoravel::Gifts
