#pragma once

#include "board/gifts/IGiftStrategy.h"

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
class GameData;
}

namespace Zoravel::Gifts
{

// What both gift rule sets share: the gift chance, the bundle upgrades and the upgrade cap. They
// keep no state; everything is read from the records, the game data and the remote settings at
// the moment of the question.
class BaseGiftStrategy : public IGiftStrategy
{
public:
    int GetMaxUpgradeType(Game::ContainerType type) override;

protected:
    // The highest unlocked level at and below which the default rules give no gift, and the
    // earlier rules none to a player with a bundle upgrade.
    static constexpr int LateWorldLevel = 6;

    BaseGiftStrategy(Kestrix::SaveData::ISaveManager& saveManager, Data::GameData& gameData,
                     Kestrix::Util::IServerSettings& serverSettings, Engine::IRandomSource& random);

    // MoreGifts2, then MoreGifts, then the remote chance.
    float DetermineGiftUnlockChance() const;
    // Any of the four bundle upgrades bought or on trial.
    bool HasUpgradedBundles() const;
    int GetBasketCap(Game::ContainerType type) const;
    // One uniform draw in [0, 1], made on every spawn question whatever its outcome.
    float DrawChance();
    int MaxUnlockLevel() const;
    bool TutorialFinished() const;
    int MinBundle() const;

    Kestrix::Util::IServerSettings& serverSettings_;

private:
    Kestrix::SaveData::ISaveManager& saveManager_;
    Data::GameData& gameData_;
    Engine::IRandomSource& random_;
};

} // namespace Zoravel::Gifts
