/*
 * Grants the gift for following a social network once, using the save's flag map as the record of
 * what was already given. Invoke marks the flag, shows the celebration, pays the gems and then
 * signals the social screen.
 */
#include "services/screens/FollowSocialGiftCommand.h"

#include "board/celebrations/IShowFancyUnlockCommand.h"
#include "board/economy/ICurrencyTracker.h"
#include "core/data/GameData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/IconSprite.h"
#include "platform/di/SignalBus.h"
#include "platform/runtime/Format.h"
#include "services/screens/SocialView.h"

namespace Zoravel::Commands
{

void FollowSocialGiftCommand::Invoke(Kestrix::SaveData::PlayerFlag socialFlag)
{
    auto& flags = saveManager_.Settings().Flags;
    // The key's presence decides, not its value, so an entry stored as false also blocks the gift.
    if (flags.contains(socialFlag))
        return;
    flags[socialFlag] = true;
    const std::string title = Engine::Format("{0} ({1} {2})", texts_.GetLocalString("FREE_GIFT"), GiftGems,
                                             texts_.GetLocalString("GEMS"));
    // Looked up with find because gameData_ is const and operator[] would insert.
    const auto icon = gameData_.CurrencyIcons.find(Kestrix::Data::CurrencyType::Gems);
    showFancyUnlock_.Invoke(title, texts_.GetLocalString("FOLLOW_THANKS"),
                            Kestrix::Views::IconSprite(icon != gameData_.CurrencyIcons.end() ? icon->second
                                                                                             : std::string()),
                            CelebrationPriority, false);
    wallet_.RewardGems(GiftGems, Game::GemRewardReason::SocialFollow);
    // Fired last, so listeners see the flag and the payment already done.
    signals_.Fire(Kestrix::Views::SocialView::Update{});
}

} // namespace Zoravel::Commands
