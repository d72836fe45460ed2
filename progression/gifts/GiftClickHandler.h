#pragma once

#include "board/grid/ITileClickHandler.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <array>

namespace Di
{
class SignalBus;
}

namespace Engine
{
class IRandomSource;
}

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::SaveData
{
class AchievementState;
class ISaveManager;
namespace Record
{
template <class T>
class ISaveManager;
}
} // namespace Kestrix::SaveData

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Kestrix::Util::Ads::Mediation
{
struct AdSignals;
}

namespace Kestrix::Views
{
class AudioClips;
class IPurchasesView;
} // namespace Kestrix::Views

namespace Zoravel::Commands
{
class IShowFancyUnlockCommand;
}

namespace Zoravel::Game
{
class AnimalXpAwards;
class ICurrencyTracker;
class ISnapGrid;
} // namespace Zoravel::Game

namespace Zoravel::Views
{
class ISurpriseBoxView;
}

namespace Zoravel::Gifts
{

class IGiftStrategySelector;
class IGiftTypeGenerator;

// Opens a tapped gift basket or special delivery: the animal inside is drawn now, the tile
// becomes it at once and the opened-gift dialog offers to raise it, for a rewarded advert or for
// gems; closing the dialog gives the experience. With the best-baskets upgrade switched on the
// gift holds the cap and a short celebration stands in for the dialog. Every level the gift takes
// reaches the saved slots at once, so a restart never loses a paid upgrade.
class GiftClickHandler final : public Game::ITileClickHandler, public Di::IDisposable
{
public:
    struct Services
    {
        Views::ISurpriseBoxView& oldView;
        Views::ISurpriseBoxView& newView;
        Views::ISurpriseBoxView& new2View;
        Commands::IShowFancyUnlockCommand& celebrations;
        Game::ISnapGrid& board;
        IGiftTypeGenerator& generator;
        Kestrix::Analytics::IAnalyticsProvider& analytics;
        Game::AnimalXpAwards& xpAwards;
        const Kestrix::Localization::ILocalizedTextProvider& texts;
        Game::ICurrencyTracker& wallet;
        Kestrix::Util::IServerSettings& serverSettings;
        Kestrix::Views::IPurchasesView& gemStore;
        Kestrix::SaveData::ISaveManager& saveManager;
        Di::SignalBus& signals;
        Kestrix::SaveData::Record::ISaveManager<Kestrix::SaveData::AchievementState>& achievements;
        IGiftStrategySelector& strategies;
        Kestrix::Views::AudioClips& audioClips;
        Engine::IRandomSource& random;
    };
    using Interfaces = Di::Implements<Game::ITileClickHandler, Di::IDisposable>;
    using Inject =
        Di::Deps<Di::Named<"Old", Views::ISurpriseBoxView&>, Di::Named<"New", Views::ISurpriseBoxView&>,
                 Di::Named<"New2", Views::ISurpriseBoxView&>, Commands::IShowFancyUnlockCommand&,
                 Game::ISnapGrid&, IGiftTypeGenerator&, Kestrix::Analytics::IAnalyticsProvider&,
                 Game::AnimalXpAwards&, const Kestrix::Localization::ILocalizedTextProvider&,
                 Game::ICurrencyTracker&, Kestrix::Util::IServerSettings&, Kestrix::Views::IPurchasesView&,
                 Kestrix::SaveData::ISaveManager&, Di::SignalBus&,
                 Kestrix::SaveData::Record::ISaveManager<Kestrix::SaveData::AchievementState>&,
                 IGiftStrategySelector&, Kestrix::Views::AudioClips&, Engine::IRandomSource&>;

    GiftClickHandler(
        Views::ISurpriseBoxView& oldView, Views::ISurpriseBoxView& newView, Views::ISurpriseBoxView& new2View,
        Commands::IShowFancyUnlockCommand& celebrations, Game::ISnapGrid& board,
        IGiftTypeGenerator& generator, Kestrix::Analytics::IAnalyticsProvider& analytics,
        Game::AnimalXpAwards& xpAwards, const Kestrix::Localization::ILocalizedTextProvider& texts,
        Game::ICurrencyTracker& wallet, Kestrix::Util::IServerSettings& serverSettings,
        Kestrix::Views::IPurchasesView& gemStore, Kestrix::SaveData::ISaveManager& saveManager,
        Di::SignalBus& signals,
        Kestrix::SaveData::Record::ISaveManager<Kestrix::SaveData::AchievementState>& achievements,
        IGiftStrategySelector& strategies, Kestrix::Views::AudioClips& audioClips,
        Engine::IRandomSource& random);

    // Only gift baskets and special deliveries; every other tap is left alone.
    void HandleClick(Game::AnimalTile& tile) override;
    void Dispose() override;

    // The dialog of the remote ShowGiftUpgrade: 1 "New", 2 "New2", anything else "Old".
    Views::ISurpriseBoxView& ChooseView();
    // How many levels the next upgrade of the tile adds.
    int GetNumUpgrades(const Game::AnimalTile& tile);

private:
    void OnUpgradeButtonPressed(Game::AnimalTile& tile);
    void OnGemUpgradeButtonPressed(Game::AnimalTile& tile);
    void OnViewClosed(Game::AnimalTile& tile);
    void OnVideoCompleted(bool granted);
    void OnAdRewarded();
    int Cap(const Game::AnimalTile& tile);
    bool BestBasketsActive() const;
    void ShowBestBasketsCelebration(const Game::AnimalTile& tile);

    Services s_;
    Views::ISurpriseBoxView* view_;
    Engine::Ref<Game::AnimalTile> upgradedTile_;
    int numUpgrades_ = 0;
    std::array<Engine::ScopedConnection, 9> viewEvents_;
    Engine::ScopedConnection videoCompleted_;
};

} // namespace Zoravel::Gifts
