#pragma once

#include "board/achievements/AchievementSignals.h"
#include "core/save/record/ISaveManager.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/ITickable.h"
#include "platform/engine/Event.h"

#include <array>

namespace Di
{
class SignalBus;
}

namespace Kestrix::Util
{
class ITimeProvider;
}

namespace Kestrix::SaveData
{
class AchievementState;
}

namespace Kestrix::Achievement
{

// Counts the nine stat signals into the scene's achievement record, once switched on, and at
// most every 3 seconds of game time after something was counted hands the record to the
// tracker's progress pass and asks for a save. Until Initialize every stat signal is dropped.
class AchievementStateUpdater final : public Di::ITickable, public Di::IDisposable
{
public:
    // The nine stat signals, at home beside the board that fires most of them.
    struct Signal
    {
        using OpenContainer = OpenContainerSignal;
        using CurrencySpend = CurrencySpendSignal;
        using AnimalMerge = AnimalMergeSignal;
        using AnimalPurchase = AnimalPurchaseSignal;
        using ActiveAccessory = ActiveAccessorySignal;
        using BoostsUsed = BoostsUsedSignal;
        using DailyBonus = DailyBonusSignal;
        using AdRewardCounts = AdRewardCountsSignal;
        using ButterfliesCaught = ButterfliesCaughtSignal;
    };

    static constexpr float AchievementStateSaveInterval = 3.0f;

    using Interfaces = Di::Implements<Di::ITickable, Di::IDisposable>;
    using Inject = Di::Deps<SaveData::Record::ISaveManager<SaveData::AchievementState>&, Di::SignalBus&,
                            Util::ITimeProvider&>;

    AchievementStateUpdater(SaveData::Record::ISaveManager<SaveData::AchievementState>& achievementData,
                            Di::SignalBus& signals, Util::ITimeProvider& time);

    // Starts counting (the enabled command calls it).
    void Initialize();
    void Dispose() override;
    void Tick() override;

    Engine::Sink<SaveData::AchievementState&> OnAchievementStateChanged() { return stateChanged_; }

    void IncrementContainerOpenCount(const OpenContainerSignal& signal);
    void IncrementCurrencySpendCount(const CurrencySpendSignal& signal);
    void IncrementAnimalMergeCounts(const AnimalMergeSignal& signal);
    void IncrementAnimalPurchaseCounts(const AnimalPurchaseSignal& signal);
    void IncrementActiveAccessoryCounts(const ActiveAccessorySignal& signal);
    void IncrementBoostsUsedCount(const BoostsUsedSignal& signal);
    void IncrementDailyBonusCounts(const DailyBonusSignal& signal);
    void IncrementAdRewardCounts(const AdRewardCountsSignal& signal);
    void IncrementButterfliesCaught(const ButterfliesCaughtSignal& signal);

private:
    void SaveAchievementStateIfNecessary();

    SaveData::Record::ISaveManager<SaveData::AchievementState>& achievementData_;
    Di::SignalBus& signals_;
    Util::ITimeProvider& time_;
    bool saveNeeded_ = false;
    float lastCheck_ = 0.0f;
    std::array<Engine::ScopedConnection, 9> subscriptions_;
    Engine::Event<SaveData::AchievementState&> stateChanged_;
};

} // namespace Kestrix::Achievement
