#pragma once

#include "board/economy/IWelcomeBackView.h"
#include "core/views/AbstractQueuedView.h"
#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Ref.h"

#include <optional>

namespace Engine::UI
{
class Button;
class Image;
class Text;
} // namespace Engine::UI

namespace Kestrix::Util
{
class IServerSettings;
class NumberFormatter;
} // namespace Kestrix::Util

namespace Zoravel::Views
{

// The welcome-back dialog: the hearts of the time away, an advert button that doubles them and
// a gem button that triples them. Queuing it enables both buttons; the advert button disables
// them until the offer answers.
class WelcomeBackView final : public Kestrix::Views::AbstractQueuedView,
                              public IWelcomeBackView,
                              public Di::IInjectable
{
public:
    struct Services
    {
        Kestrix::Views::AbstractView::Services view;
        Kestrix::Util::NumberFormatter& numberFormatter;
        Kestrix::Util::IServerSettings& serverSettings;
    };
    using InjectConstruct = Di::Deps<Kestrix::Views::ISharedOverlayView&, Kestrix::Views::AudioClips&,
                                     Kestrix::Views::IViewDisplayManager&, Kestrix::Util::NumberFormatter&,
                                     Kestrix::Util::IServerSettings&>;
    void Construct(Services services);

    // Scene references.
    Engine::Ref<Engine::UI::Text> coinsAmountLabel;
    Engine::Ref<Engine::UI::Button> watchAdButton;
    Engine::Ref<Engine::UI::Button> spendGemsButton;
    Engine::Ref<Engine::UI::Text> gemCostText;
    Engine::Ref<Engine::UI::Text> watchAdText;
    Engine::Ref<Engine::UI::Image> coinsIcon;
    Engine::Ref<Engine::UI::Image> doubleCoinsIcon;
    // Closes the dialog: the base amount is already credited.
    Engine::Ref<Engine::UI::Button> closeButton;

    Engine::Sink<> OnButtonPressed() override { return buttonPressed_; }
    Engine::Sink<> OnGemButtonPressed() override { return gemButtonPressed_; }
    void SetCoinLabel(float coinAmount) override;
    bool IsShowing() const override;
    void EnableNormalLayout() override;
    void EnableDoubleCurrencyLayout() override;
    void EnableButtons() override;
    std::string DoubleHeartsIcon() const override;

    void WatchAdButtonpressed();
    void SpendGemsButtonPressed();

    // Queuing enables both buttons first.
    void QueueForDisplay() override;
    void Hide() override { AbstractQueuedView::Hide(); }
    bool DestroyOnClose() const override { return AbstractQueuedView::DestroyOnClose(); }
    void SetDestroyOnClose(bool destroyOnClose) override
    {
        AbstractQueuedView::SetDestroyOnClose(destroyOnClose);
    }
    void Destroy() override { AbstractQueuedView::Destroy(); }

protected:
    void Start() override;

private:
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    void SetButtonsInteractable(bool interactable);
    void SetLayout(bool normal);

    std::optional<Services> services_;
    Engine::Event<> buttonPressed_;
    Engine::Event<> gemButtonPressed_;
    Engine::ScopedConnection watchAd_;
    Engine::ScopedConnection spendGems_;
    Engine::ScopedConnection close_;
};

} // namespace Zoravel::Views
