/*
 * Binds the player's saved settings to a screen of switches and buttons. Construct first
 * subscribes the handlers and then sets the switches from the saved values, so the same handlers
 * that record a tap also carry the loaded state to the mixers, the music and the vibration
 * manager. A handler writes its value into the settings in memory, and Hide then forces the save
 * and, with cloud save on, fires the signal. The handlers share services_, which is empty until
 * Construct has run, and they do nothing while it is. Scene parts may be unset and are skipped.
 */
#include "services/screens/SettingsView.h"

#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/GameData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/save/session/IPlayerSessionData.h"
#include "core/settings/IServerSettings.h"
#include "core/util/errors/SupportMail.h"
#include "core/util/errors/SupportSettings.h"
#include "core/util/haptics/VibrationManager.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/AudioClips.h"
#include "core/views/dialogs/IPopupDialogView.h"
#include "core/views/dialogs/ToggleButton.h"
#include "board/purchases/IPurchasesView.h"
#include "board/purchases/IPurchases.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/cloudsave/CloudSave.h"

namespace Kestrix::Views
{

namespace
{

constexpr float VolumeOn = 0.0f;
constexpr float VolumeOff = -80.0f;
constexpr const char* VolumeParameter = "Volume";

// Sends 0 to the mixer's parameter for on and -80 for off. An unset mixer is skipped.
void SetVolume(const std::shared_ptr<Engine::AudioMixer>& mixer, bool on)
{
    if (mixer)
        mixer->SetFloat(VolumeParameter, on ? VolumeOn : VolumeOff);
}

// Works for buttons and switches alike, as it needs only a test for unset and gameObject().
void ShowObject(const auto& part, bool show)
{
    if (part)
        part->gameObject().SetActive(show);
}

} // namespace

void SettingsView::Construct(Services services)
{
    AbstractQueuedView::Construct(services.view);
    // Services holds references and so cannot be assigned; emplace builds it anew on a repeated
    // call. It must be filled before the switches are set below, or their handlers would return
    // without passing the saved values on.
    services_.emplace(services);
    // Releases the subscriptions of an earlier Construct. Otherwise one tap would turn a switch
    // over twice and leave it where it was.
    connections_.clear();

    // 1. The switches and buttons.
    HookToggle(SFXButton, &SettingsView::OnSoundToggle);
    HookToggle(MusicButton, &SettingsView::OnMusicToggle);
    HookToggle(VibrationButton, &SettingsView::OnVibrationToggle);
    HookToggle(CloudSaveButton, &SettingsView::OnCloudSaveToggle);
    HookToggle(BestBaskets, &SettingsView::OnBestBasketsToggle);
    if (PrivacyButton)
        connections_.push_back(PrivacyButton->onClick().Add([this] { OnPrivacyClick(); }));
    if (RestorePurchasesButton)
        connections_.push_back(RestorePurchasesButton->onClick().Add([this] { OnRestoreClick(); }));
    if (SupportButton)
        connections_.push_back(SupportButton->onClick().Add([this] { OnSupportClick(); }));
    if (CloseButton)
        connections_.push_back(CloseButton->onClick().Add([this] { Hide(); }));

    // 2. Only Apple platforms restore purchases.
    ShowObject(RestorePurchasesButton, services.purchases.SupportsPurchaseRestore());

    // 3. Setting a switch raises its handler, so the mixers and the music follow the saved values.
    const SaveData::IPlayerSettings& settings = services.saveData.Settings();
    // With MusicOn false, for example, SetStatus(false) leads to OnMusicToggle(false), which
    // writes false back, stops the music and sends -80 to the music mixer.
    if (SFXButton)
        SFXButton->SetStatus(settings.SoundsOn);
    if (MusicButton)
        MusicButton->SetStatus(settings.MusicOn);
    if (VibrationButton)
        VibrationButton->SetStatus(settings.VibrationOn);
    if (CloudSaveButton)
        CloudSaveButton->SetStatus(settings.CloudSaveEnabled);
    if (BestBaskets)
        BestBaskets->SetStatus(settings.BestBasketsEnabled);

    // 4. Switches that do not apply here are hidden.
    ShowObject(VibrationButton, services.vibration.SupportsHaptic());
    // Hiding comes after the statuses are set, so a hidden switch has still handed its saved value
    // to its handler.
    ShowObject(CloudSaveButton, services.serverSettings.CloudSaveEnabled());
    RefreshBestBaskets();

    // 5. The version line.
    if (BuildDetailsText)
        BuildDetailsText->SetText(services.textProvider.GetLocalString("VERSION") + " " +
                                  services.application.version() +
                                  (services.application.isDevelopmentBuild() ? "-Dev" : ""));
}

// Makes up to two connections for a switch: its change of value calls the handler, and a tap on
// the button of the same object turns it over. A tap therefore reaches the handler through the
// switch, by the same path as SetStatus. Without a button the switch still follows SetStatus.
void SettingsView::HookToggle(const Engine::Ref<ToggleButton>& toggle, void (SettingsView::*handler)(bool))
{
    if (!toggle)
        return;
    connections_.push_back(toggle->OnToggle().Add([this, handler](bool value) { (this->*handler)(value); }));
    // A tap on the switch turns it over.
    if (auto* button = toggle->GetComponent<Engine::UI::Button>())
    {
        // The lambda outlives this call, so it keeps its own copy of the reference and tests it on
        // each tap.
        Engine::Ref<ToggleButton> target = toggle;
        connections_.push_back(button->onClick().Add(
            [target]
            {
                if (target)
                    target->ToggleStatus();
            }));
    }
}

// Before Construct there are no services to read from, so only the base class's Show runs.
void SettingsView::Show()
{
    if (!services_)
    {
        AbstractQueuedView::Show();
        return;
    }
    const SaveData::IPlayerSettings& settings = services_->saveData.Settings();
    // Set again at each opening, so that a value changed elsewhere since Construct is shown.
    if (CloudSaveButton)
        CloudSaveButton->SetStatus(settings.CloudSaveEnabled);
    AbstractQueuedView::Show();
    if (CloudSaveText)
    {
        // A default DateTime counts as no cloud save so far and gives the "NEVER" text in place of
        // a date.
        const auto& texts = services_->textProvider;
        CloudSaveText->SetText(texts.GetLocalString("LAST_CLOUD_SAVE") + ": " +
                               (settings.LastCloudSave == Engine::DateTime() ? texts.GetLocalString("NEVER")
                                                                             : settings.LastCloudSave.ToString()));
        CloudSaveText->gameObject().SetActive(services_->serverSettings.CloudSaveEnabled());
    }
    RefreshBestBaskets();
}

void SettingsView::Hide()
{
    AbstractQueuedView::Hide();
    if (!services_)
        return;
    // The save is requested before the signal, so that receivers act on settings already handed
    // over for writing.
    services_->saveData.ForceSave();
    // Fires at every close while cloud save is on, not just after the switch was turned, so
    // receivers have to accept repeats.
    if (services_->saveData.Settings().CloudSaveEnabled)
        services_->signals.Fire(CloudSave::CloudSave::CloudSaveEnabledSignal{});
}

// Shows the switch only while the settings hold the product as active. Show calls this too, so a
// purchase made since Construct brings the switch up at the next opening.
void SettingsView::RefreshBestBaskets()
{
    if (services_)
        ShowObject(BestBaskets,
                   services_->saveData.Settings().IsProductActive(SaveData::IPlayerSettings::ProductId::BestBaskets));
}

void SettingsView::OnSoundToggle(bool value)
{
    if (!services_)
        return;
    services_->saveData.Settings().SoundsOn = value;
    SetVolume(services_->view.audioClips.SFXMixer, value);
}

void SettingsView::OnMusicToggle(bool value)
{
    if (!services_)
        return;
    services_->saveData.Settings().MusicOn = value;
    // The music is started or stopped as well as having its mixer set; sound effects have the
    // mixer alone.
    if (const auto& music = services_->view.audioClips.Music)
    {
        if (value)
            music->Play();
        else
            music->Stop();
    }
    SetVolume(services_->view.audioClips.MusicMixer, value);
}

void SettingsView::OnVibrationToggle(bool value)
{
    if (!services_)
        return;
    services_->saveData.Settings().VibrationOn = value;
    // The manager keeps its own state, so it has to be told along with the saved flag.
    services_->vibration.SetActive(value);
}

// Records the choice only. The signal waits for Hide, so switching on and off again before closing
// fires nothing.
void SettingsView::OnCloudSaveToggle(bool value)
{
    if (services_)
        services_->saveData.Settings().CloudSaveEnabled = value;
}

void SettingsView::OnBestBasketsToggle(bool value)
{
    if (services_)
        services_->saveData.Settings().BestBasketsEnabled = value;
}

void SettingsView::OnPrivacyClick()
{
    if (services_)
        services_->application.OpenURL(services_->gameData.PrivacyPolicyURL);
}

void SettingsView::OnRestoreClick()
{
    if (!services_)
        return;
    services_->purchases.RestorePurchases(
        [this](bool success)
        {
            // A failed restore leaves the purchases view as it was.
            if (success)
            {
                services_->purchasesView.ClearItems();
                services_->purchasesView.UpdateCatalog();
            }
            const std::string message = services_->textProvider.GetLocalString(success ? "RESTORE_SUCCESS" : "RESTORE_FAIL");
            // Closing also forces the save, after a failure as after a success. The message is
            // displayed once the screen has been told to hide.
            Hide();
            services_->popupDialog.Display(message, nullptr, PopupOptions::ShowCloseButton, false);
        });
}

std::string SettingsView::Escape(std::string_view url)
{
    // The form encoding's "+" for a space would reach the mail program as a plus sign.
    return Util::SupportMail::Escape(url);
}

void SettingsView::OnSupportClick()
{
    if (!services_)
        return;
    const auto& texts = services_->textProvider;
    // The same id goes into the mail, the log and the analytics event, so the three can be
    // matched.
    const std::string sessionId = services_->sessionData.SessionGuid().ToString();
    // Subject and body are escaped separately, before the link is put together. A "&" in a
    // translation would otherwise begin a new field, while the "&" that joins the two must stay as
    // it is.
    const std::string subject = Escape(texts.GetLocalString("EMAIL_US_SUBJECT"));
    const std::string body =
        Escape(texts.GetLocalString("EMAIL_US_BODY") + "\n\n\n\n\n\n\n\nSession ID: " + sessionId);
    Engine::Debug::Log("Sending support email with session id " + sessionId);
    services_->analytics.LogEvent("ContactSupport", {{"Value", sessionId}});
    services_->application.OpenURL("mailto:" + SupportAddress() + "?subject=" + subject + "&body=" + body);
}

// Loads the asset on each call. A missing asset and a failed load are both logged and give an
// empty string, and the mail link then has no recipient.
std::string SettingsView::SupportAddress()
{
    try
    {
        if (const auto settings = runtime().resources().Load<Util::SupportSettings>(Util::SupportSettings::ResourcePath))
            return settings->SupportAddress;
        Engine::Debug::LogError("No support address at " + std::string(Util::SupportSettings::ResourcePath));
    }
    catch (const std::exception& e)
    {
        Engine::Debug::LogError("Unreadable support settings: " + std::string(e.what()));
    }
    return {};
}

} // namespace Kestrix::Views
