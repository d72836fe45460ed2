/*
 * Declares the two handlers that carry out a retention gift, each answering for one gift type.
 * HandlesGiftType tells the caller which handler fits the remote type, and GrantGift then takes
 * the raw parameter text. The handlers hold only references to the services they use, so those
 * services have to outlive them.
 */
#pragma once

#include "platform/di/Deps.h"
#include "progression/gifts/IRetentionGiftHandler.h"

namespace Kestrix::Localization
{
// Names are enough here because the handlers store references; the source file includes the full
// types.
class ILocalizedTextProvider;
}

namespace Zoravel::Commands
{
class IBuyBoostCommand;
class IShowFancyUnlockCommand;
} // namespace Zoravel::Commands

namespace Zoravel::Data
{
class GameData;
}

namespace Zoravel::Game
{
class ICurrencyTracker;
}

namespace Zoravel::Gifts
{

// The parameter is a whole number of gems, added with their celebration.
class GemGiftHandler final : public IRetentionGiftHandler
{
public:
    using Inject = Di::Deps<Game::ICurrencyTracker&, Commands::IShowFancyUnlockCommand&,
                            const Data::GameData&, const Kestrix::Localization::ILocalizedTextProvider&>;
    GemGiftHandler(Game::ICurrencyTracker& wallet, Commands::IShowFancyUnlockCommand& celebrations,
                   const Data::GameData& gameData, const Kestrix::Localization::ILocalizedTextProvider& texts)
        : wallet_(wallet), celebrations_(celebrations), gameData_(gameData), texts_(texts)
    {
    }

    // Returns false for text that does not parse as a number, after logging it and before the
    // wallet or the celebration is touched.
    bool GrantGift(const std::string& giftParameter) override;
    Game::RetentionGiftType HandlesGiftType() const override { return Game::RetentionGiftType::Gems; }

private:
    Game::ICurrencyTracker& wallet_;
    Commands::IShowFancyUnlockCommand& celebrations_;
    const Data::GameData& gameData_;
    const Kestrix::Localization::ILocalizedTextProvider& texts_;
};

// The parameter names a boost of the game data; one goes into the inventory, with the new-boost
// celebration.
class BoostGiftHandler final : public IRetentionGiftHandler
{
public:
    using Inject = Di::Deps<Commands::IBuyBoostCommand&, const Data::GameData&>;
    BoostGiftHandler(Commands::IBuyBoostCommand& boosts, const Data::GameData& gameData)
        : boosts_(boosts), gameData_(gameData)
    {
    }

    // Returns false when the game data has no boost of that name; the inventory is then unchanged.
    bool GrantGift(const std::string& giftParameter) override;
    Game::RetentionGiftType HandlesGiftType() const override { return type_; }

private:
    Commands::IBuyBoostCommand& boosts_;
    const Data::GameData& gameData_;
    // Set once here and const, so the answer of HandlesGiftType stays the same for the handler's
    // whole life.
    const Game::RetentionGiftType type_ = Game::RetentionGiftType::Boost;
};

} // namespace Zoravel::Gifts
