/*
 * Declares the list row that its Factory creates for one achievement record. Construct stores the
 * services and the record, and Start and Update build the display from them. The claim button, the
 * progress bar and the claim_ connection change together through AllowClaim, so they should not be
 * switched separately.
 */
#pragma once

#include "board/celebrations/FancyUnlockView.h"
#include "platform/di/Deps.h"
#include "platform/di/Factory.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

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

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::Util
{
class ITimeProvider;
class NumberFormatter;
} // namespace Kestrix::Util

namespace Zoravel::Game
{
class ICurrencyGranter;
}

namespace Kestrix::Achievement
{

class AchievementDataBase;
class AchievementDescriptions;
class IAchievementTracker;

// One row of the list: the description, the reward, and a progress bar or, once the target is
// reached, the claim button. Its progress is read again every 5 seconds of game time.
class AchievementItemView final : public Engine::Behaviour
{
public:
    static constexpr const char* TemplatePath = "Prefabs/Achievements/pnlAchievementItem";
    static constexpr float ProgressRefreshIntervalInSeconds = 5.0f;

    // The record is passed by reference and the row keeps its address, so a temporary must not be
    // given to Create.
    class Factory : public Di::Factory<AchievementItemView, const AchievementDataBase&>
    {
    };

    // Holds references only, so all of these services have to outlive the row. The members stand
    // in the same order as the types in InjectConstruct; keep the two lists in step.
    struct Services
    {
        IAchievementTracker& tracker;
        Di::SignalBus& signals;
        const Localization::ILocalizedTextProvider& text;
        const AchievementDescriptions& descriptions;
        Zoravel::Game::FancyUnlockView::Pool& celebrations;
        Zoravel::Game::ICurrencyGranter& income;
        const Util::NumberFormatter& formatter;
        Util::ITimeProvider& time;
    };
    using InjectConstruct =
        Di::Deps<IAchievementTracker&, Di::SignalBus&, const Localization::ILocalizedTextProvider&,
                 const AchievementDescriptions&, Zoravel::Game::FancyUnlockView::Pool&,
                 Zoravel::Game::ICurrencyGranter&, const Util::NumberFormatter&, Util::ITimeProvider&>;
    void Construct(Services services, const AchievementDataBase& record);

    // Set by the template.
    Engine::Ref<Engine::UI::Text> label;
    Engine::Ref<Engine::UI::Image> rewardIcon;
    Engine::Ref<Engine::UI::Text> rewardLabel;
    Engine::Ref<Engine::UI::Button> claimButton;
    Engine::Ref<Engine::GameObject> progressBar;
    Engine::Ref<Engine::UI::Image> progressBarFill;
    Engine::Ref<Engine::UI::Text> progressText;
    Engine::Ref<Engine::GameObject> separator;

    // Null until Construct has run.
    const AchievementDataBase* record() const { return record_; }
    // Runs from the click handler that AllowClaim connects. It does not check the status itself,
    // so any other caller must make sure that the achievement is completed and that Construct has
    // run.
    void OnClaim();

protected:
    void Start() override;
    void Update() override;

private:
    void UpdateRewardLabel();
    void UpdateProgress();
    // Does nothing without a claim button or when the button is already in the wanted state.
    void AllowClaim(bool allowed);
    Engine::SpritePtr Icon() const;

    std::optional<Services> services_;
    // Not owned: the record belongs to the caller of the factory and has to live as long as the
    // row.
    const AchievementDataBase* record_ = nullptr;
    // Game time of the last progress reading, in seconds, set by UpdateProgress.
    float lastUpdate_ = 0.0f;
    // Connected only while the claim button is offered. As a scoped connection it also ends with
    // the row, so the handler's captured this pointer is not called afterwards.
    Engine::ScopedConnection claim_;
};

} // namespace Kestrix::Achievement
