/*
 * Receives the links that open the game and builds referral links from a downloaded configuration.
 * ConsentGranted subscribes to both sources: links run through OnLinkReceived into HandleLink,
 * where ExternalLinkReceived joins them, and settings updates run into LoadConfiguration. That
 * coroutine replaces linkConfig_ as a whole, and GenerateReferralLink waits until it is set. Both
 * coroutines keep a weak pointer to alive_ and test it after every wait, before they touch a
 * member again.
 */
#include "services/links/HostedDynamicLinkProvider.h"

#include "core/dynamiclinks/LinkForLog.h"
#include "core/save/record/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/storage/ICloudStore.h"
#include "core/storage/UrlForLog.h"
#include "core/util/errors/IExceptionHandler.h"
#include "platform/async/Yield.h"
#include "platform/engine/Debug.h"
#include "platform/json/Serializer.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/UriBuilder.h"
#include "platform/services/links/IDynamicLinks.h"
#include "platform/services/links/LaunchIntent.h"

#include <exception>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace Kestrix::DynamicLinks
{
namespace
{

// The result is a view into the caller's text, so it is valid only as long as that text. Inner
// blanks stay: "  a b " gives "a b".
std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view Blanks = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(Blanks);
    // With nothing but blanks there is no first character, and substr would throw for npos.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// The search goes on behind the inserted value, so a value that contains the placeholder is not
// expanded again: CODE replaced by CODE12 in "/CODE/?r=CODE" gives "/CODE12/?r=CODE12" and ends.
std::string ReplaceAll(std::string text, std::string_view placeholder, std::string_view value)
{
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

} // namespace

HostedDynamicLinkProvider::HostedDynamicLinkProvider(
    SaveData::Record::ISaveManager<SaveData::CoreSettings>& coreSettings, Util::IServerSettings& settings,
    Storage::ICloudStore& cloudStore, Util::IExceptionHandler& exceptionHandler, ::Services::IDynamicLinks& links)
    : coreSettings_(coreSettings), settings_(settings), cloudStore_(cloudStore), exceptionHandler_(exceptionHandler),
      links_(links)
{
}

void HostedDynamicLinkProvider::ConsentGranted()
{
    linkReceived_ = links_.LinkReceived().Add([this](const Engine::Uri& link) { OnLinkReceived(link); });
    settingsUpdated_ = settings_.OnSettingsUpdated().Add(
        [this](Util::IServerSettings& settings) { LoadConfiguration(settings).Forget(); });
}

void HostedDynamicLinkProvider::Dispose()
{
    settingsUpdated_.Disconnect();
}

Async::Task<void> HostedDynamicLinkProvider::LoadConfiguration(Util::IServerSettings& settings)
{
    // alive_ dies with the provider, so an expired pointer after a wait means that "this" is gone.
    const std::weak_ptr<int> alive = alive_;
    const std::string url = settings.DynamicLinkConfigUrl();
    Engine::Debug::Log("DynamicLinkConfig Url " + Storage::UrlForLog(url));
    if (url.empty())
        co_return;
    try
    {
        const std::vector<std::uint8_t> bytes = co_await cloudStore_.GetBytes(url);
        if (alive.expired())
            co_return;
        Engine::Debug::Log("DynamicLinkConfig Parse Json");
        // Parsed into a fresh object that is published only after a complete read, so a document
        // that fails halfway leaves linkConfig_ as it was.
        auto config = std::make_shared<DynamicLinkConfiguration>();
        std::string error;
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (!Json::ReadInto(text, *config, error))
            throw std::runtime_error(error.empty() ? "the configuration is empty" : error);
        linkConfig_ = std::move(config);
    }
    catch (const std::exception& failure)
    {
        // A download can also fail after the provider is gone; exceptionHandler_ must not be
        // reached through it then.
        if (alive.expired())
            co_return;
        Engine::Debug::LogError(std::string("Error loading dynamic link config ") + failure.what());
        exceptionHandler_.LogException("DynamicLinkException", failure);
    }
}

void HostedDynamicLinkProvider::OnLinkReceived(const Engine::Uri& link)
{
    // The activity shown again with the intent that brought this link: handled before.
    ::Services::LaunchIntent& intent = links_.CurrentIntent();
    if (intent.HasExtra(ConsumedExtra))
        return;
    HandleLink(link);
    // Marked only once HandleLink has returned: if storing or announcing throws, the intent stays
    // unmarked and the link counts as new when it is shown again.
    intent.PutExtra(ConsumedExtra, "1");
}

// No intent stands behind these links, so there is no check for a repeat: the same uri passed
// twice is saved and announced twice.
void HostedDynamicLinkProvider::ExternalLinkReceived(const Engine::Uri& uri)
{
    Engine::Debug::Log("ExternalLinkReceived");
    HandleLink(uri);
}

void HostedDynamicLinkProvider::HandleLink(const Engine::Uri& link)
{
    Engine::Debug::Log(Engine::Format("Received dynamic link '{0}'", LinkForLog(link.OriginalString())));
    // The save data gets the full text, while the log line above gets only what LinkForLog leaves
    // of it.
    coreSettings_.Data().AddLink(link.OriginalString());
    // Kept before anyone acts on it, so a crash or a kill cannot lose it.
    coreSettings_.ForceSave();
    deepLink_.Invoke(link);
}

std::string HostedDynamicLinkProvider::LongLinkQuery(const DynamicLinkConfiguration& config,
                                                     const std::string& referralCode)
{
    if (config.ReferralCodeDynamicLink().empty())
        throw std::invalid_argument("The deep-link configuration has no referral link template");
    // ReplaceAll needs this check: an empty placeholder matches at every position, and its loop
    // would never end.
    if (config.ReferralCodeReplaceString().empty())
        throw std::invalid_argument("The deep-link configuration has no referral code placeholder");
    const std::string link =
        ReplaceAll(config.ReferralCodeDynamicLink(), config.ReferralCodeReplaceString(), referralCode);
    // The table holds views, which is why the expanded link has a named variable that outlives the
    // loop. The bundle id fills both apn and ibi.
    const std::pair<const char*, std::string_view> parameters[] = {
        {"link", link},
        {"apn", config.BundleId()},
        {"isi", config.IosAppId()},
        {"ibi", config.BundleId()},
        {"ius", config.UrlScheme()},
        {"utm_campaign", config.Campaign()},
        {"utm_medium", config.Medium()},
        {"utm_source", config.Source()},
        {"efr", config.SkipAppPreview()},
        {"ofl", config.NonMobileLink()},
        {"st", config.SocialTitle()},
        {"sd", config.SocialDescription()},
        {"si", config.SocialImageLink()},
    };
    std::string query;
    for (const auto& [name, value] : parameters)
    {
        // Values are trimmed but not percent-encoded here; "Play with me" keeps its spaces until
        // the URI is built.
        const std::string_view trimmed = Trimmed(value);
        if (trimmed.empty())
            continue;
        if (!query.empty())
            query += '&';
        query += name;
        query += '=';
        query += trimmed;
    }
    // Appended as one piece without comparing names, so an extra "ofl=x" can stand beside an ofl
    // from the table.
    if (const std::string_view extra = Trimmed(config.ExtraQueryItems()); !extra.empty())
    {
        query += '&';
        query += extra;
    }
    return query;
}

// The long link is the result; the short one goes only to the listeners of shortReferralLink_,
// before the task completes. The code is taken by value because the coroutine may wait long after
// the caller's string is gone.
Async::Task<Engine::Uri> HostedDynamicLinkProvider::GenerateReferralLink(std::string referralCode)
{
    const std::weak_ptr<int> alive = alive_;
    // The order of the two tests matters: once alive has expired, linkConfig_ may no longer be
    // read. Expiry also ends the wait, which has no time limit.
    const Async::WaitUntil configured([alive, this] { return alive.expired() || linkConfig_ != nullptr; });
    co_await configured;
    if (alive.expired())
        throw std::runtime_error("The deep-link provider has stopped");
    const std::shared_ptr<const DynamicLinkConfiguration> config = linkConfig_;
    const Engine::UriBuilder parts{config->Scheme(), config->Host(), config->Path(), LongLinkQuery(*config, referralCode)};
    const std::optional<Engine::Uri> longLink = parts.ToUri();
    if (!longLink)
        throw std::invalid_argument("The deep-link configuration makes no link: " + parts.ToString());
    Engine::Debug::Log("dynamic link Generated long link " + longLink->OriginalString());

    // Stays empty when shortening fails; the caller still gets the long link.
    std::optional<Engine::Uri> shortLink;
    try
    {
        shortLink = co_await links_.GetShortLink(*longLink, ::Services::ShortLinkSuffix::Short);
    }
    catch (const std::exception&)
    {
        if (!alive.expired())
            Engine::Debug::LogError("Error generating dynamic link");
    }
    // Tested on the failure path too, since the catch block falls through to here and
    // shortReferralLink_ is a member.
    if (alive.expired())
        throw std::runtime_error("The deep-link provider has stopped");
    if (shortLink)
    {
        Engine::Debug::Log("Dynamic link Generated short link " + shortLink->OriginalString());
        shortReferralLink_.Invoke(*shortLink);
    }
    co_return *longLink;
}

} // namespace Kestrix::DynamicLinks
