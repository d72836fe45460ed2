/*
 * Applies balance changes to the saved records and tells the rest of the game about them.
 * RewardGems, AddCoins and AddMergePoints each change the record first, then request a save, and
 * notify the balance listeners last, so a listener reads the new value. Gems and merge points are
 * kept in the settings, hearts in the world's player data. SpendCurrency turns a price into a
 * negative amount for the first two, so credits and debits share one path.
 */
#include "board/economy/CurrencyTracker.h"

#include "board/achievements/AchievementSignals.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Enum.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Invariant.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Zoravel::Game
{

using Kestrix::Data::CurrencyType;

CurrencyTracker::CurrencyTracker(Kestrix::Analytics::IAnalyticsProvider& analytics,
                                 Kestrix::SaveData::ISaveManager& saveManager, Di::SignalBus& signals)
    : analytics_(analytics), saveManager_(saveManager), signals_(signals)
{
}

void CurrencyTracker::RewardGems(std::int64_t amount, GemRewardReason reason)
{
    Kestrix::SaveData::IPlayerSettings& settings = saveManager_.Settings();
    settings.GemBalance += amount;
    Engine::Debug::LogWarning(Engine::Format("Gem balance: {0}", settings.GemBalance));
    // A reason without a name is reported as its number. Value keeps its sign, so a debit of 5 is
    // sent as -5.
    const Kestrix::Analytics::AnalyticsParameters parameters = {
        {"Reason", std::string(Engine::EnumName(reason).value_or(
                       Engine::Invariant::ToString(static_cast<std::int32_t>(reason))))},
        {"Value", Engine::Invariant::ToString(amount)}};
    // Zero counts as a debit.
    const bool debit = amount < 1;
    // The signal carries the amount spent as a positive number: -5 is sent as 5, and 0 as 0.
    if (debit)
        signals_.Fire(Kestrix::Achievement::CurrencySpendSignal{CurrencyType::Gems, -amount});
    analytics_.LogEvent(debit ? "GemDebit" : "GemCredit", parameters);
    saveManager_.RequestSaveSettings();
    balanceUpdated_.Invoke();
}

void CurrencyTracker::AddCoins(float amount)
{
    Kestrix::SaveData::IPlayerData& world = saveManager_.PlayerData();
    Kestrix::SaveData::IPlayerSettings& settings = saveManager_.Settings();
    world.CoinBalance += amount;
    // Overwrites the entry with the world's new total and does not add to it, so the line has to
    // follow the addition above.
    settings.CoinBalance[settings.CurrentWorld()] = world.CoinBalance;
    // Debits count here as well, so spending lowers this number.
    world.IncrementalGrindCurrency += amount;
    saveManager_.RequestSave();
    // Unlike with gems, a change of zero sends no spend signal.
    if (amount < 0.0f)
    {
        // The nearest whole number, a half going to the even neighbour (the default rounding).
        const auto spent = static_cast<std::int64_t>(std::nearbyint(-static_cast<double>(amount)));
        signals_.Fire(Kestrix::Achievement::CurrencySpendSignal{CurrencyType::Hearts, spent});
    }
    balanceUpdated_.Invoke();
}

void CurrencyTracker::AddMergePoints(std::int64_t amount)
{
    saveManager_.Settings().MergePoints += amount;
    saveManager_.RequestSaveSettings();
    balanceUpdated_.Invoke();
}

std::int64_t CurrencyTracker::GemBalance()
{
    return saveManager_.Settings().GemBalance;
}

float CurrencyTracker::CoinBalance() const
{
    return saveManager_.PlayerData().CoinBalance;
}

// A price equal to the balance is affordable. Gem prices are compared with their fraction, so 2
// gems do not cover 2.9 although spending would take only 2.
bool CurrencyTracker::CanAfford(const Data::CostData& cost) const
{
    switch (cost.Currency)
    {
    case CurrencyType::Hearts:
        return saveManager_.PlayerData().CoinBalance >= cost.Cost;
    case CurrencyType::Gems:
        return cost.Cost <= static_cast<float>(saveManager_.Settings().GemBalance);
    }
    throw std::invalid_argument(Engine::Format("Currency type {0} not supported", cost.Currency));
}

// Does not check the balance, so callers need to ask CanAfford first.
void CurrencyTracker::SpendCurrency(const Data::CostData& cost, GemRewardReason reason)
{
    Engine::Debug::Log(Engine::Format("Spending {0}", cost.ToString()));
    switch (cost.Currency)
    {
    case CurrencyType::Hearts:
        // The heart path has no use for the reason; only gem changes report one.
        AddCoins(-cost.Cost);
        break;
    case CurrencyType::Gems:
        RewardGems(-static_cast<std::int64_t>(std::trunc(cost.Cost)), reason);
        break;
    }
}

} // namespace Zoravel::Game
