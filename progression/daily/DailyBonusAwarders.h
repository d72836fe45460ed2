/*
 * Turns a daily prize record into something the player gets, with one awarder per kind of prize.
 * An awarder gives the amount, picture and caption for the card, and GrantAward then passes the
 * prize to the wallet, the save, the inventory or the board. It puts itself on the matching prizes
 * of the settings and the calendar when it is built, so those have to be filled by then, and takes
 * itself off when it is destroyed. The services it uses are held by reference and must outlive it.
 * Only the animal awarder declares state that belongs to single prizes.
 */
#pragma once

#include "progression/daily/DailyBonusAwarder.h"
#include "platform/di/Deps.h"

#include <map>

namespace Di
{
class SignalBus;
}

namespace Engine
{
class IRandomSource;
}

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::Util
{
class SpriteManager;
}

namespace Zoravel::Accessories
{
class AccessoryInventory;
}

namespace Zoravel::Data
{
class IAnimalSet;
}

namespace Zoravel::Game
{
class IButterflyBonus;
class ICurrencyGranter;
class ICurrencyTracker;
class IExperienceTracker;
class ISnapGrid;
class TileSpawner;
} // namespace Zoravel::Game

namespace Zoravel::Gifts
{
class IGiftStrategySelector;
class IGiftTypeGenerator;
} // namespace Zoravel::Gifts

namespace Kestrix::Util::DailyBonus
{

// What every awarder is made with, first in its list.
#define KX_AWARDER_PRIZES const Data::DailyBonusSettings&, SaveData::ISaveManager&, const Zoravel::Data::GameData&

// Gems: 2, 5 or 10 by size, none for a rare prize.
class DailyBonusGems final : public DailyBonusAwarder
{
public:
    using Inject = Di::Deps<KX_AWARDER_PRIZES, Zoravel::Game::ICurrencyTracker&>;
    // The parameters follow Inject one for one, with the three shared ones first, as in the
    // awarders below; change both lists together.
    DailyBonusGems(const Data::DailyBonusSettings& settings, SaveData::ISaveManager& saves,
                   const Zoravel::Data::GameData& gameData, Zoravel::Game::ICurrencyTracker& wallet);

    // A rare prize gives 0, yet GrantAward still returns true and sends that 0 to the wallet as a
    // reward.
    double CalculateAward(const Data::DailyBonusData& data) override;
    bool AwardHasNumericalValue(const Data::DailyBonusData&) override { return true; }
    bool GrantAward(const Data::DailyBonusData& data) override;
    Engine::SpritePtr AwardSprite(const Data::DailyBonusData& data) override;
    std::string AwardDescription(const Data::DailyBonusData&) override { return "Gems"; }

private:
    Zoravel::Game::ICurrencyTracker& wallet_;
};

// Hearts: seconds of income by size, times the boosts' multiplier once more (the rate already
// holds it).
class DailyBonusHearts final : public DailyBonusAwarder
{
public:
    using Inject = Di::Deps<KX_AWARDER_PRIZES, Zoravel::Game::ICurrencyGranter&, Zoravel::Game::ICurrencyTracker&>;
    DailyBonusHearts(const Data::DailyBonusSettings& settings, SaveData::ISaveManager& saves,
                     const Zoravel::Data::GameData& gameData, Zoravel::Game::ICurrencyGranter& income,
                     Zoravel::Game::ICurrencyTracker& wallet);

