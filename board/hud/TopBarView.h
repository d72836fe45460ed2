#pragma once

#include "board/grid/IExperienceLevelDisplay.h"
#include "board/hud/ITopBarView.h"
#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/timer/Timer.h"

#include <map>
#include <optional>

namespace Engine
{
class GameObject;
namespace UI
{
class Button;
class Image;
class Text;
} // namespace UI
} // namespace Engine

namespace Di
{
class SignalBus;
}

namespace Timers
{
class TimerManager;
}

namespace Zoravel::Data
{
class GameData;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class NumberFormatter;
}

namespace Kestrix::Views
{
class IPurchasesView;
}

namespace Zoravel::Game
{
class IActiveBoosts;
class ICurrencyGranter;
class ICurrencyTracker;
class IExperienceTracker;
} // namespace Zoravel::Game

namespace Zoravel::Views
{

class IBoostView;

// The world scene's HUD strip: gems with the way to the gem shop, hearts, hearts per second, the
// experience level and its progress, the running boost multiplier with its time left and the
// icons of the running boosts, and the way to the boost screen. It shows itself (not through the
// display queue), follows the wallet, the income, the experience and the boost signals, and
// refreshes the boost time every second. Destroying it ends every subscription.
class TopBarView final : public Engine::Behaviour,
                         public ITopBarView,
                         public Game::IExperienceLevelDisplay,
                         public Di::IInjectable
{
public:
    struct Services
    {
        Kestrix::Util::NumberFormatter& numberFormatter;
        Kestrix::Views::IPurchasesView& purchases;
        Di::SignalBus& signals;
        Game::IActiveBoosts& activeBoosts;
        Game::ICurrencyTracker& currencyTracker;
        Kestrix::SaveData::ISaveManager& saveManager;
        Game::ICurrencyGranter& currencyGranter;
        Game::IExperienceTracker& experience;
        IBoostView& boostView;
        Data::GameData& gameData;
        Timers::TimerManager& timers;
    };
    using InjectConstruct =
        Di::Deps<Kestrix::Util::NumberFormatter&, Kestrix::Views::IPurchasesView&, Di::SignalBus&,
                 Game::IActiveBoosts&, Game::ICurrencyTracker&, Kestrix::SaveData::ISaveManager&,
                 Game::ICurrencyGranter&, Game::IExperienceTracker&, IBoostView&, Data::GameData&,
                 Timers::TimerManager&>;
    void Construct(Services services);

    // Scene references.
    Engine::Ref<Engine::UI::Text> GemBalanceLabel;
    Engine::Ref<Engine::UI::Text> CoinBalanceLabel;
    Engine::Ref<Engine::UI::Text> CoinRateLabel;
    Engine::Ref<Engine::UI::Text> ExperienceLevel;
    Engine::Ref<Engine::UI::Image> ExperiencePointsProgress;
    Engine::Ref<Engine::UI::Image> DoubleImage; // the multiplier badge
    Engine::Ref<Engine::UI::Text> MultiplierText;
    Engine::Ref<Engine::UI::Text> MultiplierTimeText;
    Engine::Ref<Engine::UI::Image> ActiveBoostAd2x;
    Engine::Ref<Engine::UI::Image> ActiveBoost2x;
    Engine::Ref<Engine::UI::Image> ActiveBoost4x;
    Engine::Ref<Engine::UI::Image> ActiveBoost10x;
    Engine::Ref<Engine::UI::Image> ActiveBoost50x;
    Engine::Ref<Engine::UI::Image> ActiveBoost100x;
    Engine::Ref<Engine::UI::Button> GemsButton;
    Engine::Ref<Engine::UI::Button> BoostButton;

    Engine::Color defaultTextColor{0.208f, 0.118f, 0.09f, 1.0f};
    Engine::Color highlightedTextColor{0.887f, 0.038f, 0.049f, 1.0f};
    // The anchored position before the shift for the screen's top inset.
    Engine::Vector2 basePosition{0.0f, 25.0f};

    // ITopBarView
    void LowerBannerPosition() override;
    void LowerBannerPosition(float bannerHeight) override;
    void RaiseBannerPosition() override;
    void CoinRate(float value) override;
    void CoinBalance(float value) override;
    void GemBalance(float value) override;
    void SetExperience(int currentXp, int xpToNextLevel) override;
    void SetCurrentLevel(int level) override;

    // Where the level label is, in world space: the board's experience stars fly there.
    Engine::Vector3 ExperienceLevelPosition() const override;

    void OpenGemStore();
    void OpenBoostView();
    void UpdateBalance();
    void UpdateCoinRate(float rate);
    void UpdateMultiplier();
    void UpdateBoostTimeRemaining();
    void UpdateActiveBoostIcons();
    // Multiplier, time, then icons.
    void UpdateBoosts();
    void OnLevelUp(int level);

    Engine::Vector2 RestPosition() const { return restPosition_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Construct with what InjectConstruct names; defined where the dependencies are complete.
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    // Pixels of the screen's top inset (screen height less the safe area's) in canvas units.
    float TopInset() const;
    void Place(Engine::Vector2 anchoredPosition);

    // What Construct received; asking before Construct is a wiring fault and throws.
    const Services& services() const { return services_.value(); }
    std::optional<Services> services_;

    std::map<int, Engine::Ref<Engine::UI::Image>> boostIcons_;
    Engine::Vector2 restPosition_{0.0f, 25.0f};

    Engine::ScopedConnection boostsUpdated_;
    Engine::ScopedConnection trialStarted_;
    Engine::ScopedConnection trialEnded_;
    Engine::ScopedConnection gemsClicked_;
    Engine::ScopedConnection boostClicked_;
    Engine::ScopedConnection balanceUpdated_;
    Engine::ScopedConnection coinRateUpdated_;
    Engine::ScopedConnection experienceAdded_;
    Engine::ScopedConnection levelUp_;
    Timers::Timer boostTimeTimer_;
};

} // namespace Zoravel::Views
