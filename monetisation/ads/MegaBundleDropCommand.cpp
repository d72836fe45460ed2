/*
 * Turns the mega drop's two signals into effects. A watch request becomes a rewarded-video
 * request, and a granted answer becomes a celebration, a board fill and, when the balance rule
 * allows, one more counted watch. A claim becomes a celebration, a gem payment and a count of
 * zero. The count lives in the player settings, which both paths reach through the save manager.
 * Neither signal has an effect here until Initialize has subscribed to it.
 */
#include "monetisation/ads/MegaBundleDropCommand.h"

#include "board/celebrations/IShowFancyUnlockCommand.h"
#include "board/economy/GemRewardReason.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/hud/CommonUISprites.h"
#include "board/spawning/TarnwickFiller.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "platform/di/SignalBus.h"

#include <string>
#include <string_view>

namespace Zoravel::Commands
{

namespace
{
using Kestrix::Util::Ads::AdPlacementType;
using Kestrix::Util::Ads::Mediation::AdErrorState;
using Kestrix::Util::Ads::Mediation::AdSignals;

// A celebration waits in the display queue at the pooled overlay's own priority.
constexpr int CelebrationPriority = 1;

// The search resumes behind the inserted value, so a value that itself contains the token is not
// replaced again. With "XX" and "5", "Get XX gems" becomes "Get 5 gems"; text without the token
// comes back unchanged. The token must not be empty: an empty one matches at every position and
// the loop would not end.
std::string ReplaceAll(std::string text, std::string_view token, const std::string& value)
{
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
    return text;
}
} // namespace

MegaBundleDropCommand::MegaBundleDropCommand(Di::SignalBus& signals, IShowFancyUnlockCommand& celebration,
                                             Kestrix::Localization::ILocalizedTextProvider& textProvider,
                                             Kestrix::SaveData::ISaveManager& saveManager,
                                             Views::CommonUISprites& sprites,
                                             Kestrix::Util::IServerSettings& serverSettings,
                                             Game::ICurrencyTracker& wallet, Game::TarnwickFiller& filler)
    : signals_(signals), celebration_(celebration), textProvider_(textProvider), saveManager_(saveManager),
      sprites_(sprites), settings_(serverSettings), wallet_(wallet), filler_(filler)
{
}

void MegaBundleDropCommand::Initialize()
{
    watch_ = signals_.Subscribe<WatchAdAndDropSignal>([this](const WatchAdAndDropSignal&) { WatchAdAndDrop(); });
    claim_ = signals_.Subscribe<ClaimRewardSignal>([this](const ClaimRewardSignal&) { ClaimReward(); });
}

void MegaBundleDropCommand::Dispose()
{
    watch_.Disconnect();
    claim_.Disconnect();
    answer_.Disconnect();
}

void MegaBundleDropCommand::WatchAdAndDrop()
{
    // The subscription comes before the request because the answer can arrive inside Fire, as it
    // does with the ad pass; subscribed afterwards, it would be missed.
    answer_ = signals_.Subscribe<AdSignals::VideoCompleted>([this](const AdSignals::VideoCompleted& answer)
                                                            { OnAnswer(answer); });
    signals_.Fire(AdSignals::TryShowRewardedVideo{AdPlacementType::MegaDrop});
}

void MegaBundleDropCommand::OnAnswer(const AdSignals::VideoCompleted& answer)
{
    // The first answer ends the wait, whatever it says. One finished advert can raise
    // VideoCompleted more than once, and a connection left open would hear the second one too.
    answer_.Disconnect();
    if (answer.type != AdPlacementType::MegaDrop || !answer.grantReward || answer.error != AdErrorState::None)
        return;
    // With a ceiling of 50, a balance of 50 starts the count. At 80 gems a count of 0 stays 0, but
    // a count of 2 becomes 3. The celebration and the fill follow in either case.
    Kestrix::SaveData::IPlayerSettings& player = saveManager_.Settings();
    // Counting starts only while the balance is low; once started it goes on. The count reaches
    // the file with the next settings save.
    if (settings_.FreeGemBalanceCeiling() >= wallet_.GemBalance() || player.MegaBundleDropAdWatchCount > 0)
        ++player.MegaBundleDropAdWatchCount;
    celebration_.Invoke(textProvider_.GetLocalString("BONUS_GIFT_TITLE"),
                        textProvider_.GetLocalString("MEGA_DROP_TITLE"), sprites_.Bundle, CelebrationPriority,
                        false);
    filler_.Fill();
}

void MegaBundleDropCommand::ClaimReward()
{
    // Read once, so the amount named in the celebration is the amount paid.
    const int gems = settings_.GemReward();
    celebration_.Invoke(textProvider_.GetLocalString("BONUS_GIFT_TITLE"),
                        ReplaceAll(textProvider_.GetLocalString("MAX_LEVEL_MERGE_GEM_GIFT"), "XX", std::to_string(gems)),
                        sprites_.Gem, CelebrationPriority, false);
    wallet_.RewardGems(gems, Game::GemRewardReason::MegaBundleDrop);
    // Surplus watches are not carried over: a claim at 8 watches with a threshold of 6 also leaves
    // 0.
    saveManager_.Settings().MegaBundleDropAdWatchCount = 0;
}

} // namespace Zoravel::Commands
