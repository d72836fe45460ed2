#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"
#include "platform/timer/Timer.h"

#include <string>

namespace Di
{
class SignalBus;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Views
{
class ITabManager;
}

namespace Timers
{
class TimerManager;
}

namespace Zoravel::Accessories
{
class AccessoryInventory;
}

namespace Zoravel::Commands
{
class IShowFancyUnlockCommand;
}

namespace Zoravel::Data
{
class GameData;
}

namespace Zoravel::Game
{
class ISnapGrid;
}

namespace Zoravel::Views
{
class PrizeTrackView;
}

namespace Zoravel::Game
{

class PrizeTrackSettings;

// The party pass of an event world: a side tab counting down to the event's end opens the track;
// each step's free accessory comes once the world's highest animal reaches it, its premium one
// too once the pass is bought; the last step reached records the event as completed. Outside
// event worlds it does nothing.
class PrizeTrack final : public Di::IInitializable
{
public:
    static constexpr float TimerSeconds = 1.0f;
    static constexpr int CelebrationPriority = 2;

    // The pass was bought (the track view fires it after the spend).
    struct PurchasePartyPassSignal
    {
    };

    using Interfaces = Di::Implements<Di::IInitializable>;
    using Inject =
        Di::Deps<Kestrix::Views::ITabManager&, Views::PrizeTrackView&, Game::ISnapGrid&, const Data::GameData&,
                 PrizeTrackSettings&, Kestrix::SaveData::ISaveManager&, Accessories::AccessoryInventory&,
                 Di::SignalBus&, Commands::IShowFancyUnlockCommand&, Timers::TimerManager&>;
    PrizeTrack(Kestrix::Views::ITabManager& tabs, Views::PrizeTrackView& view, Game::ISnapGrid& board,
               const Data::GameData& gameData, PrizeTrackSettings& settings,
               Kestrix::SaveData::ISaveManager& saveManager, Accessories::AccessoryInventory& inventory,
               Di::SignalBus& signals, Commands::IShowFancyUnlockCommand& celebrations, Timers::TimerManager& timers);

    void Initialize() override;
    // Grants every reached step's prizes not owned yet; the argument is not used.
    void Refresh(int xpLevel);
    void UpdateTimer();
    void PurchasePartyPass();

private:
    void AwardAccessory(int threshold, const std::string& id);

    Kestrix::Views::ITabManager& tabs_;
    Views::PrizeTrackView& view_;
    Game::ISnapGrid& board_;
    const Data::GameData& gameData_;
    PrizeTrackSettings& settings_;
    Kestrix::SaveData::ISaveManager& saveManager_;
    Accessories::AccessoryInventory& inventory_;
    Di::SignalBus& signals_;
    Commands::IShowFancyUnlockCommand& celebrations_;
    Timers::TimerManager& timers_;
    Timers::Timer timer_;
    Engine::ScopedConnection purchased_;
    Engine::ScopedConnection newAnimal_;
};

} // namespace Zoravel::Game