    // At 10 a second with a multiplier of 2, the low size is 30 seconds: 10 x 30 x 2 = 600.
    // Medium, high and rare stand for 120, 300 and 600 seconds, so 2400, 6000 and 12000.
    double CalculateAward(const Data::DailyBonusData& data) override;
    bool AwardHasNumericalValue(const Data::DailyBonusData&) override { return true; }
    bool GrantAward(const Data::DailyBonusData& data) override;
    Engine::SpritePtr AwardSprite(const Data::DailyBonusData& data) override;
    std::string AwardDescription(const Data::DailyBonusData&) override { return "Hearts"; }

private:
    Zoravel::Game::ICurrencyGranter& income_;
    Zoravel::Game::ICurrencyTracker& wallet_;
};

// Experience: a share of what the current level needs, shown as stars.
class DailyBonusXP final : public DailyBonusAwarder
{
public:
    using Inject = Di::Deps<KX_AWARDER_PRIZES, Zoravel::Game::IExperienceTracker&>;
    DailyBonusXP(const Data::DailyBonusSettings& settings, SaveData::ISaveManager& saves,
                 const Zoravel::Data::GameData& gameData, Zoravel::Game::IExperienceTracker& experience);

    // The share is a tenth for low and medium, about a third for high and a half for rare. A level
    // that needs 108 gives 35.99996 for high and 54 for rare.
    double CalculateAward(const Data::DailyBonusData& data) override;
    bool AwardHasNumericalValue(const Data::DailyBonusData&) override { return true; }
    // Points are whole numbers, so the share is rounded to the nearest one: 35.99996 is added as
    // 36 and 7.4 as 7. Cutting off the fraction would lose a point in the first case.
    bool GrantAward(const Data::DailyBonusData& data) override;
    Engine::SpritePtr AwardSprite(const Data::DailyBonusData& data) override;
    std::string AwardDescription(const Data::DailyBonusData&) override { return "Stars"; }

private:
    Zoravel::Game::IExperienceTracker& experience_;
};

// One boost into the inventory, by size.
class DailyBonusBoost final : public DailyBonusAwarder
{
public:
    using Inject = Di::Deps<KX_AWARDER_PRIZES, Di::SignalBus&>;
    DailyBonusBoost(const Data::DailyBonusSettings& settings, SaveData::ISaveManager& saves,
                    const Zoravel::Data::GameData& gameData, Di::SignalBus& signals);

    // The boost of each size; a size beyond them names none.
    static const char* BoostName(Data::DailyBonusValueType value);

    // The 0 is no amount of anything; the false from AwardHasNumericalValue marks it as such.
    double CalculateAward(const Data::DailyBonusData&) override { return 0.0; }
    bool AwardHasNumericalValue(const Data::DailyBonusData&) override { return false; }
    // Adds one to the quantity stored under the boost's name, making the entry if there is none,
    // then requests a settings save and fires the inventory signal. A size without a name returns
    // false and leaves the inventory as it was.
    bool GrantAward(const Data::DailyBonusData& data) override;
    Engine::SpritePtr AwardSprite(const Data::DailyBonusData& data) override;
    std::string AwardDescription(const Data::DailyBonusData& data) override;

private:
    Di::SignalBus& signals_;
};

// One hat, without a celebration; a rare prize names none.
class DailyBonusHat final : public DailyBonusAwarder
{
public:
    using Inject = Di::Deps<KX_AWARDER_PRIZES, Zoravel::Accessories::AccessoryInventory&,
                            const Localization::ILocalizedTextProvider&>;
    DailyBonusHat(const Data::DailyBonusSettings& settings, SaveData::ISaveManager& saves,
                  const Zoravel::Data::GameData& gameData, Zoravel::Accessories::AccessoryInventory& inventory,
                  const Localization::ILocalizedTextProvider& texts);

    // The accessory id value of each size, or -1.
    static int AccessoryValue(Data::DailyBonusValueType value);

    double CalculateAward(const Data::DailyBonusData&) override { return 0.0; }
    bool AwardHasNumericalValue(const Data::DailyBonusData&) override { return false; }
    // AccessoryValue decides the outcome: 42, 45 and 47 for low, medium and high are unlocked,
    // while the -1 of a rare prize returns false and changes nothing.
    bool GrantAward(const Data::DailyBonusData& data) override;
    Engine::SpritePtr AwardSprite(const Data::DailyBonusData& data) override;
    std::string AwardDescription(const Data::DailyBonusData& data) override;

private:
    const Zoravel::Data::GameData& gameData_;
    Zoravel::Accessories::AccessoryInventory& inventory_;
    const Localization::ILocalizedTextProvider& texts_;
};

// The butterfly frenzy at once.
class DailyBonusButterfly final : public DailyBonusAwarder
{
public:
    using Inject = Di::Deps<KX_AWARDER_PRIZES, Zoravel::Game::IButterflyBonus&, SpriteManager&>;
    DailyBonusButterfly(const Data::DailyBonusSettings& settings, SaveData::ISaveManager& saves,
                        const Zoravel::Data::GameData& gameData, Zoravel::Game::IButterflyBonus& frenzy,
                        SpriteManager& sprites);

