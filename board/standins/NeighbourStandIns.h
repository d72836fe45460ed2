#pragma once

#include "board/butterflies/IButterflyBonus.h"
#include "board/celebrations/IFancyUnlockCelebration.h"
#include "board/celebrations/IShareAnimalCommand.h"
#include "board/economy/IBuyBoostCommand.h"
#include "board/hud/IInfoView.h"
#include "platform/di/Deps.h"
#include "platform/di/ITickable.h"

#include <memory>
#include <string>
#include <vector>

namespace Di
{
class Container;
class SignalBus;
} // namespace Di

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Zoravel::Data
{
class IAnimalSet;
}

// The least implementations of the board's celebrations, boosts, sharing, info popup, butterfly
// frenzy that the progression and store features call on before these land.
// Each acts, for its caller, as the service does: a celebration ends, a boost lands in the
// inventory, a share finishes.
namespace Zoravel::Game::StandIns
{

// A spawned celebration records its set-up and, once queued, hides again a frame later, as if
// the player had tapped it away.
class FancyUnlockPoolStandIn final : public Views::IFancyUnlockPool, public Di::ITickable
{
public:
    using Interfaces = Di::Implements<Views::IFancyUnlockPool, Di::ITickable>;

    struct Request
    {
        std::string type;
        std::string title;
        std::string description;
        std::string icon;
        bool autoDismiss = false;
        int priority = 1;
    };

    FancyUnlockPoolStandIn();
    ~FancyUnlockPoolStandIn() override;

    Views::IFancyUnlockCelebration& Spawn() override;
    void Tick() override;

    // Every celebration queued so far, in order.
    const std::vector<Request>& shown() const { return shown_; }

private:
    class Celebration;
    std::vector<std::unique_ptr<Celebration>> celebrations_;
    std::vector<Request> shown_;
};

// Boosts land in the inventory; the purchase celebration only says so in the log.
class BuyBoostCommandStandIn final : public Commands::IBuyBoostCommand
{
public:
    using Inject = Di::Deps<Kestrix::SaveData::ISaveManager&, Di::SignalBus&>;
    BuyBoostCommandStandIn(Kestrix::SaveData::ISaveManager& saveManager, Di::SignalBus& signals)
        : saveManager_(saveManager), signals_(signals)
    {
    }

    void AddBoostToInventory(const Kestrix::Data::BoostData& boost) override;
    void ShowBoostPurchase(const Kestrix::Data::BoostData& boost, bool autoDismiss) override;

private:
    Kestrix::SaveData::ISaveManager& saveManager_;
    Di::SignalBus& signals_;
};

// No picture is shared: the share is logged and finishes at once.
class ShareAnimalCommandStandIn final : public Commands::IShareAnimalCommand
{
public:
    using Inject = Di::Deps<Data::IAnimalSet&, Kestrix::Analytics::IAnalyticsProvider&>;
    ShareAnimalCommandStandIn(Data::IAnimalSet& animals, Kestrix::Analytics::IAnalyticsProvider& analytics)
        : animals_(animals), analytics_(analytics)
    {
    }

    void Invoke(int animalIndex) override;
    Engine::Sink<> FinishedCallback() override { return finished_; }

private:
    Data::IAnimalSet& animals_;
    Kestrix::Analytics::IAnalyticsProvider& analytics_;
    Engine::Event<> finished_;
};

// The info popup: its texts are kept and showing it only says so in the log.
class InfoViewStandIn final : public Views::IInfoView
{
public:
    void SetText(const std::string& title, const std::string& body) override
    {
        this->title = title;
        this->body = body;
    }
    void Show() override;

    std::string title;
    std::string body;
};

// The frenzy never starts.
class ButterflyBonusStandIn final : public IButterflyBonus
{
public:
    void ActivateBonusPeriod() override;
};

// Binds the stand-ins above in the world scene.
void InstallNeighbours(Di::Container& container);

} // namespace Zoravel::Game::StandIns
