/*
 * Drives a panel that advertises one promotion of a provider. Start launches a coroutine that
 * waits for the provider, sets up texts, link and video, and then turns the game object on or off.
 * Its first run also subscribes to config updates, and each update runs the coroutine again. Show
 * repeats the same eligibility check and reports to analytics, while the coroutine activates the
 * panel without a report. Construct has to come first, because the other steps read services_.
 */
#include "monetisation/promo/PromoComponent.h"

#include "core/analytics/DesignEvent.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/save/SavePath.h"
#include "core/storage/UrlForLog.h"
#include "core/util/AppFinder.h"
#include "core/util/lifecycle/IAsyncProcessor.h"
#include "monetisation/promo/IPromoProvider.h"
#include "platform/async/Yield.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"

#include <exception>
#include <filesystem>
#include <system_error>

namespace Kestrix::Util::Promo
{

void PromoComponent::Construct(Services services)
{
    // Services has reference members and so cannot be assigned, which is why it is built in place.
    // The objects it refers to must outlive the panel.
    services_.emplace(services);
}

void PromoComponent::Start()
{
    services_->asyncProcessor.StartCoroutine(Init(true));
}

std::string PromoComponent::CachePath()
{
    return SaveData::SavePath::Get() + "/promoCache.mp4";
}

PromoPlatform PromoComponent::PlatformKey() const
{
    return services_->application.platform() == Engine::RuntimePlatform::Android ? PromoPlatform::Google
                                                                                 : PromoPlatform::Apple;
}

std::string PromoComponent::AppIdentifierOf(const PromoConfig* promo) const
{
    // A null promotion or one without an entry for this platform gives an empty identifier, so
    // Show can pass on the result of GetPromo unchecked.
    if (promo == nullptr)
        return {};
    const auto found = promo->AppIdentifier.find(PlatformKey());
    return found != promo->AppIdentifier.end() ? found->second : std::string();
}

bool PromoComponent::ShouldShowPromo(const std::string& identifier) const
{
    IPromoProvider& provider = services_->promoProvider;
    // The order matters: the app finder is asked last, once the provider is known to hold the
    // promotion.
    return provider.IsPromotionAvailable() && provider.HasPromotion(PromotionId) &&
           !services_->appFinder.IsAppInstalled(identifier);
}

void PromoComponent::Show()
{
    if (!ShouldShowPromo(AppIdentifierOf(services_->promoProvider.GetPromo(PromotionId))))
        return;
    services_->analytics.SendDesignEvent(Analytics::DesignEvent::ShowPromotion);
    gameObject().SetActive(true);
}

void PromoComponent::Hide()
{
    gameObject().SetActive(false);
}

void PromoComponent::ClickPromo(const std::string& url)
{
    services_->analytics.SendDesignEvent(Analytics::DesignEvent::ClickPromotion);
    services_->application.OpenURL(url);
}

void PromoComponent::ConfigUpdated()
{
    services_->asyncProcessor.StartCoroutine(Init(false));
}

Async::Routine PromoComponent::Init(bool firstTime)
{
    Engine::Debug::Log("PromoComponent.Init");
    IPromoProvider& provider = services_->promoProvider;
    // Nothing is read from the provider before it is ready. Until then the game object keeps its
    // active state.
    co_await Async::WaitUntil([&provider] { return provider.IsReady(); });

    const PromoConfig* promo = provider.GetPromo(PromotionId);
    if (promo != nullptr && ShouldShowPromo(AppIdentifierOf(promo)))
    {
        Engine::Debug::Log("Promotions found");
        SetupPromo(*promo);
        gameObject().SetActive(true);
    }
    else
    {
        Engine::Debug::Log("No promotion found with id: " + PromotionId);
        gameObject().SetActive(false);
    }
    // Updates pass false and reuse this connection.
    if (firstTime)
        configUpdated_ = provider.OnConfigUpdated().Add([this] { ConfigUpdated(); });
}

void PromoComponent::SetupPromo(const PromoConfig& promo)
{
    if (Caption)
        Caption->SetText(promo.Caption.GetLocalized());
    if (Title)
        Title->SetText(promo.Title.GetLocalized());
    // Not awaited, so the panel appears with its texts while the video is still downloading.
    SetupVideo(promo.ContentUrl).Forget();
    const auto link = promo.ActionUrls.find(PlatformKey());
    std::string url = link != promo.ActionUrls.end() ? link->second : std::string();
    // The handler owns its copy of the link, since a later document may replace the config.
    // Assigning click_ drops the handler of an earlier setup.
    if (YesAction)
        click_ = YesAction->onClick().Add([this, url = std::move(url)] { ClickPromo(url); });
}

Async::Task<void> PromoComponent::SetupVideo(std::string contentUrl)
{
    const std::string cache = CachePath();
    std::error_code ignored;
    // All promotions share this path, so the previous video goes first. The error_code overload
    // keeps a failed removal from throwing.
    std::filesystem::remove(cache, ignored);
    try
    {
        co_await services_->promoProvider.DownloadAndCachePromoVideo(contentUrl, cache);
    }
    catch (const Async::TaskCanceledError&)
    {
        throw; // the panel is gone
    }
    catch (const std::exception& error)
    {
        Engine::Debug::Log("Could not download video " + Storage::UrlForLog(contentUrl) + " " + cache + " " +
                           error.what());
    }
    // A later setup plays into the same player and texture.
    if (!renderTexture_)
        renderTexture_ = std::make_shared<Engine::RenderTexture>(VideoSide, VideoSide, VideoDepth);
    if (videoPlayer_ == nullptr)
        videoPlayer_ = &gameObject().AddComponent<Engine::VideoPlayer>();
    videoPlayer_->SetUrl(cache);
    videoPlayer_->SetIsLooping(true);
    videoPlayer_->SetTargetTexture(renderTexture_);
    if (Content)
        Content->SetTexture(renderTexture_);
    videoPlayer_->Play();
}

} // namespace Kestrix::Util::Promo
