#pragma once

#include "board/grid/ITileClickHandler.h"
#include "platform/di/Deps.h"

namespace Zoravel::Animation
{
class ButterflyBonus;
}

namespace Zoravel::Game
{

class ButterflyParticleFactory;
class IButterflyBonusData;

// The frenzy's share of an opened bundle: a tap on a container during the frenzy bursts the
// world's particles over it and adds a share of the income per second to the bonus.
class SpawnButterflyTapHandler final : public ITileClickHandler
{
public:
    using Inject = Di::Deps<Animation::ButterflyBonus&, IButterflyBonusData&, ButterflyParticleFactory&>;
    SpawnButterflyTapHandler(Animation::ButterflyBonus& bonus, IButterflyBonusData& bonusData,
                             ButterflyParticleFactory& particles)
        : bonus_(bonus), bonusData_(bonusData), particles_(particles)
    {
    }

    void HandleClick(AnimalTile& tile) override;

private:
    Animation::ButterflyBonus& bonus_;
    IButterflyBonusData& bonusData_;
    ButterflyParticleFactory& particles_;
};

} // namespace Zoravel::Game
