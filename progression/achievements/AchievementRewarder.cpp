/*
 * Turns an achievement id into one payment to the wallet, chosen by the record's reward currency.
 * Status is neither checked nor changed here, so calling twice pays twice and the caller must see
 * to it that a claim is paid once.
 */
#include "progression/achievements/AchievementRewarder.h"

#include "board/economy/GemRewardReason.h"
#include "board/economy/ICurrencyGranter.h"
#include "board/economy/ICurrencyTracker.h"
#include "platform/engine/Debug.h"
#include "progression/achievements/AchievementData.h"

namespace Kestrix::Achievement
{

AchievementRewarder::AchievementRewarder(const AchievementSet& set, Zoravel::Game::ICurrencyTracker& wallet,
                                         Zoravel::Game::ICurrencyGranter& income)
    : set_(set), wallet_(wallet), income_(income)
{
}

void AchievementRewarder::ApplyReward(AchievementId id)
{
    const AchievementDataBase* record = set_.GetAchievement(id);
    // An id missing from the set pays nothing and logs nothing.
    if (record == nullptr)
        return;
    switch (record->RewardCurrency)
    {
    case AchievementRewardCurrency::Premium:
        wallet_.RewardGems(record->RewardAmount, Zoravel::Game::GemRewardReason::AchievementClaimed);
        return;
    case AchievementRewardCurrency::FixedGrind:
        wallet_.AddCoins(static_cast<float>(record->RewardAmount));
        return;
    case AchievementRewardCurrency::MultiplierGrind:
        // The amount acts as seconds of income: at 2.5 per second, an amount of 600 adds 1500
        // coins.
        wallet_.AddCoins(income_.GetCurrencyPerSecond() * static_cast<float>(record->RewardAmount));
        return;
    }
    // Reached only by a currency without a case above, since each case returns.
    Engine::Debug::LogError("Reward " + Engine::EnumToString(record->RewardCurrency) + " not supported");
}

} // namespace Kestrix::Achievement
