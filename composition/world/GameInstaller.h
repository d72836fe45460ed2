#pragma once

#include "platform/di/Installer.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Kestrix::Views
{
class AudioClips;
class PopupDialogView;
class SharedOverlayView;
class StoreView;
} // namespace Kestrix::Views

namespace Zoravel::Tutorial
{
class TutorialManager;
}

namespace Zoravel::UI
{
class DoubleCurrencyButton;
class ShopButton;
} // namespace Zoravel::UI

namespace Zoravel::Views
{
class ISurpriseBoxView;
class WelcomeBackView;
} // namespace Zoravel::Views

namespace Zoravel::Installer
{

// Fills the world scene's container with the world's services, views, commands, factories and
// signals. Features not built yet are bound as their stand-ins, or not at all while nothing
// asks for them.
class GameInstaller final : public Engine::Component, public Di::Installer
{
public:
    static constexpr int TweenCapacity = 1200;

    // Set by the scene.
    Engine::Ref<Views::WelcomeBackView> WelcomeBackView;
    Engine::Ref<Kestrix::Views::PopupDialogView> PopupDialogView;
    Engine::Ref<Kestrix::Views::SharedOverlayView> SharedOverlayView;
    Engine::Ref<Kestrix::Views::AudioClips> AudioClips;
    Engine::Ref<Tutorial::TutorialManager> TutorialManager;
    Engine::Ref<Kestrix::Views::StoreView> StoreView;
    Engine::Ref<UI::ShopButton> ShopButton;
    // The top bar's boost button, which the boost tutorial points at.
    Engine::Ref<UI::DoubleCurrencyButton> DoubleCurrencyButton;
    // The three layouts of the opened-gift dialog, bound under "Old", "New" and "New2".
    Engine::Ref<Views::ISurpriseBoxView> SurpriseBoxView;
    Engine::Ref<Views::ISurpriseBoxView> SurpriseBoxViewNew;
    Engine::Ref<Views::ISurpriseBoxView> SurpriseBoxViewNew2;

    void InstallBindings(Di::Container& container) override;
};

} // namespace Zoravel::Installer
