#pragma once

#include "platform/di/Deps.h"
#include "platform/di/Factory.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"

#include <optional>

namespace Engine
{
class GameObject;
}

namespace Engine::UI
{
class Button;
class Image;
class Text;
} // namespace Engine::UI

namespace Kestrix::Data
{
struct DailyBonusData;
}

namespace Kestrix::Util
{
class AnimationManager;
class NumberFormatter;
} // namespace Kestrix::Util

namespace Kestrix::Views
{
class AudioClips;
}

namespace Tweens
{
class TweenSystem;
}

namespace Zoravel::Debugging
{
struct DebugSettings;
}

namespace Zoravel::Views
{

class DailyBonusView;

// One face-down card of the daily bonus: a tap picks it; it turns over once, large when picked,
// small and greyed when only shown what was missed. Its tweens are registered under it with the
// animation manager and end when the card is destroyed.
class BonusBox final : public Engine::Behaviour
{
public:
    static constexpr const char* TemplatePath = "Prefabs/BonusBox";
    static constexpr float PickedSize = 1.25f;
    static constexpr float MissedSize = 0.8f;

    struct Factory final : Di::Factory<BonusBox, DailyBonusView*, const Kestrix::Data::DailyBonusData*>
    {
    };

    struct Services
    {
        Kestrix::Util::AnimationManager& animationManager;
        Tweens::TweenSystem& tweens;
        const Kestrix::Util::NumberFormatter& numberFormatter;
        const Debugging::DebugSettings& debugSettings;
        Kestrix::Views::AudioClips& audioClips;
    };
    using InjectConstruct = Di::Deps<Kestrix::Util::AnimationManager&, Tweens::TweenSystem&,
                                     const Kestrix::Util::NumberFormatter&, const Debugging::DebugSettings&,
                                     Kestrix::Views::AudioClips&>;
    // The prize must carry its awarder.
    void Construct(Services services, DailyBonusView* bonusView, const Kestrix::Data::DailyBonusData* bonusData);

    // The template's parts; the whole card is its button.
    Engine::Ref<Engine::UI::Image> rewardIcon;
    Engine::Ref<Engine::UI::Image> mysteryIcon;
    Engine::Ref<Engine::GameObject> shineEffect;
    Engine::Ref<Engine::UI::Text> label;
    Engine::Ref<Engine::UI::Button> button;

    Engine::SpritePtr RewardSprite() const;
    bool Selected() const { return wasSelected_; }
    bool Flipped() const { return wasFlipped_; }
    const Kestrix::Data::DailyBonusData& BonusData() const { return *bonusData_; }

    void OnClick();
    // Turns the card over after the delay, its prize grown to maxSize; once only.
    void Flip(float delay, float maxSize);
    void HideMysteryIcon();
    void PlayFlip();
    void FlipFinished();

protected:
    void Start() override;

private:
    std::optional<Services> services_;
    DailyBonusView* bonusView_ = nullptr;
    const Kestrix::Data::DailyBonusData* bonusData_ = nullptr;
    bool wasSelected_ = false;
    bool wasFlipped_ = false;
    Engine::ScopedConnection click_;
};

} // namespace Zoravel::Views
