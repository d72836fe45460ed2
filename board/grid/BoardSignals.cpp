/*
 * Puts the board's signal types on a container's signal bus and settles, type by type, whether
 * firing one with no subscriber is acceptable. The work is split in two because the currency-spend
 * signal belongs to the project-wide container while the others belong to the scene's. A container
 * that stands in for both, as in the board's tests, installs the signal bus and then calls both
 * functions.
 */
#include "board/grid/BoardSignals.h"

#include "board/accessories/AccessoryUpdateSignal.h"
#include "board/achievements/AchievementSignals.h"
#include "board/economy/BoostSignals.h"
#include "board/economy/BoostViewSignals.h"
#include "board/economy/ExperienceTracker.h"
#include "board/economy/MaxLevelMerge.h"
#include "board/economy/NewSpacePopup.h"
#include "board/grid/SnapGrid.h"
#include "board/trials/UpgradeTrialSignals.h"
#include "platform/di/Container.h"

namespace Zoravel::Game
{

void DeclareBoardSignals(Di::Container& container)
{
    // OptionalSubscriber lets a signal be fired while nobody listens; a new signal whose listener
    // may be absent needs it too.
    container.DeclareSignal<SnapGrid::NewAnimalUnlockSignal>().OptionalSubscriber();
    container.DeclareSignal<MaxLevelMerge::Award>().OptionalSubscriber();
    container.DeclareSignal<MaxLevelMerge::Display>().OptionalSubscriber();
    container.DeclareSignal<NewSpacePopup::Signal>().OptionalSubscriber();
    container.DeclareSignal<Kestrix::Achievement::AnimalMergeSignal>().OptionalSubscriber();
    container.DeclareSignal<Kestrix::Achievement::OpenContainerSignal>().OptionalSubscriber();
    container.DeclareSignal<Kestrix::Achievement::AnimalPurchaseSignal>().OptionalSubscriber();
    container.DeclareSignal<Kestrix::Achievement::ActiveAccessorySignal>().OptionalSubscriber();
    container.DeclareSignal<Kestrix::Achievement::BoostsUsedSignal>().OptionalSubscriber();
    container.DeclareSignal<Kestrix::Achievement::DailyBonusSignal>().OptionalSubscriber();
    container.DeclareSignal<Kestrix::Achievement::AdRewardCountsSignal>().OptionalSubscriber();
    container.DeclareSignal<Kestrix::Achievement::ButterfliesCaughtSignal>().OptionalSubscriber();
    container.DeclareSignal<Views::UpdateInventorySignal>().OptionalSubscriber();
    // Buying and using a boost are declared without OptionalSubscriber, so a scene that fires them
    // should have a listener subscribed.
    container.DeclareSignal<Commands::BuyBoostSignal>();
    container.DeclareSignal<Commands::UseBoostSignal>();
    container.DeclareSignal<Commands::AccessoryUpdateSignal>().OptionalSubscriber();
    container.DeclareSignal<ExperienceTracker::LevelUpSignal>().OptionalSubscriber();
    // The top bar hears these three.
    container.DeclareSignal<Views::UpdateActiveBoostsSignal>();
    container.DeclareSignal<TrialStartedSignal>();
    container.DeclareSignal<TrialEndedSignal>();
}

void DeclareProjectBoardSignals(Di::Container& container)
{
    // Declared here and not in DeclareBoardSignals, so a container given that call alone does not
    // know this signal.
    container.DeclareSignal<Kestrix::Achievement::CurrencySpendSignal>().OptionalSubscriber();
}

} // namespace Zoravel::Game
