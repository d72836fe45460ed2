/*
 * Fetches the promotions document over HTTP and keeps track of when it was last read. Start,
 * settings updates and returns to the app all lead to Update, which either settles at once or
 * starts the GetConfig coroutine. That coroutine stores the outcome, marks the provider ready, and
 * only after a good parse stamps the time and raises the event. Video downloads run separately and
 * touch none of this state.
 */
#include "monetisation/promo/CdnPromoProvider.h"

#include "core/settings/IServerSettings.h"
#include "core/storage/UrlForLog.h"
#include "core/util/lifecycle/IApplicationLifecycle.h"
#include "core/util/lifecycle/IAsyncProcessor.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "platform/async/Yield.h"
#include "platform/engine/Debug.h"
#include "platform/net/IHttpClient.h"
#include "platform/runtime/Format.h"

#include <fstream>
#include <stdexcept>
#include <string_view>

namespace Kestrix::Util::Promo
{

namespace
{

bool Succeeded(const Net::HttpResponse& response)
{
    // Needs both no transport error and a 2xx status: 204 passes, 304 and 404 do not.
    return response.error.empty() && response.status >= 200 && response.status < 300;
}

std::string ErrorText(const Net::HttpResponse& response)
{
    // The transport error comes first; without one the status is shown, for example "HTTP/1.1
    // 404".
    return !response.error.empty() ? response.error : Engine::Format("HTTP/1.1 {0}", response.status);
}

} // namespace

CdnPromoProvider::CdnPromoProvider(ITimeProvider& time, IApplicationLifecycle& lifecycle, IServerSettings& settings,
                                   IAsyncProcessor& asyncProcessor, Net::IHttpClient& http)
    : time_(time), lifecycle_(lifecycle), settings_(settings), asyncProcessor_(asyncProcessor), http_(http)
{
    // Connected on construction, so a settings update can start a read even before Initialize.
    settingsUpdated_ = settings_.OnSettingsUpdated().Add(
        [this](IServerSettings&)
        {
            Engine::Debug::Log("OnSettingsUpdated PromoProvider");
            Update();
        });
}

void CdnPromoProvider::Initialize()
{
    isReady_ = false;
    Engine::Debug::Log("PromoProvider Init");
    paused_ = lifecycle_.OnApplicationPaused().Add([this](bool paused) { OnPaused(paused); });
    Update();
}

void CdnPromoProvider::Update()
{
    std::string url = settings_.PromotionConfigUrl();
    // With no address to read, the provider counts as ready at once, so whoever waits on IsReady
    // is not held up.
    if (url.empty() || url == "disabled")
    {
        isReady_ = true;
        return;
    }
    asyncProcessor_.StartCoroutine(GetConfig(std::move(url)));
}

// Takes the address by value, as the coroutine goes on running after Update has returned.
Async::Routine CdnPromoProvider::GetConfig(std::string url)
{
    Engine::Debug::Log("PromoProvider GetConfig");
    const Async::Task<Net::HttpResponse> request = http_.Get(url);
    // The lambda refers to a local of this coroutine, which stays alive while it is suspended
    // here.
    co_await Async::WaitUntil([&request] { return request.IsCompleted(); });
    const Net::HttpResponse& response = request.Result();
    bool parsed = false;
    if (!Succeeded(response))
    {
        Engine::Debug::Log(ErrorText(response));
        ClearPromotions();
    }
    else
    {
        // A view over the response bytes without a copy, valid as long as the request is.
        const std::string_view body(reinterpret_cast<const char*>(response.body.data()), response.body.size());
        Engine::Debug::Log(body);
        parsed = TryParseConfig(body);
    }
    // Set on failure too, since ready means that an attempt has finished, not that promotions
    // exist.
    isReady_ = true;
    if (parsed)
    {
        // Stamped before the event, so handlers already see the new time, the ready flag and the
        // promotions.
        lastUpdated_ = time_.Now();
        configUpdated_.Invoke();
    }
}

void CdnPromoProvider::OnPaused(bool paused)
{
    // Only the return to the app matters; going into the background is ignored.
    if (paused)
        return;
    Engine::Debug::Log("OnFocus PromoProvider");
    if (IsExpired())
    {
        Engine::Debug::Log("PromoProvider refreshing on focus");
        Update();
    }
    else
        Engine::Debug::Log("PromoProvider not expired");
}

bool CdnPromoProvider::IsExpired() const
{
    // Before the first good read the stamp is the minimum date, so the elapsed time is huge and
    // the document counts as expired. With an interval of 30, 29.5 minutes is still fresh and 30
    // is not.
    const double minutes = (time_.Now() - lastUpdated_).TotalMinutes();
    Engine::Debug::Log(Engine::Format("{0} elapsed", minutes));
    return minutes >= settings_.PromotionRefreshInterval();
}

Async::Task<bool> CdnPromoProvider::DownloadAndCachePromoVideo(std::string contentUrl, std::string localFile)
{
    Engine::Debug::Log("Downloading promo video from $" + Storage::UrlForLog(contentUrl));
    const Net::HttpResponse response = co_await http_.Get(contentUrl);
    if (!Succeeded(response))
        throw std::runtime_error("The promotion video " + Storage::UrlForLog(contentUrl) +
                                 " could not be downloaded: " + ErrorText(response));
    // Opened only after a successful answer, so a failed download leaves an earlier file
    // untouched.
    std::ofstream out(localFile, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(response.body.data()), static_cast<std::streamsize>(response.body.size()));
    // A stream that could not be opened is still in a failed state here, so this check covers that
    // as well.
    if (!out)
        throw std::runtime_error("The promotion video could not be written to " + localFile);
    co_return true;
}

Async::Task<std::vector<std::uint8_t>> CdnPromoProvider::DownloadBytes(std::string)
{
    throw std::logic_error("DownloadBytes is not supported by the web promotion provider");
    // Never reached, but it makes the function a coroutine, so the exception is stored in the task
    // and surfaces when awaited instead of at the call.
    co_return std::vector<std::uint8_t>{};
}

} // namespace Kestrix::Util::Promo
