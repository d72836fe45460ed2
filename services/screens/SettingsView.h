#pragma once

#include "core/views/AbstractQueuedView.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Di
{
class SignalBus;
}

namespace Engine
{
class Application;
}

namespace Engine::UI
{
class Button;
class Text;
} // namespace Engine::UI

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
class ISaveManager;
}

namespace Kestrix::Store
{
class IPurchases;
}

namespace Kestrix::Util
{
class IServerSettings;
class VibrationManager;
} // namespace Kestrix::Util

namespace Zoravel::Data
{
struct GameData;
}

namespace Zoravel::SessionData
{
class IPlayerSessionData;
}

namespace Kestrix::Views
{

class IPopupDialogView;
class IPurchasesView;
class ToggleButton;

// The settings screen: the player's switches for sound, music, vibration, cloud save and the
// best-baskets upgrade, the last cloud save, the version, restore of purchases, the privacy
// policy and the support mail. The switches take effect at once and are written when the
// screen closes.
class SettingsView final : public AbstractQueuedView, public Di::Injectable<SettingsView>
{
public:
    struct Services
    {
        AbstractView::Services view;
        Di::SignalBus& signals;
        const Localization::ILocalizedTextProvider& textProvider;
        SaveData::ISaveManager& saveData;
        Store::IPurchases& purchases;
        IPopupDialogView& popupDialog;
        IPurchasesView& purchasesView;
        const Zoravel::Data::GameData& gameData;
        Util::VibrationManager& vibration;
        Util::IServerSettings& serverSettings;
        Zoravel::SessionData::IPlayerSessionData& sessionData;
        Analytics::IAnalyticsProvider& analytics;
        Engine::Application& application;
    };
    using InjectConstruct =
        Di::Deps<ISharedOverlayView&, AudioClips&, IViewDisplayManager&, Di::SignalBus&,
                 const Localization::ILocalizedTextProvider&, SaveData::ISaveManager&, Store::IPurchases&,
                 IPopupDialogView&, IPurchasesView&, const Zoravel::Data::GameData&, Util::VibrationManager&,
                 Util::IServerSettings&, Zoravel::SessionData::IPlayerSessionData&, Analytics::IAnalyticsProvider&,
                 Engine::Application&>;
    void Construct(Services services);

    // Parts of the scene.
    Engine::Ref<ToggleButton> SFXButton;
    Engine::Ref<ToggleButton> MusicButton;
    Engine::Ref<ToggleButton> VibrationButton;
    Engine::Ref<ToggleButton> CloudSaveButton;
    Engine::Ref<ToggleButton> BestBaskets;
    Engine::Ref<Engine::UI::Button> PrivacyButton;
    Engine::Ref<Engine::UI::Button> RestorePurchasesButton;
    Engine::Ref<Engine::UI::Button> SupportButton;
    Engine::Ref<Engine::UI::Button> CloseButton;
    Engine::Ref<Engine::UI::Text> BuildDetailsText;
    Engine::Ref<Engine::UI::Text> CloudSaveText;

    void Show() override;
    // The screen's close: hidden, both records written, and cloud save started when switched on.
    void Hide() override;

    // Form-encodes the text for a URL, with every space as "%20".
    static std::string Escape(std::string_view url);

    void OnSupportClick();
    void OnPrivacyClick();
    void OnRestoreClick();

private:
    void HookToggle(const Engine::Ref<ToggleButton>& toggle, void (SettingsView::*handler)(bool));
    void OnSoundToggle(bool value);
    void OnMusicToggle(bool value);
    void OnVibrationToggle(bool value);
    void OnCloudSaveToggle(bool value);
    void OnBestBasketsToggle(bool value);
    void RefreshBestBaskets();
    std::string SupportAddress();

    std::optional<Services> services_;
    std::vector<Engine::ScopedConnection> connections_;
};

} // namespace Kestrix::Views