    double CalculateAward(const Data::DailyBonusData&) override { return 0.0; }
    bool AwardHasNumericalValue(const Data::DailyBonusData&) override { return false; }
    bool GrantAward(const Data::DailyBonusData& data) override;
    // Prefers the butterfly picture that the current sprite set holds for the player's world.
    // Without a set, or without an entry for that world, the prize's own picture is used.
    Engine::SpritePtr AwardSprite(const Data::DailyBonusData& data) override;
    std::string AwardDescription(const Data::DailyBonusData&) override { return "Butterfly Bonus!"; }

private:
    Zoravel::Game::IButterflyBonus& frenzy_;
    SpriteManager& sprites_;
};

// An animal on the board as a free bundle, or with the next bundle when the board is full. The
// level is drawn once per prize record and kept until Reset, so that the card's picture, its
// caption and the grant agree.
class DailyBonusAnimal final : public DailyBonusAwarder
{
public:
    using Inject = Di::Deps<KX_AWARDER_PRIZES, Zoravel::Gifts::IGiftTypeGenerator&,
                            Zoravel::Gifts::IGiftStrategySelector&, Zoravel::Game::TileSpawner&,
                            Zoravel::Game::ISnapGrid&, Engine::IRandomSource&, Zoravel::Data::IAnimalSet&>;
    // For GetAnimalType the generator gives the lowest level, the selected strategy the exclusive
    // cap, and the random source picks between them. The spawner and the board serve the grant.
    DailyBonusAnimal(const Data::DailyBonusSettings& settings, SaveData::ISaveManager& saves,
                     const Zoravel::Data::GameData& gameData, Zoravel::Gifts::IGiftTypeGenerator& generator,
                     Zoravel::Gifts::IGiftStrategySelector& strategies, Zoravel::Game::TileSpawner& spawner,
                     Zoravel::Game::ISnapGrid& board, Engine::IRandomSource& random,
                     Zoravel::Data::IAnimalSet& animals);

    // The 0-based level chosen for the prize.
    int GetAnimalType(const Data::DailyBonusData& data);

    double CalculateAward(const Data::DailyBonusData&) override { return 0.0; }
    bool AwardHasNumericalValue(const Data::DailyBonusData&) override { return false; }
    // True means that the animal went onto the board, and its level is then forgotten. On a full
    // board the animal is queued with the spawner, the result is false and the level stays, so the
    // card does not change.
    bool GrantAward(const Data::DailyBonusData& data) override;
    Engine::SpritePtr AwardSprite(const Data::DailyBonusData& data) override;
    std::string AwardDescription(const Data::DailyBonusData& data) override;
    void Reset() override { chosen_.clear(); }

private:
    Zoravel::Gifts::IGiftTypeGenerator& generator_;
    Zoravel::Gifts::IGiftStrategySelector& strategies_;
    Zoravel::Game::TileSpawner& spawner_;
    Zoravel::Game::ISnapGrid& board_;
    Engine::IRandomSource& random_;
    Zoravel::Data::IAnimalSet& animals_;
    // Keyed by the record's address, not its contents. A copy of a prize would draw a level of its
    // own, so callers must pass the same record each time, and it must stay in place while its
    // entry exists.
    std::map<const Data::DailyBonusData*, int> chosen_;
};

#undef KX_AWARDER_PRIZES

} // namespace Kestrix::Util::DailyBonus
