/*
 * Decides at start whether the player has already agreed, and shows the privacy screen only when
 * not. Both ways meet in ConsentGranted, which writes the agreement to the player settings and
 * then the core settings, drops the listeners, hides the object and asks for tracking
 * authorization. The callback of that request calls SystemPrompts::Init, which reads the agreement
 * from the core settings, so they have to be filled first. Construct must run before Start for
 * this to happen.
 */
#include "services/consent/PrivacyPolicyView.h"

#include "core/data/GameData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/save/record/ISaveManager.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "core/views/AudioClips.h"
#include "platform/audio/AudioMixer.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Toggle.h"
#include "services/consent/AppTrackingTransparency.h"
#include "services/consent/SystemPrompts.h"

namespace Kestrix::Views
{
namespace
{
constexpr const char* VolumeParameter = "Volume";
constexpr float Audible = 0.0f;
constexpr float Muted = -80.0f;
constexpr float DisabledAlpha = 0.45f;
} // namespace

void PrivacyPolicyView::Construct(Services services)
{
    AbstractView::Construct(services.view);
    services_.emplace(std::move(services));
}

void PrivacyPolicyView::Start()
{
    // Without Construct there are no settings to read, so the screen stays as the scene left it.
    if (!services_)
        return;
    // Done before the agreement is looked at, so the stored sound choices apply whether or not the
    // screen appears.
    SetMixerVolumes();
    if (services_->saveManager.Settings().AgreedToPrivacyPolicy)
    {
        // A stored agreement still takes the whole consent step, because the outside services have
        // to be started again in each run.
        ConsentGranted();
        return;
    }
    ShowScreen();
    // The new toggle value is ignored: UpdateOkButton reads both toggles afresh, so the order of
    // ticking does not matter.
    for (const auto& toggle : {ageToggle, privacyPolicyToggle})
        if (toggle)
            listeners_.emplace_back(toggle->onValueChanged().Add([this](bool) { UpdateOkButton(); }));
    if (okButton)
        listeners_.emplace_back(okButton->onClick().Add([this] { ConsentGranted(); }));
    if (privacyPolicyLink)
        listeners_.emplace_back(privacyPolicyLink->onClick().Add(
            [this]
            {
                const Services& services = services_.value();
                services.application.OpenURL(services.gameData.PrivacyPolicyURL);
            }));
    // The toggles raise no event for the state the scene gave them, so OK is matched to it once by
    // hand.
    UpdateOkButton();
    if (services_->option.agreeOnStart)
    {
        // As a player would: both toggles, then OK.
        for (const auto& toggle : {ageToggle, privacyPolicyToggle})
            if (toggle)
                toggle->SetIsOn(true);
        // Called directly, not through the button, so it also works when the scene has set no
        // okButton.
        ConsentGranted();
    }
}

void PrivacyPolicyView::ShowScreen()
{
    // The scene keeps the screen's parts hidden until it is known that the player must see them.
    gameObject().SetActive(true);
    Engine::Transform& screen = transform();
    for (int i = 0; i < screen.childCount(); ++i)
        screen.GetChild(i).gameObject().SetActive(true);
}

void PrivacyPolicyView::SetMixerVolumes() const
{
    // Each mixer is optional. With sounds on and music off, SFXMixer gets 0 and MusicMixer gets
    // -80.
    const Services& services = services_.value();
    const AudioClips& clips = services.view.audioClips;
    const SaveData::IPlayerSettings& settings = services.saveManager.Settings();
    if (clips.SFXMixer)
        clips.SFXMixer->SetFloat(VolumeParameter, settings.SoundsOn ? Audible : Muted);
    if (clips.MusicMixer)
        clips.MusicMixer->SetFloat(VolumeParameter, settings.MusicOn ? Audible : Muted);
}

void PrivacyPolicyView::UpdateOkButton()
{
    if (!okButton)
        return;
    // A toggle that is not set counts as unticked, so OK then stays disabled.
    const bool ready = ageToggle && ageToggle->isOn() && privacyPolicyToggle && privacyPolicyToggle->isOn();
    okButton->SetInteractable(ready);
    // A button that cannot be pressed looks it.
    if (Engine::UI::Graphic* face = okButton->targetGraphic())
        face->SetRendererAlpha(ready ? 1.0f : DisabledAlpha);
}

void PrivacyPolicyView::ConsentGranted()
{
    const Services& services = services_.value();
    SaveData::IPlayerSettings& settings = services.saveManager.Settings();
    // The time and version are filled in before ForceSave, so one write holds them together with
    // the agreement. On later runs this branch is skipped and the first values stay.
    if (!settings.AgreedToPrivacyPolicy)
    {
        settings.FirstInstallTime = services.time.Now();
        settings.FirstInstallVersion = services.application.version();
        settings.AgreedToPrivacyPolicy = true;
        services.saveManager.ForceSave();
    }
    else if (settings.FirstInstallTime == Engine::DateTime::MinValue())
    {
        // Agreed before the install time was kept; the next ordinary save writes it.
        settings.FirstInstallTime = services.time.Now();
        settings.FirstInstallVersion = "unknown";
    }
    SaveData::CoreSettings& core = services.coreSettings.Data();
    // Copied on every pass, so the core settings follow the player settings even when the
    // agreement is old.
    core.AgreedToPrivacyPolicy = true;
    core.HasPurchasedAnyItem = settings.HasPurchasedAnyItem();
    services.coreSettings.ForceSave();
    listeners_.clear();
    gameObject().SetActive(false);
    // The callback captures only the prompts, so it does not need this view when the answer comes.
    services.tracking.RequestAuthorization([&prompts = services.systemPrompts] { prompts.Init(); });
}

void PrivacyPolicyView::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

} // namespace Kestrix::Views
