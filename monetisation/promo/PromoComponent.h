#pragma once

#include "core/analytics/IAnalyticsProvider.h"
#include "core/util/AppFinder.h"
#include "core/util/lifecycle/IAsyncProcessor.h"
#include "core/views/ISharedOverlayPanel.h"
#include "monetisation/promo/IPromoProvider.h"
#include "monetisation/promo/PromoConfig.h"
#include "platform/engine/Application.h"
#include "platform/async/Routine.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine
{
class RenderTexture;
class VideoPlayer;
namespace UI
{
class Button;
class RawImage;
class Text;
} // namespace UI
} // namespace Engine

namespace Kestrix::Util::Promo
{

// The shared overlay's cross-promotion panel: one promotion of the provider, with its title,
// caption and looping video, opening the promoted app's store page when tapped. It shows only
// while the provider holds the promotion and the promoted app is not installed.
class PromoComponent final : public Engine::Behaviour,
                             public Views::ISharedOverlayPanel,
                             public Di::Injectable<PromoComponent>
{
public:
    struct Services
    {
        IAsyncProcessor& asyncProcessor;
        IPromoProvider& promoProvider;
        AppFinder& appFinder;
        Analytics::IAnalyticsProvider& analytics;
        Engine::Application& application;
    };
    using InjectConstruct = Di::Deps<IAsyncProcessor&, IPromoProvider&, AppFinder&, Analytics::IAnalyticsProvider&,
                                     Engine::Application&>;
    void Construct(Services services);

    // The video's target, a square of this side.
    static constexpr int VideoSide = 256;
    static constexpr int VideoDepth = 16;

    // Parts of the template.
    Engine::Ref<Engine::UI::Text> Title;
    Engine::Ref<Engine::UI::Text> Caption;
    Engine::Ref<Engine::UI::RawImage> Content;
    Engine::Ref<Engine::UI::Button> YesAction;
    std::string PromotionId;

    void Show() override;
    void Hide() override;
    void ClickPromo(const std::string& url);
    // The provider read its document again.
    void ConfigUpdated();

    // The one video file of every promotion, in the save folder.
    static std::string CachePath();
    PromoPlatform PlatformKey() const;
    Engine::VideoPlayer* videoPlayer() const { return videoPlayer_; }
    const std::shared_ptr<Engine::RenderTexture>& renderTexture() const { return renderTexture_; }

protected:
    void Start() override;

private:
    Async::Routine Init(bool firstTime);
    bool ShouldShowPromo(const std::string& identifier) const;
    std::string AppIdentifierOf(const PromoConfig* promo) const;
    void SetupPromo(const PromoConfig& promo);
    Async::Task<void> SetupVideo(std::string contentUrl);

    std::optional<Services> services_;
    Engine::VideoPlayer* videoPlayer_ = nullptr;
    std::shared_ptr<Engine::RenderTexture> renderTexture_;
    Engine::ScopedConnection click_;
    Engine::ScopedConnection configUpdated_;
};

} // namespace Kestrix::Util::Promo
