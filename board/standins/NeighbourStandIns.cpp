#include "board/standins/NeighbourStandIns.h"

#include "board/celebrations/ShowFancyUnlockCommand.h"
#include "board/economy/BoostViewSignals.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/BoostData.h"
#include "core/data/worlds/AnimalData.h"
#include "core/data/worlds/IAnimalSet.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Enum.h"

#include <algorithm>

namespace Zoravel::Game::StandIns
{

class FancyUnlockPoolStandIn::Celebration final : public Views::IFancyUnlockCelebration
{
public:
    enum class State
    {
        Spawned,
        Queued,
        Showing,
        Hidden,
    };

    explicit Celebration(FancyUnlockPoolStandIn& pool) : pool_(pool) {}

    void SetupUnlock(const std::string& type, const std::string& title, const std::string& description,
                     const std::string& icon, Engine::Color, bool autoDismiss) override
    {
        request_.type = type;
        request_.title = title;
        request_.description = description;
        request_.icon = icon;
        request_.autoDismiss = autoDismiss;
    }
    void SetPriority(int priority) override { request_.priority = priority; }
    void QueueForDisplay() override
    {
        if (state_ != State::Spawned)
            return;
        state_ = State::Queued;
        pool_.shown_.push_back(request_);
    }
    Engine::Color ActiveWorldColor() const override { return Engine::Color(1.0f, 1.0f, 1.0f, 1.0f); }
    Engine::Sink<> HideAction() override { return hide_; }

    // Queued in one frame, shown through the next, hidden at the one after.
    void Advance()
    {
        if (state_ == State::Queued)
            state_ = State::Showing;
        else if (state_ == State::Showing)
        {
            state_ = State::Hidden;
            hide_.Invoke();
        }
    }
    State state() const { return state_; }

private:
    FancyUnlockPoolStandIn& pool_;
    Request request_;
    State state_ = State::Spawned;
    Engine::Event<> hide_;
};

FancyUnlockPoolStandIn::FancyUnlockPoolStandIn() = default;
FancyUnlockPoolStandIn::~FancyUnlockPoolStandIn() = default;

Views::IFancyUnlockCelebration& FancyUnlockPoolStandIn::Spawn()
{
    return *celebrations_.emplace_back(std::make_unique<Celebration>(*this));
}

void FancyUnlockPoolStandIn::Tick()
{
    // Hidden ones go back to the pool a frame after they hid, so a hide handler may still read them.
    std::erase_if(celebrations_, [](const auto& c) { return c->state() == Celebration::State::Hidden; });
    const std::size_t count = celebrations_.size();
    for (std::size_t i = 0; i < count; ++i)
        celebrations_[i]->Advance();
}

void BuyBoostCommandStandIn::AddBoostToInventory(const Kestrix::Data::BoostData& boost)
{
    auto& inventory = saveManager_.Settings().BoostInventory;
    auto [entry, added] = inventory.try_emplace(boost.Name, boost, 1);
    if (!added)
        ++entry->second.Qty;
    // A bought or won boost must survive a closed app.
    saveManager_.RequestSaveSettings();
    signals_.Fire(Views::UpdateInventorySignal{});
}

void BuyBoostCommandStandIn::ShowBoostPurchase(const Kestrix::Data::BoostData& boost, bool)
{
    Engine::Debug::Log("The boost celebration is not available yet: " + boost.Name);
}

void ShareAnimalCommandStandIn::Invoke(int animalIndex)
{
    Kestrix::Analytics::AnalyticsParameters parameters;
    if (animalIndex >= 0 && animalIndex < animals_.Size())
        parameters.emplace_back("AnimalName", animals_.GetAnimal(animalIndex).AnimalName);
    analytics_.LogEvent("ShareAnimal", parameters);
    finished_.Invoke();
}

void InfoViewStandIn::Show()
{
    Engine::Debug::Log("The info popup is not available yet: " + title);
}

void ButterflyBonusStandIn::ActivateBonusPeriod()
{
    Engine::Debug::Log("The butterfly frenzy is not available yet");
}

void InstallNeighbours(Di::Container& container)
{
    container.BindInterfacesAndSelfTo<FancyUnlockPoolStandIn>().AsSingle();
    container.Bind<Commands::IShowFancyUnlockCommand>().To<Commands::ShowFancyUnlockCommand>().AsSingle();
    container.Bind<Commands::IBuyBoostCommand>().To<BuyBoostCommandStandIn>().AsSingle();
    container.Bind<Commands::IShareAnimalCommand>().To<ShareAnimalCommandStandIn>().AsSingle();
    container.Bind<Views::IInfoView>().To<InfoViewStandIn>().AsSingle();
    container.Bind<IButterflyBonus>().To<ButterflyBonusStandIn>().AsSingle();
}

} // namespace Zoravel::Game::StandIns
