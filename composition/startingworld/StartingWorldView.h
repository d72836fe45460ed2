#pragma once

#include "core/data/WorldId.h"
#include "core/views/AbstractQueuedView.h"
#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <string>

namespace Async
{
class Routine;
}
namespace Di
{
class SignalBus;
}
namespace Engine
{
class Device;
class GameObject;
namespace UI
{
class Button;
class CanvasGroup;
class Text;
} // namespace UI
} // namespace Engine
namespace Tweens
{
class TweenSystem;
}
namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}
namespace Kestrix::CloudSave
{
class ICloudSave;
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
class AnimationManager;
class IServerSettings;
} // namespace Kestrix::Util
namespace Zoravel::Game
{
class WorldAssets;
}
namespace Zoravel::UI
{
class SplashTimelineControl;
}
namespace Zoravel::Views
{
class IWorldSelectorView;
}
namespace Zoravel::WorldUnlock
{
class ActiveWorldUnlockStrategy;
}

namespace Zoravel::Views
{

// The world chooser's screen that decides where the player goes after start-up. It starts once
// the player settings record the privacy agreement (it waits on their change event, not on the
// container's initialise list): on a first run it lets the player take the day or the night
// world (or takes the current one, as the remote settings say), records and unlocks it and sets
// the new player's analytics properties; on later runs it opens the world selector or enters the
// current world. Either way the world's splash plays before the world scene opens.
class StartingWorldView final : public Kestrix::Views::AbstractQueuedView, public Di::IInjectable
{
public:
    struct Services
    {
        Kestrix::Views::AbstractView::Services view;
        Game::WorldAssets& worldAssets;
        Kestrix::SaveData::ISaveManager& saveManager;
        Kestrix::CloudSave::ICloudSave& cloudSave;
        Kestrix::Util::IServerSettings& serverSettings;
        Kestrix::Analytics::IAnalyticsProvider& analytics;
        Kestrix::Localization::ILocalizedTextProvider& texts;
        Kestrix::Util::AnimationManager& animations;
        Tweens::TweenSystem& tweens;
        IWorldSelectorView& worldSelector;
        UI::SplashTimelineControl& splash;
        WorldUnlock::ActiveWorldUnlockStrategy& unlockStrategy;
        Di::SignalBus& signals;
        Engine::Device& device;
    };
    using InjectConstruct =
        Di::Deps<Kestrix::Views::ISharedOverlayView&, Kestrix::Views::AudioClips&,
                 Kestrix::Views::IViewDisplayManager&, Game::WorldAssets&, Kestrix::SaveData::ISaveManager&,
                 Kestrix::CloudSave::ICloudSave&, Kestrix::Util::IServerSettings&,
                 Kestrix::Analytics::IAnalyticsProvider&, Kestrix::Localization::ILocalizedTextProvider&,
                 Kestrix::Util::AnimationManager&, Tweens::TweenSystem&, IWorldSelectorView&,
                 UI::SplashTimelineControl&, WorldUnlock::ActiveWorldUnlockStrategy&, Di::SignalBus&,
                 Engine::Device&>;

    // Subscribes the start step to the player settings' change event.
    void Construct(Services services);

    // Set by the scene.
    Engine::Ref<Engine::UI::Button> DayButton;
    Engine::Ref<Engine::UI::Button> NightButton;
    Engine::Ref<Engine::UI::Button> ReadyButton;
    Engine::Ref<Engine::GameObject> DayCheckmark;
    Engine::Ref<Engine::GameObject> NightCheckmark;
    Engine::Ref<Engine::GameObject> DayRequiredMerges;
    Engine::Ref<Engine::GameObject> NightRequiredMerges;
    Engine::Ref<Engine::UI::Text> ReadyText;
    Engine::Ref<Engine::UI::CanvasGroup> nightBG;

    // The start step, run on every settings change until the agreement is recorded.
    void Initialize();
    void DayOnClick();
    void NightOnClick();
    void ReadyOnClick();

    Game::WorldId chosenWorld() const { return chosenWorld_; }

protected:
    void OnDestroy() override;

private:
    // Construct with what InjectConstruct names; defined where the dependencies are complete.
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;

    Async::Routine CloudSaveStart();
    Async::Routine Choice();
    Async::Routine Launch();
    Async::Routine LaterRunLaunch();
    // Plays the world's splash, then loads its bundles and switches to it.
    void EnterWorld(Game::WorldId world);
    void SetAlpha(float alpha);
    void SetReadyEnabled(bool enabled, float captionAlpha);
    std::string RequirementText() const;
    void ShowRequirement(const Engine::Ref<Engine::GameObject>& panel, const std::string& text,
                         Game::WorldId world) const;

    // What Construct received; asking before Construct is a wiring fault and throws.
    const Services& services() const { return services_.value(); }
    std::optional<Services> services_;

    Game::WorldId chosenWorld_ = Game::WorldId::World1;
    bool launching_ = false;
    Engine::ScopedConnection settingsChanged_;
    Engine::ScopedConnection dayClicked_;
    Engine::ScopedConnection nightClicked_;
    Engine::ScopedConnection readyClicked_;
};

} // namespace Zoravel::Views
