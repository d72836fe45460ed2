/*
 * Turns the text parameter of a gift into a reward: one handler parses it as a gem amount, the
 * other looks it up as a boost name. Both settle the parameter before they touch the wallet or the
 * inventory, so a false return means nothing was given. On success the reward is booked first and
 * its celebration shown after, and true lets the caller count the gift as received.
 */
#include "progression/gifts/RetentionGiftHandlers.h"

#include "board/celebrations/IShowFancyUnlockCommand.h"
#include "board/economy/IBuyBoostCommand.h"
#include "board/economy/ICurrencyTracker.h"
#include "core/data/GameData.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/IconSprite.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Invariant.h"

namespace Zoravel::Gifts
{

namespace
{
constexpr int CelebrationPriority = 1;
}

bool GemGiftHandler::GrantGift(const std::string& giftParameter)
{
    const std::optional<std::int32_t> gems = Engine::Invariant::TryParseInt32(giftParameter);
    if (!gems)
    {
        Engine::Debug::LogError("Could not parse gem amount: " + giftParameter);
        return false;
    }
    wallet_.RewardGems(*gems, Game::GemRewardReason::RetentionGift);
    // The description uses the parsed number, so "25" reads "25 Gems". The closing false turns
    // auto-dismiss off.
    celebrations_.Invoke(texts_.GetLocalString("FREE_GIFT"),
                         Engine::Format("{0} {1}", *gems, texts_.GetLocalString("GEMS")),
                         Kestrix::Views::IconSprite(gameData_.GemsIcon), CelebrationPriority, false);
    return true;
}

bool BoostGiftHandler::GrantGift(const std::string& giftParameter)
{
    // The game data's own lookup, without its exception: a remote name it lacks is a bad remote
    // value, logged, and the gift stays to be offered again.
    const Kestrix::Data::BoostData* boost = gameData_.FindBoostData(giftParameter);
    if (boost == nullptr)
    {
        Engine::Debug::LogError("No boost found with id: " + giftParameter);
        return false;
    }
    boosts_.AddBoostToInventory(*boost);
    boosts_.ShowBoostPurchase(*boost, false);
    return true;
}

} // namespace Zoravel::Gifts
