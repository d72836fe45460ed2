#pragma once

#include "board/economy/IFreeCurrencyView.h"
#include "core/views/AbstractQueuedView.h"
#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine::UI
{
class Button;
class Image;
class Text;
} // namespace Engine::UI

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::Util
{
class NumberFormatter;
}

namespace Zoravel::Commands
{
class IShowFancyUnlockCommand;
}

namespace Zoravel::Views
{

// The free hearts or gems dialog of one drawn offer: its advert button hands the offer to the
// free-currency service, closing it declines the offer, and a paid offer closes it with the
// reward's celebration.
class FreeCurrencyView final : public Kestrix::Views::AbstractQueuedView,
                               public IFreeCurrencyView,
                               public Di::IInjectable
{
public:
    struct Services
    {
        Kestrix::Views::AbstractView::Services view;
        Commands::IShowFancyUnlockCommand& celebrations;
        const Kestrix::Localization::ILocalizedTextProvider& texts;
        const Kestrix::Util::NumberFormatter& numberFormatter;
    };
    using InjectConstruct = Di::Deps<Kestrix::Views::ISharedOverlayView&, Kestrix::Views::AudioClips&,
                                     Kestrix::Views::IViewDisplayManager&, Commands::IShowFancyUnlockCommand&,
                                     const Kestrix::Localization::ILocalizedTextProvider&,
                                     const Kestrix::Util::NumberFormatter&>;
    void Construct(Services services);

    // Set by the scene.
    Engine::Ref<Engine::UI::Text> TxtAward;
    Engine::Ref<Engine::UI::Image> ImgAward;
    Engine::Ref<Engine::UI::Button> WatchAdButton;
    Engine::Ref<Engine::UI::Button> CloseButton;
    Engine::SpritePtr HeartSprite;
    Engine::SpritePtr GemSprite;
    Engine::Ref<Engine::UI::Text> HeadlineText;
    Engine::Ref<Engine::UI::Text> TitleText;

    void Show(std::shared_ptr<Game::FreeCurrencyOffer> offer) override;
    using AbstractQueuedView::Show;
    void AwardGranted() override;
    // The advert button.
    void Invoke();
    // Closing declines the offer.
    void Hide() override;
    const std::shared_ptr<Game::FreeCurrencyOffer>& ActiveOffer() const { return activeOffer_; }

protected:
    void Start() override;

private:
    // Construct with what InjectConstruct names; defined where the dependencies are complete.
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    std::string AwardText() const;
    const Engine::SpritePtr& AwardSprite() const;
    const char* TitleToken() const;

    std::optional<Services> services_;
    std::shared_ptr<Game::FreeCurrencyOffer> activeOffer_;
    Engine::ScopedConnection watch_;
    Engine::ScopedConnection close_;
};

} // namespace Zoravel::Views
