/*
 * Declares the board's signals on a bare container, with no scene or services, and fires ten of
 * them without subscribing anything. Signals declared without OptionalSubscriber are not fired
 * here.
 */
#include "board/grid/BoardSignals.h"

#include "board/achievements/AchievementSignals.h"
#include "board/economy/BoostViewSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

#include <gtest/gtest.h>

namespace Zoravel::Game
{
namespace
{

// Nothing counts the stats yet in this scene: every stat signal, and the boost inventory's
// redraw, must still fire without a listener.
TEST(BoardSignals, StatSignalsFireWithNobodyListening)
{
    Di::Container container;
    container.InstallSignalBus();
    DeclareBoardSignals(container);
    // CurrencySpendSignal is declared by this call alone, and it is fired below with the others.
    DeclareProjectBoardSignals(container);
    auto& bus = container.Resolve<Di::SignalBus>();
    using namespace Kestrix::Achievement;
    // The payloads are arbitrary, since the absence of a throw is all that is checked. EXPECT lets
    // the remaining signals run after one fails.
    EXPECT_NO_THROW(bus.Fire(AnimalMergeSignal{WorldId::World1, 3, 1}));
    EXPECT_NO_THROW(bus.Fire(OpenContainerSignal{ContainerType::Gift, 1}));
    EXPECT_NO_THROW(bus.Fire(CurrencySpendSignal{Kestrix::Data::CurrencyType::Gems, 5}));
    EXPECT_NO_THROW(bus.Fire(AnimalPurchaseSignal{WorldId::World2, 4, 1}));
    EXPECT_NO_THROW(bus.Fire(ActiveAccessorySignal{WorldId::World1, Data::AccessoryId{}, -1}));
    EXPECT_NO_THROW(bus.Fire(BoostsUsedSignal{}));
    EXPECT_NO_THROW(bus.Fire(DailyBonusSignal{Kestrix::Data::DailyBonusType::Gems}));
    EXPECT_NO_THROW(bus.Fire(AdRewardCountsSignal{WatchAdType::FreeCritter, 1}));
    EXPECT_NO_THROW(bus.Fire(ButterfliesCaughtSignal{1}));
    EXPECT_NO_THROW(bus.Fire(Views::UpdateInventorySignal{}));
}

} // namespace
} // namespace Zoravel::Game
