/*
 * Declares the listener that stands between the mega-drop dialog and the advert, the wallet and
 * the board. It holds its services by reference, so they must outlive it, and its state is limited
 * to its subscriptions and the settings reader.
 */
#pragma once

#include "core/util/ads/AdSignals.h"
#include "monetisation/ads/MegaBundleDropSettings.h"
#include "monetisation/ads/MegaBundleDropSignals.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"

namespace Di
{
class SignalBus;
}

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Zoravel::Game
{
class ICurrencyTracker;
class TarnwickFiller;
} // namespace Zoravel::Game

namespace Zoravel::Views
{
class CommonUISprites;
}

namespace Zoravel::Commands
{

class IShowFancyUnlockCommand;

// The mega drop: each rewarded advert watched for it fills every free board slot with bundles,
// and counts toward the gem gift while the gem balance is low (or once counting has begun); the
// claim pays the gift and starts the count again.
class MegaBundleDropCommand final : public Di::IInitializable, public Di::IDisposable
{
public:
    using WatchAdAndDropSignal = MegaBundleDropWatchAdAndDropSignal;
    using ClaimRewardSignal = MegaBundleDropClaimRewardSignal;

    using Interfaces = Di::Implements<Di::IInitializable, Di::IDisposable>;
    using Inject = Di::Deps<Di::SignalBus&, IShowFancyUnlockCommand&, Kestrix::Localization::ILocalizedTextProvider&,
                            Kestrix::SaveData::ISaveManager&, Views::CommonUISprites&,
                            Kestrix::Util::IServerSettings&, Game::ICurrencyTracker&, Game::TarnwickFiller&>;
    // Inject above names the same types in the same order as these parameters, so change both
    // together.
    MegaBundleDropCommand(Di::SignalBus& signals, IShowFancyUnlockCommand& celebration,
                          Kestrix::Localization::ILocalizedTextProvider& textProvider,
                          Kestrix::SaveData::ISaveManager& saveManager, Views::CommonUISprites& sprites,
                          Kestrix::Util::IServerSettings& serverSettings, Game::ICurrencyTracker& wallet,
                          Game::TarnwickFiller& filler);

    void Initialize() override;
    // Also drops an answer still being waited for, so an advert that finishes afterwards grants
    // nothing here.
    void Dispose() override;

private:
    void WatchAdAndDrop();
    // A refused reward, an error or another placement's answer returns early, with no count,
    // celebration or fill.
    void OnAnswer(const Kestrix::Util::Ads::Mediation::AdSignals::VideoCompleted& answer);
    // Does not compare the count with the threshold; the dialog enables its claim button only once
    // the threshold is reached.
    void ClaimReward();

    Di::SignalBus& signals_;
    IShowFancyUnlockCommand& celebration_;
    Kestrix::Localization::ILocalizedTextProvider& textProvider_;
    Kestrix::SaveData::ISaveManager& saveManager_;
    Views::CommonUISprites& sprites_;
    // Kept for the command's lifetime because it remembers which bad value it last warned about; a
    // new reader for each call would repeat the warning.
    MegaBundleDropSettings settings_;
    Game::ICurrencyTracker& wallet_;
    Game::TarnwickFiller& filler_;
    Engine::ScopedConnection watch_;
    Engine::ScopedConnection claim_;
    // Connected only from a watch request to its first answer, while the two above last from
    // Initialize to Dispose.
    Engine::ScopedConnection answer_;
};

} // namespace Zoravel::Commands
