#pragma once

#include "core/data/PackType.h"
#include "monetisation/packs/BasePackController.h"
#include "platform/di/Deps.h"
#include "platform/di/IInitializable.h"
#include "platform/di/ITickable.h"
#include "platform/engine/Event.h"
#include "platform/runtime/DateTime.h"
#include "platform/timer/Timer.h"

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::Util
{
class ITimeProvider;
}

namespace Kestrix::Views
{
class ITabManager;
}

namespace Timers
{
class TimerManager;
}

namespace Zoravel::Commands
{
class IApplyPackCommand;
}

namespace Zoravel::Game
{

class ISnapGrid;

// The one-time starter offer (starting world) and explorer offer (any other world): it begins when
// the player reaches their animal level, runs for the game data's time limit with the StarterPack
// side tab, and ends at its time, when its product is bought, or when it can no longer be granted.
// A bought pack is granted here, when the store announces the purchase, even for a purchase the
// store finishes after a restart; the pack screen then only records and celebrates it.
class StarterPackController final : public Kestrix::Packs::BasePackController,
                                    public Di::IInitializable,
                                    public Di::ITickable
{
public:
    using PackType = Game::PackType;
    static constexpr double RefreshIntervalSeconds = 60.0;

    struct Services
    {
        Kestrix::SaveData::ISaveManager& saveManager;
        ISnapGrid& board;
        Commands::IApplyPackCommand& applyPack;
        Kestrix::Analytics::IAnalyticsProvider& analytics;
        Kestrix::Views::ITabManager& tabs;
        Kestrix::Packs::IPackView& view;
        Kestrix::Util::ITimeProvider& time;
        Timers::TimerManager& timers;
    };
    using Interfaces = Di::Implements<Di::IInitializable, Di::ITickable>;
    using Inject = Di::Deps<const Kestrix::Util::NumberFormatter&, ICurrencyGranter&,
                            const Kestrix::Localization::ILocalizedTextProvider&, Kestrix::Store::IPurchases&,
                            const Data::GameData&, Kestrix::SaveData::ISaveManager&, ISnapGrid&,
                            Commands::IApplyPackCommand&, Kestrix::Analytics::IAnalyticsProvider&,
                            Kestrix::Views::ITabManager&, Kestrix::Packs::IPackView&, Kestrix::Util::ITimeProvider&,
                            Timers::TimerManager&>;
    StarterPackController(const Kestrix::Util::NumberFormatter& formatter, ICurrencyGranter& income,
                          const Kestrix::Localization::ILocalizedTextProvider& texts,
                          Kestrix::Store::IPurchases& purchases, const Data::GameData& gameData,
                          Kestrix::SaveData::ISaveManager& saveManager, ISnapGrid& board,
                          Commands::IApplyPackCommand& applyPack, Kestrix::Analytics::IAnalyticsProvider& analytics,
                          Kestrix::Views::ITabManager& tabs, Kestrix::Packs::IPackView& view,
                          Kestrix::Util::ITimeProvider& time, Timers::TimerManager& timers);

    void Initialize() override;
    void Tick() override;

    bool IsOfferActive() const;
    void NewAnimalUnlock(int level);
    // Public for the developer menu, which begins an offer at will.
    void BeginOffer(PackType type);

private:
    void RefreshContents();
    void OnCatalogReady();
    void OnPrePurchase(const std::string& productKey);
    void EndOffer();
    bool InStartingWorld() const;

    Services s_;
    std::shared_ptr<const Kestrix::Data::IPackData> pack_;
    Engine::DateTime lastOfferRefresh_ = Engine::DateTime::MinValue();
    Engine::ScopedConnection newAnimal_;
    Engine::ScopedConnection catalogReady_;
    Engine::ScopedConnection prePurchase_;
    Engine::ScopedConnection settingsChanged_;
    Timers::Timer countdown_;
};

} // namespace Zoravel::Game
