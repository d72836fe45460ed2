/*
 * Declares a command that owns nothing: it keeps references to the save, the celebration, the game
 * data, the wallet, the signals and the texts, and works through them in one call. The interfaces
 * are forward declared, so the source file includes their headers.
 */
#pragma once

#include "core/save/PlayerFlag.h"
#include "platform/di/Deps.h"

namespace Di
{
class SignalBus;
}

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Zoravel::Data
{
struct GameData;
}

namespace Zoravel::Game
{
class ICurrencyTracker;
}

namespace Zoravel::Commands
{

class IShowFancyUnlockCommand;

// The one-time gift of a social follow: 1 gem and a celebration, the first time per network for
// the life of the save.
class FollowSocialGiftCommand final
{
public:
    // Used for both the amount in the title and the amount paid, so the two cannot differ.
    static constexpr int GiftGems = 1;
    static constexpr int CelebrationPriority = 3;

    using Inject = Di::Deps<Kestrix::SaveData::ISaveManager&, IShowFancyUnlockCommand&, const Data::GameData&,
                            Game::ICurrencyTracker&, Di::SignalBus&, const Kestrix::Localization::ILocalizedTextProvider&>;

    // Six references are stored without copying, so each object must outlive the command.
    FollowSocialGiftCommand(Kestrix::SaveData::ISaveManager& saveManager, IShowFancyUnlockCommand& showFancyUnlock,
                            const Data::GameData& gameData, Game::ICurrencyTracker& wallet, Di::SignalBus& signals,
                            const Kestrix::Localization::ILocalizedTextProvider& texts)
        : saveManager_(saveManager), showFancyUnlock_(showFancyUnlock), gameData_(gameData), wallet_(wallet),
          signals_(signals), texts_(texts)
    {
    }

    // A repeated call with the same flag returns before it shows, pays or signals anything.
    void Invoke(Kestrix::SaveData::PlayerFlag socialFlag);

private:
    Kestrix::SaveData::ISaveManager& saveManager_;
    IShowFancyUnlockCommand& showFancyUnlock_;
    const Data::GameData& gameData_;
    Game::ICurrencyTracker& wallet_;
    Di::SignalBus& signals_;
    const Kestrix::Localization::ILocalizedTextProvider& texts_;
};

} // namespace Zoravel::Commands
