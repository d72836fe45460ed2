#pragma once

#include "core/save/CoreSettings.h"
#include "core/views/AbstractQueuedView.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <optional>
#include <vector>

namespace Engine
{
class Application;
namespace UI
{
class Button;
class Toggle;
} // namespace UI
} // namespace Engine

namespace Zoravel::Data
{
class GameData;
}

namespace Kestrix::SaveData
{
class ISaveManager;
namespace Record
{
template <class T>
class ISaveManager;
}
} // namespace Kestrix::SaveData

namespace Kestrix::Util
{
class ITimeProvider;
class SystemPrompts;
namespace Ads::AppTrackingTransparency
{
class AppTrackingTransparency;
}
} // namespace Kestrix::Util

namespace Kestrix::Views
{

// Whether the run agrees for the player (the command line's --agree-privacy): the screen then
// ticks both toggles and presses OK itself in its first frame.
struct PrivacyAgreementOption
{
    bool agreeOnStart = false;
};

// The first-run privacy screen of the world chooser. An agreement already stored is confirmed at
// once, without the screen; otherwise OK waits for both the age and the policy toggles. The
// consent step stores the agreement, hides the screen, asks for tracking consent and then starts
// the outside services.
class PrivacyPolicyView final : public AbstractQueuedView, public Di::IInjectable
{
public:
    struct Services
    {
        AbstractView::Services view;
        SaveData::ISaveManager& saveManager;
        SaveData::Record::ISaveManager<SaveData::CoreSettings>& coreSettings;
        Zoravel::Data::GameData& gameData;
        Util::SystemPrompts& systemPrompts;
        Util::Ads::AppTrackingTransparency::AppTrackingTransparency& tracking;
        Util::ITimeProvider& time;
        Engine::Application& application;
        PrivacyAgreementOption& option;
    };
    using InjectConstruct =
        Di::Deps<ISharedOverlayView&, AudioClips&, IViewDisplayManager&, SaveData::ISaveManager&,
                 SaveData::Record::ISaveManager<SaveData::CoreSettings>&, Zoravel::Data::GameData&,
                 Util::SystemPrompts&, Util::Ads::AppTrackingTransparency::AppTrackingTransparency&,
                 Util::ITimeProvider&, Engine::Application&, PrivacyAgreementOption&>;

    void Construct(Services services);

    // Set by the scene.
    Engine::Ref<Engine::UI::Toggle> ageToggle;
    Engine::Ref<Engine::UI::Toggle> privacyPolicyToggle;
    Engine::Ref<Engine::UI::Button> okButton;
    Engine::Ref<Engine::UI::Button> privacyPolicyLink;

    // The consent step (OK).
    void ConsentGranted();

protected:
    void Start() override;

private:
    // Construct with what InjectConstruct names; defined where the dependencies are complete.
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    // The screen with its parts, which the scene keeps hidden until it is known to be needed.
    void ShowScreen();
    void SetMixerVolumes() const;
    void UpdateOkButton();

    std::optional<Services> services_;
    std::vector<Engine::ScopedConnection> listeners_;
};

} // namespace Kestrix::Views
