/*
 * Declares the command that sells boosts for gems, with the purchase split into steps that can
 * also be called through its interface. Invoke is the full sale with the price check, while the
 * other two steps show or grant a boost on their own. Its collaborators are held as references, so
 * forward declarations are enough here and the full headers are needed only in the source file.
 */
#pragma once

#include "board/economy/BoostSignals.h"
#include "board/economy/IBuyBoostCommand.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Event.h"

namespace Di
{
class SignalBus;
}

namespace Kestrix::Analytics
{
class FacebookWrapper;
class IAnalyticsProvider;
} // namespace Kestrix::Analytics

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Views
{
class IPurchasesView;
}

namespace Zoravel::Game
{
class ICurrencyTracker;
}

namespace Zoravel::Commands
{

class IShowFancyUnlockCommand;

// Buys boosts for gems into the inventory, from the boost store's rows (its signal). Short of
// gems, the gem shop opens and nothing else happens.
class BuyBoostCommand final : public IBuyBoostCommand, public Di::IDisposable
{
public:
    using Signal = BuyBoostSignal;
    using Interfaces = Di::Implements<IBuyBoostCommand, Di::IDisposable>;
    using Inject = Di::Deps<Di::SignalBus&, Game::ICurrencyTracker&, Kestrix::SaveData::ISaveManager&,
                            Kestrix::Views::IPurchasesView&, Kestrix::Analytics::IAnalyticsProvider&,
                            IShowFancyUnlockCommand&, Kestrix::Localization::ILocalizedTextProvider&,
                            Kestrix::Analytics::FacebookWrapper&>;

    // The parameters follow the order of the Inject list above; change both together.
    BuyBoostCommand(Di::SignalBus& signals, Game::ICurrencyTracker& wallet,
                    Kestrix::SaveData::ISaveManager& saveManager, Kestrix::Views::IPurchasesView& shop,
                    Kestrix::Analytics::IAnalyticsProvider& analytics, IShowFancyUnlockCommand& celebrations,
                    Kestrix::Localization::ILocalizedTextProvider& texts,
                    Kestrix::Analytics::FacebookWrapper& socialNetwork);

    void Invoke(const Signal& signal) override;
    // Only displays the unlock; nothing is granted or charged.
    void ShowBoostPurchase(const Kestrix::Data::BoostData& data, bool autoDismiss) override;
    // Adds one unit without checking or charging gems, so a caller that wants payment has to go
    // through Invoke.
    void AddBoostToInventory(const Kestrix::Data::BoostData& data) override;
    void Dispose() override;

private:
    // The references are not owned: each of these objects must outlive the command.
    Di::SignalBus& signals_;
    Game::ICurrencyTracker& wallet_;
    Kestrix::SaveData::ISaveManager& saveManager_;
    Kestrix::Views::IPurchasesView& shop_;
    Kestrix::Analytics::IAnalyticsProvider& analytics_;
    IShowFancyUnlockCommand& celebrations_;
    Kestrix::Localization::ILocalizedTextProvider& texts_;
    Kestrix::Analytics::FacebookWrapper& socialNetwork_;
    // Set in the constructor and disconnected by Dispose; its callback uses this.
    Engine::ScopedConnection subscription_;
};

} // namespace Zoravel::Commands
