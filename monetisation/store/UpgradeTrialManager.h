#pragma once

#include "monetisation/store/IUpgradeTrialManager.h"
#include "monetisation/store/UpgradeTrialCommand.h"
#include "board/trials/UpgradeTrialSignals.h"
#include "platform/di/Deps.h"
#include "platform/di/IInitializable.h"
#include "platform/di/ITickable.h"
#include "platform/engine/Event.h"

#include <limits>

namespace Zoravel::Data
{
struct GameData;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class IServerSettings;
class ITimeProvider;
} // namespace Kestrix::Util

namespace Kestrix::Views
{
class ITabManager;
class IPurchasesView;
} // namespace Kestrix::Views

namespace Kestrix::Data
{
class NotificationsData;
struct PurchaseData;
} // namespace Kestrix::Data

namespace Di
{
class SignalBus;
}

namespace Zoravel::Game
{

// The free trials of the world scene: a rewarded advert buys a few minutes of an upgrade not yet
// bought, one trial of any product per cool-down, up to the product's MaxTrials. The side tab
// counts the running trial down; a trial ends when its time is up or the product is bought. Dates
// are the device's own clock; the checks run on game time.
class UpgradeTrialManager final : public IUpgradeTrialManager, public Di::IInitializable, public Di::ITickable
{
public:
    using TrialStartedSignal = Game::TrialStartedSignal;
    using TrialEndedSignal = Game::TrialEndedSignal;

    static constexpr float checkInterval = 1.0f;
    static constexpr float upgradeTrialAvailableCheckInterval = 15.0f;

    using Interfaces = Di::Implements<IUpgradeTrialManager, Di::IInitializable, Di::ITickable>;
    using Inject = Di::Deps<Kestrix::Util::IServerSettings&, Kestrix::SaveData::ISaveManager&, const Data::GameData&,
                            Kestrix::Views::ITabManager&, Kestrix::Data::NotificationsData&,
                            Di::SignalBus&, Kestrix::Util::ITimeProvider&, Commands::UpgradeTrialCommand&>;
    UpgradeTrialManager(Kestrix::Util::IServerSettings& remote, Kestrix::SaveData::ISaveManager& saveManager,
                        const Data::GameData& gameData, Kestrix::Views::ITabManager& tabs,
                        Kestrix::Data::NotificationsData& notifications,
                        Di::SignalBus& signals, Kestrix::Util::ITimeProvider& time, Commands::UpgradeTrialCommand& command);

    int DurationInMinutes() const override;
    bool IsTrialAvailable(ProductId productId) const override;
    bool IsTrialActive(ProductId productId) const override;
    void TrialProduct(const Kestrix::Store::ICatalogItem& catalogItem) override;
    bool AnyTrialAvailable() const override;

    void Initialize() override;
    void Tick() override;

    void OnTrialSuccess(ProductId purchaseId);
    void ProcessExpiredTrials();
    ProductId tabId() const { return tabId_; }

private:
    const Kestrix::Data::PurchaseData* DataOf(ProductId id) const;
    int MaxTrials(ProductId id) const;
    bool CoolDownOver() const;
    bool HasTrialLeft(ProductId id) const;
    void ShowTab(const Kestrix::Data::PurchaseData& data);
    void HideTab();
    void UpdateRedDot();

    Kestrix::Util::IServerSettings& remote_;
    Kestrix::SaveData::ISaveManager& saveManager_;
    const Data::GameData& gameData_;
    Kestrix::Views::ITabManager& tabs_;
    Kestrix::Data::NotificationsData& notifications_;
    Di::SignalBus& signals_;
    Kestrix::Util::ITimeProvider& time_;
    Commands::UpgradeTrialCommand& command_;

    // The remote values, read again on every settings update: the red dot checks every product.
    void ReadRemote();
    bool enabled_ = true;
    int durationMinutes_ = 5;
    int cooldownMinutes_ = 1440;
    Engine::ScopedConnection remoteUpdated_;

    ProductId tabId_ = ProductId::None;
    float lastCheck_ = std::numeric_limits<float>::lowest();
    float lastRedDot_ = std::numeric_limits<float>::lowest();
};

} // namespace Zoravel::Game
