#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/timer/Timer.h"
#include "platform/tween/Tween.h"

#include <optional>
#include <string>

namespace Engine
{
class GameObject;
class ParticleSystem;
namespace UI
{
class Button;
class Image;
class Text;
} // namespace UI
} // namespace Engine

namespace Timers
{
class TimerManager;
}

namespace Tweens
{
class TweenSystem;
}

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::Util
{
class IServerSettings;
class NumberFormatter;
} // namespace Kestrix::Util

namespace Zoravel::Animation
{
class ButterflyBonus;
}

namespace Zoravel::Game
{

class ButterflyCounter;
class IButterflyBonusData;

// The frenzy's HUD widget: the bonus hearts accrued and the seconds left while the frenzy runs,
// then a pulsing button that collects the bonus, draining the label as the hearts are paid.
class BonusHeartsView final : public Engine::Behaviour, public Di::IInjectable
{
public:
    static constexpr float ShownY = -210.0f;
    static constexpr float HiddenY = 300.0f;
    static constexpr float SlideSeconds = 1.0f;
    static constexpr float DrainSeconds = 2.5f;

    struct Services
    {
        IButterflyBonusData& bonusData;
        ButterflyCounter& counter;
        Kestrix::Util::IServerSettings& settings;
        Kestrix::Localization::ILocalizedTextProvider& texts;
        Kestrix::Util::NumberFormatter& numberFormatter;
        Timers::TimerManager& timers;
        Tweens::TweenSystem& tweens;
    };
    using InjectConstruct =
        Di::Deps<IButterflyBonusData&, ButterflyCounter&, Kestrix::Util::IServerSettings&,
                 Kestrix::Localization::ILocalizedTextProvider&, Kestrix::Util::NumberFormatter&,
                 Timers::TimerManager&, Tweens::TweenSystem&>;
    void Construct(Services services);

    // Editor references.
    Engine::Ref<Engine::UI::Text> bonusText;
    Engine::Ref<Engine::UI::Text> TimerText;
    Engine::Ref<Engine::GameObject> tapHand;
    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Engine::ParticleSystem> particles;

    // The bonus that a tap collects; the bonus attaches itself and detaches when it ends.
    void Attach(Animation::ButterflyBonus* bonus) { bonus_ = bonus; }

    void Show();
    void Hide();
    void SetBonusAmount(float amount);
    void SetBonusPending(bool pending);
    // Counts the label down from the value to 0 over the payout time.
    void Drain(float value);

    bool IsDraining() const { return draining_; }
    float DrainValue() const { return drainValue_; }
    // A tap on the button: collects a finished frenzy's bonus.
    void OnClick();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Construct with what InjectConstruct names; defined where the dependencies are complete.
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    void RefreshTimer();
    void ShowAmount(float amount);
    void PlayParticles();
    void SlideTo(float y, bool easeOut);

    std::optional<Services> services_;
    Animation::ButterflyBonus* bonus_ = nullptr;
    Engine::Ref<Engine::UI::Image> image_;
    bool draining_ = false;
    float drainValue_ = 0.0f;
    float drainRate_ = 0.0f;
    // The localised "BONUS " and the label built on it, kept so that relabelling every frame
    // reuses their storage.
    std::string prefix_;
    std::string label_;
    Timers::Timer hideTimer_;
    Timers::Timer countdown_;
    Tweens::Tween slide_;
    Tweens::Tween pulse_;
    Engine::ScopedConnection click_;
};

} // namespace Zoravel::Game
