/*
 * Talks to the referral web service and turns its answers into saved claims, gem payments and
 * screen text. Construct stores the services, subscribes to links and resumes, and starts the
 * first fetch and link check. FetchCode fills the cached status, prize level and links, from which
 * UpdatePrizeStatus and RefreshInfo draw. Validate stores an accepted code; GrantReward pays for
 * it, either at once or from OnEnable. The requests run as coroutines that can outlast the view,
 * so after a wait they make sure alive_ still exists before they touch a member.
 */
#include "services/referrals/ReferralCodeView.h"

#include "board/celebrations/IShowFancyUnlockCommand.h"
#include "board/economy/ICurrencyTracker.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/DynamicLinkData.h"
#include "core/data/GameData.h"
#include "core/dynamiclinks/IDynamicLinkProvider.h"
#include "core/dynamiclinks/StoredLinks.h"
#include "core/save/CoreSettings.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/save/NotificationsData.h"
#include "core/save/record/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/util/lifecycle/IApplicationLifecycle.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/IconSprite.h"
#include "platform/async/Yield.h"
#include "platform/di/Container.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/json/Serializer.h"
#include "platform/net/IHttpClient.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/TimeSpan.h"
#include "platform/services/clipboard/IClipboard.h"
#include "platform/services/share/IShareSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "services/referrals/AnonymousLogin.h"
#include "services/referrals/ReferralApi.h"
#include "services/referrals/ReferralViewCounterItem.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace Zoravel::Views
{
namespace
{

using Kestrix::DynamicLinks::LinkStatus;

// Counted from the end of the last successful fetch. A trigger 9 minutes later is dropped; one
// exactly 10 minutes later asks again, since the test is a strict less-than.
const Engine::TimeSpan FetchGuard = Engine::TimeSpan::FromMinutes(10);
constexpr std::size_t CodeLength = 6;
constexpr int CelebrationPriority = 2;
// Status answers and refusals are a few hundred bytes.
constexpr std::size_t AnswerLimit = 64 * 1024;
// In bytes, after trimming. A longer body, such as a whole error page, is not looked up as a text
// token.
constexpr std::size_t TokenLimit = 100;

// Counts UTF-8 code points by skipping continuation bytes, those of the form 10xxxxxx. "é1" is the
// three bytes C3 A9 31 and counts as 2.
std::size_t CodePoints(std::string_view text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The text token a refusal names: its whole body, when it reads as a token at all.
std::string RefusalToken(std::string_view body)
{
    const auto first = body.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return "REFERRAL_ERROR_GENERIC";
    // The search above found a character to keep, so the search from the end finds one too. For "
    // AB_1\n" first is 1, the last is 4 and the length is 4 - 1 + 1 = 4.
    body = body.substr(first, body.find_last_not_of(" \t\r\n") - first + 1);
    // Inner spaces, quotes or angle brackets fail the test, so a sentence, JSON or HTML gives the
    // generic text. The bytes are taken as unsigned char because std::isalnum is undefined for
    // most negative values.
    const bool token = body.size() <= TokenLimit &&
                       std::all_of(body.begin(), body.end(), [](unsigned char c)
                                   { return std::isalnum(c) != 0 || c == '_' || c == '-' || c == '.'; });
    return token ? std::string(body) : "REFERRAL_ERROR_GENERIC";
}

// Common to both calls. The path brings its own slash and is joined to the base address as it is,
// so "/status" gives an address ending in "/referral/status". The token goes into the header with
// no scheme word before it. The method keeps its default; Validate sets Post itself.
Net::HttpRequest Request(const ReferralApi& api, const char* path, const std::string& token)
{
    Net::HttpRequest request;
    request.url = api.url + path;
    request.headers.push_back({"Authorization", token});
    request.maxBodyBytes = AnswerLimit;
    return request;
}

} // namespace

void ReferralCodeView::Construct(
    Kestrix::Views::ISharedOverlayView& sharedOverlayView, Kestrix::Views::AudioClips& audioClips,
    Kestrix::Views::IViewDisplayManager& viewDisplayManager, Kestrix::DynamicLinks::IDynamicLinkProvider& links,
    Game::AnonymousLogin& login, Net::IHttpClient& http, const ReferralApi& api,
    Kestrix::SaveData::ISaveManager& saveManager,
    Kestrix::SaveData::Record::ISaveManager<Kestrix::SaveData::CoreSettings>& coreSettings,
    Kestrix::Util::IServerSettings& settings, Kestrix::Analytics::IAnalyticsProvider& analytics,
    Game::ICurrencyTracker& wallet, Commands::IShowFancyUnlockCommand& celebration, const Data::GameData& gameData,
    Kestrix::Localization::ILocalizedTextProvider& texts, Kestrix::Data::NotificationsData& notifications,
    Kestrix::Util::IApplicationLifecycle& lifecycle, ::Services::IShareSheet& shareSheet,
    ::Services::IClipboard& clipboard, const Engine::Device& device)
{
    AbstractView::Construct({sharedOverlayView, audioClips, viewDisplayManager});
    // Must come before the subscriptions and the first fetch: handlers and coroutines reach their
    // collaborators through services_. It holds references, so those objects have to outlive the
    // view.
    services_.emplace(Services{links, login, http, api, saveManager, coreSettings, settings, analytics, wallet,
                               celebration, gameData, texts, notifications, shareSheet, clipboard, device});
    shortLink_ = links.OnShortReferralLink().Add([this](const Engine::Uri& link) { OnShortLink(link); });
    deepLink_ = links.OnDeepLink().Add(
        [this](const Engine::Uri&)
        {
            FetchCode().Forget();
            CheckStoredLinks().Forget();
        });
    // The event reports both directions. Only the return to the foreground asks for a fetch, and
    // FetchGuard drops it when the last one is recent.
    paused_ = lifecycle.OnApplicationPaused().Add(
        [this](bool paused)
        {
            if (!paused)
                FetchCode().Forget();
        });
    // The two tasks interleave at their waits, so neither may count on the other's results: the
    // player's own code can still be unknown while a stored link is being checked.
    FetchCode().Forget();
    CheckStoredLinks().Forget();
}

void ReferralCodeView::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

Async::Task<std::optional<std::string>> ReferralCodeView::Token()
{
    const std::weak_ptr<int> alive = alive_;
    // No request is ever sent without the sign-in; the wait has no limit.
    Game::AnonymousLogin* login = &services_->login;
    // The lambda does not capture this. It tests alive first and touches login only while the view
    // exists; without that test, a view destroyed before the sign-in could leave the wait running
    // on.
    const Async::WaitUntil signedIn([alive, login] { return alive.expired() || login->IsAvailable(); });
    co_await signedIn;
    if (alive.expired())
        co_return std::nullopt;
    std::optional<std::string> token;
    try
    {
        // A throw leaves token empty, so callers get nullopt both when no token could be had and
        // when the view is gone. In both cases they stop without putting an error on screen.
        token = co_await services_->login.GetTokenAsync();
    }
    catch (const std::exception& failure)
    {
        if (!alive.expired())
            Engine::Debug::LogWarning(std::string("The referral service's token could not be had: ") + failure.what());
    }
    if (alive.expired())
        co_return std::nullopt;
    co_return token;
}

Async::Task<void> ReferralCodeView::FetchCode()
{
    // Taken before the first wait, while the view surely exists. After a wait this local copy is
    // what tells whether members may be read.
    const std::weak_ptr<int> alive = alive_;
    if (Engine::DateTime::UtcNow() - lastFetch_ < FetchGuard)
        co_return;
    const std::optional<std::string> token = co_await Token();
    // Token gives a value only after checking that the view is alive, so services_ is used next
    // without another check. lastFetch_ is unchanged here, and the next trigger tries again.
    if (!token)
        co_return;
    const Net::HttpResponse response = co_await services_->http.Send(Request(services_->api, "/status", *token));
    if (alive.expired())
        co_return;
    Services& s = *services_;
    std::optional<ReferralStatus> status;
    if (response.status == 200)
    {
        Engine::Debug::Log(std::string(response.Text()));
        Json::ReadResult<ReferralStatus> read = Json::Read<ReferralStatus>(response.Text());
        if (read.value)
            status = std::move(read.value);
        else
            Engine::Debug::LogWarning("The referral status does not read: " +
                                      (read.Failed() ? read.error : std::string("it is empty")));
    }
    if (!status)
    {
        // lastFetch stays, so the next trigger asks again.
        lastError_ = Text("REFERRAL_ERROR_GENERIC");
        // An answer of 200 whose body does not read lands here too and shows "Fetch Code returned
        // 200"; the log above then holds the reason.
        lastErrorDetail_ = Engine::Format("Fetch Code returned {0}", response.status);
        auto parameters = Telemetry(OwnCode());
        parameters.emplace_back("Type", std::to_string(response.status));
        s.analytics.LogEvent("ReferralFetchError", parameters);
        RefreshInfo();
        co_return;
    }

    Kestrix::SaveData::IPlayerSettings& player = s.saveManager.Settings();
    // A saved code wins over the service's answer, so a code the player has already passed on is
    // not replaced. The event is sent only when a code is first stored.
    if (OwnCode().empty() && !status->ReferralCode.empty())
    {
        player.ReferralCode = status->ReferralCode;
        s.analytics.LogEvent("ReferralCodeGenerated", Telemetry(OwnCode()));
    }
    const PrizeTable prizes = Prizes();
    // Finds the first threshold above the count and takes its index as the level. With thresholds
    // 1, 3, 5 and a count of 3, the search stops at 5 and the level is 2; with a count of 5 or
    // more nothing is found and the level is -1.
    const auto above = std::find_if(prizes.thresholds.begin(), prizes.thresholds.end(),
                                    [&](int threshold) { return threshold > status->RefCount; });
    prizeLevel_ = above == prizes.thresholds.end() ? -1 : static_cast<int>(above - prizes.thresholds.begin());
    Engine::Debug::Log(Engine::Format("Prize Level is {0}", prizeLevel_));
    // Moved only now, as the search above still reads status. UpdatePrizeStatus draws nothing
    // until lastStatus_ is set.
    lastStatus_ = std::move(status);

    if (player.ReferralLinkShort)
    {
        dynamicLinkLong_ = player.ReferralLinkLong ? Engine::Uri::TryCreate(*player.ReferralLinkLong) : std::nullopt;
        dynamicLinkShort_ = Engine::Uri::TryCreate(*player.ReferralLinkShort);
    }
    else
    {
        // The short link comes first, through OnShortReferralLink.
        std::optional<Engine::Uri> longLink;
        try
        {
            longLink = co_await s.links.GenerateReferralLink(OwnCode());
        }
        catch (const std::exception& failure)
        {
            if (!alive.expired())
                Engine::Debug::LogWarning(std::string("The referral link could not be made: ") + failure.what());
        }
        if (alive.expired())
            co_return;
        // A failed or empty result keeps the long link of an earlier fetch, so that one can still
        // be shared.
        if (longLink)
            dynamicLinkLong_ = std::move(longLink);
    }
    // Comes after the links are set, because it ends in RefreshInfo, which adds the missing-link
    // message while LinkToShare is empty.
    UpdatePrizeStatus();
    UpdateNotificationStatus();
    lastFetch_ = Engine::DateTime::UtcNow();
}

void ReferralCodeView::OnShortLink(const Engine::Uri& link)
{
    dynamicLinkShort_ = link;
    Services& s = *services_;
    // Written where the long link goes: the short field is never written, so every fetch makes
    // the link again.
    s.saveManager.Settings().ReferralLinkLong = link.OriginalString();
    s.saveManager.RequestSaveSettings();
    s.saveManager.ForceSave();
}

Async::Task<void> ReferralCodeView::CheckStoredLinks()
{
    const std::weak_ptr<int> alive = alive_;
    const std::vector<Kestrix::DynamicLinks::PendingLink> fresh =
        Kestrix::DynamicLinks::PendingLinksWith(services_->coreSettings.Data().ReceivedLinks, "referral");
    for (const auto& [index, code] : fresh)
    {
        // Looked up anew in each round and not used after the wait below, during which the list
        // may change or its storage move. The indexes in fresh were taken before the first wait,
        // hence the range check.
        const auto& links = services_->coreSettings.Data().ReceivedLinks;
        if (index >= links.size())
            continue;
        Engine::Debug::Log("Received dynamic link with referral key -> '" + code + "'");
        if (InputReferralCode)
            InputReferralCode->SetText(code);
        if (links[index].status != LinkStatus::New)
        {
            Engine::Debug::Log("Dynamic link already processed");
            continue;
        }
        // One link at a time, so the answers cannot overlap. The service's answer turns the link
        // to Processed or Error; a code turned down before the request, or a missing token, leaves
        // it New for a later check.
        co_await Validate(code, index);
        if (alive.expired())
            co_return;
    }
}

// Does the checks that need no network first, then sends the request. The code is taken by value,
// since the coroutine goes on after its caller has returned and RefreshInfo rewrites the input
// field the code may have come from.
Async::Task<bool> ReferralCodeView::Validate(std::string code, std::optional<std::size_t> linkIndex)
{
    const std::weak_ptr<int> alive = alive_;
    // The length is in code points, not bytes: six letters of which one takes two bytes make 7
    // bytes and still pass.
    if (code.empty() || CodePoints(code) != CodeLength)
    {
        SetError("REFERRAL_CODE_INVALID");
        co_return false;
    }
    if (code == OwnCode())
    {
        SetError("REFERRAL_OWN_CODE");
        co_return false;
    }
    Engine::Debug::Log("Validate dynamic link " + code);
    const std::optional<std::string> token = co_await Token();
    if (!token)
        co_return false;
    Net::HttpRequest request = Request(services_->api, "/validate", *token);
    request.method = Net::HttpMethod::Post;
    request.headers.push_back({"Content-Type", "application/json"});
    request.body =
        Json::Write(ValidationRequest{code, services_->device.deviceUniqueIdentifier()}, Json::Form::Plain);
    const Net::HttpResponse response = co_await services_->http.Send(std::move(request));
    if (alive.expired())
        co_return false;
    Services& s = *services_;
    // Does nothing for a typed code, which has no link. The index is checked again because the
    // list may have changed while the request was under way.
    auto setLinkStatus = [&s, linkIndex](LinkStatus status)
    {
        auto& links = s.coreSettings.Data().ReceivedLinks;
        if (!linkIndex || *linkIndex >= links.size())
            return;
        links[*linkIndex].status = status;
        s.coreSettings.ForceSave();
    };

    const bool accepted = response.status == 200;
    // The body of a 500 is not used as a text token. Other refusals name their own message: a 400
    // with "REFERRAL_OWN_CODE\n" shows the same text as the local check above.
    if (response.status == 500)
        SetError("REFERRAL_ERROR_GENERIC");
    else if (!accepted)
        SetError(RefusalToken(response.Text()));
    else
    {
        lastError_.clear();
        lastErrorDetail_.clear();
        // Saved before any payment. If the bonus is not paid now, OnEnable later finds a claimed
        // code without a bonus and pays it then.
        s.saveManager.Settings().ClaimedReferralCode = code;
        s.saveManager.ForceSave();
        setLinkStatus(LinkStatus::Processed);
        if (awardClaimImmediately_)
        {
            GrantReward();
            // Cleared after GrantReward, which still reads it to report the claim as "Manual"
            // rather than "Auto".
            awardClaimImmediately_ = false;
        }
    }
    Engine::Debug::Log(std::string(response.Text()));
    RefreshInfo();
    UpdateNotificationStatus();
    // A refused typed code is only shown on screen. A refused link is also reported and marked
    // Error, so that CheckStoredLinks passes it by from then on.
    if (!accepted && linkIndex)
    {
        auto parameters = Telemetry(OwnCode());
        parameters.emplace_back("Type", std::to_string(response.status));
        s.analytics.LogEvent("ReferralValidateError", parameters);
        setLinkStatus(LinkStatus::Error);
    }
    co_return accepted;
}

void ReferralCodeView::ManualValidate()
{
    // Read when the service's answer arrives, after this method has returned. A missing input
    // field gives an empty code, which Validate turns down as invalid.
    awardClaimImmediately_ = true;
    Validate(InputReferralCode ? InputReferralCode->text() : std::string(), std::nullopt).Forget();
}

void ReferralCodeView::GrantReward()
{
    Services& s = *services_;
    Kestrix::SaveData::IPlayerSettings& player = s.saveManager.Settings();
    // Makes the bonus a one-off: Validate and OnEnable can both get here for the same claim, and
    // the later one finds the flag set.
    if (player.ClaimedReferralBonus)
        return;
    const int gems = s.settings.ReferralClaimReward();
    s.wallet.RewardGems(gems, Game::GemRewardReason::ReferralValidation);
    Celebrate(gems);
    player.ClaimedReferralBonus = true;
    s.saveManager.RequestSaveSettings();
    s.saveManager.ForceSave();
    // Comes after the flag is set, so the bonus just paid no longer lights the dot.
    UpdateNotificationStatus();
    s.analytics.LogEvent("ReferralValidated", {{"Value", player.ClaimedReferralCode.value_or("")},
                                               {"Id", s.device.deviceUniqueIdentifier()},
                                               {"Type", awardClaimImmediately_ ? "Manual" : "Auto"}});
}

void ReferralCodeView::Celebrate(int gems)
{
    Services& s = *services_;
    s.celebration.Invoke(Text("REFERRAL_REWARD"), std::to_string(gems), Kestrix::Views::IconSprite(s.gameData.GemsIcon),
                         CelebrationPriority, false);
}

// Reads the settings afresh at each call. The two lists belong together by index, so if either one
// throws, both come back empty and every position pays 0.
ReferralCodeView::PrizeTable ReferralCodeView::Prizes()
{
    try
    {
        return {services_->settings.ReferralRewardThresholds(), services_->settings.ReferralRewardAmounts()};
    }
    catch (const std::exception& failure)
    {
        Engine::Debug::LogWarning(std::string("The referral prizes do not read; none is offered: ") + failure.what());
        return {};
    }
}

int ReferralCodeView::PrizeFor(int position)
{
    const PrizeTable prizes = Prizes();
    // Searches from the back so that the last of several equal thresholds wins. With thresholds 1,
    // 3, 3, 5 and amounts 10, 20, 30, 40, position 3 is met at index 2: rend() - last is 3, less 1
    // gives 2, and the prize is 30.
    const auto last = std::find(prizes.thresholds.rbegin(), prizes.thresholds.rend(), position);
    if (last == prizes.thresholds.rend())
        return 0;
    const auto index = static_cast<std::size_t>(prizes.thresholds.rend() - last - 1);
    if (index < prizes.amounts.size())
        return prizes.amounts[index];
    // Warns once per view, since UpdatePrizeStatus asks for every counter at each redraw and would
    // repeat the message.
    if (!warnedShortAmounts_)
    {
        warnedShortAmounts_ = true;
        Engine::Debug::LogWarning(Engine::Format(
            "ReferralRewardAmounts has {0} amounts for {1} thresholds; a threshold without one pays 0",
            prizes.amounts.size(), prizes.thresholds.size()));
    }
    return 0;
}

void ReferralCodeView::UpdatePrizeStatus()
{
    // Until a fetch has succeeded there is no count to draw, and the counters keep the look they
    // have.
    if (!services_ || !lastStatus_)
        return;
    const int refCount = lastStatus_->RefCount;
    const std::vector<int>& collected = services_->saveManager.Settings().CollectedReferralPrizes;
    std::optional<int> stillNeeded;
    for (std::size_t i = 0; i < CounterItems.size(); ++i)
    {
        const int position = static_cast<int>(i) + 1;
        const int prize = PrizeFor(position);
        // Keeps the nearest unreached position that pays. With 2 referrals and prizes at positions
        // 1, 3 and 5, position 3 sets it to 1 and position 5 leaves it alone. It stands before the
        // null check, so a position without a counter in the scene still counts for the text.
        if (!stillNeeded && prize > 0 && position > refCount)
            stillNeeded = position - refCount;
        ReferralViewCounterItem* item = CounterItems[i].Get();
        if (item == nullptr)
            continue;
        item->SetValue(std::to_string(prize));
        using State = ReferralViewCounterItem::State;
        // The order of the tests matters: an unreached position is Inactive whatever the list
        // says, and only a reached one is looked up. Highlighted is what remains, reached but not
        // yet collected.
        if (refCount < position)
            item->SetState(State::Inactive);
        else if (std::find(collected.begin(), collected.end(), position) != collected.end())
            item->SetState(State::Active);
        else
            item->SetState(State::Highlighted);
    }
    // When no position ahead in the row pays anything, the final text is used, with the count
    // alone.
    if (StatusTextLabel)
        StatusTextLabel->SetText(stillNeeded
                                     ? Engine::Format(Text("REFERRAL_STATUS_PROGRESS"), refCount, *stillNeeded)
                                     : Engine::Format(Text("REFERRAL_STATUS_FINAL"), refCount));
    RefreshInfo();
}

void ReferralCodeView::CollectReward(int position)
{
    Services& s = *services_;
    // A reference into the player's settings, so the push_back below changes the saved data
    // itself, and a second tap on the same position is turned away by this search.
    std::vector<int>& collected = s.saveManager.Settings().CollectedReferralPrizes;
    if (std::find(collected.begin(), collected.end(), position) != collected.end())
    {
        Engine::Debug::LogWarning(Engine::Format("Reward {0} was already collected", position));
        return;
    }
    // A reached position without a prize is only marked: no payment of nothing, no celebration.
    if (const int prize = PrizeFor(position); prize > 0)
    {
        s.wallet.RewardGems(prize, Game::GemRewardReason::Referral);
        Celebrate(prize);
    }
    collected.push_back(position);
    s.saveManager.ForceSave();
    // Redraws from the list just changed, which turns a reached counter from Highlighted to
    // Active.
    UpdatePrizeStatus();
    UpdateNotificationStatus();
}

void ReferralCodeView::UpdateNotificationStatus()
{
    if (!services_)
        return;
    const Kestrix::SaveData::IPlayerSettings& player = services_->saveManager.Settings();
    const bool prizeWaiting = static_cast<int>(player.CollectedReferralPrizes.size()) < prizeLevel_;
    // True from the moment a claim is stored until GrantReward has paid it, as with a link claim
    // waiting for the next opening.
    const bool bonusUnpaid = player.ClaimedReferralCode.has_value() && !player.ClaimedReferralBonus;
    // A flag, not a tally: a waiting prize and an unpaid bonus together still give 1.
    services_->notifications.SetCount(Kestrix::Data::NotificationType::Referral, prizeWaiting || bonusUnpaid ? 1 : 0);
}

void ReferralCodeView::RefreshInfo()
{
    if (!services_)
        return;
    const Kestrix::SaveData::IPlayerSettings& player = services_->saveManager.Settings();
    const bool claimed = player.ClaimedReferralCode.has_value();
    if (ClaimButton)
        ClaimButton->SetInteractable(!claimed);
    if (InputReferralCode)
    {
        InputReferralCode->SetInteractable(!claimed);
        // Shows the claimed code or empties the field, so text typed but not claimed does not
        // survive a refresh.
        InputReferralCode->SetText(player.ClaimedReferralCode.value_or(""));
    }
    // Added even when there is no other error; the label then starts with a line break. It goes
    // away once a long link is known, so it also shows before the first fetch has finished.
    const std::string suffix = LinkToShare().empty() ? "\n" + Text("REFER_ERROR_GENERATING_LINK") : std::string();
    if (ReferralCode)
        ReferralCode->SetText(OwnCode());
    if (ErrorTextLabel)
        ErrorTextLabel->SetText(lastError_ + suffix);
    if (InfoError)
        InfoError->SetText(lastErrorDetail_ + suffix);
}

void ReferralCodeView::SetError(const std::string& token)
{
    lastError_ = Text(token);
    // Both labels get the same text here, whereas a failed fetch puts the response status into the
    // detail.
    lastErrorDetail_ = lastError_;
    const Engine::DateTime now = Engine::DateTime::UtcNow();
    lastErrorTime_ = now;
    if (gameObject().activeInHierarchy())
        lastShowTime_ = now;
    Engine::Debug::LogError(token);
    RefreshInfo();
}

void ReferralCodeView::Show()
{
    // An error from while the screen was hidden shows once, at this opening.
    if (lastShowTime_ > lastErrorTime_)
    {
        lastError_.clear();
        lastErrorDetail_.clear();
        if (ErrorTextLabel)
            ErrorTextLabel->SetText("");
        if (InfoError)
            InfoError->SetText("");
    }
    AbstractQueuedView::Show();
    lastShowTime_ = Engine::DateTime::UtcNow();
}

void ReferralCodeView::OnEnable()
{
    AbstractQueuedView::OnEnable();
    // Before Construct there are no settings to show or pay from.
    if (!services_)
        return;
    RefreshInfo();
    const Kestrix::SaveData::IPlayerSettings& player = services_->saveManager.Settings();
    // Pays the claims that were stored without payment, such as those from links.
    if (player.ClaimedReferralCode && !player.ClaimedReferralBonus)
        GrantReward();
}

void ReferralCodeView::Start()
{
    const bool linkKnown = !LinkToShare().empty();
    // The handlers capture this, so their connections are kept in buttons_, with the view. Buttons
    // not set in the scene are skipped.
    auto wire = [this](const Engine::Ref<Engine::UI::Button>& button, std::function<void()> action)
    {
        if (button)
            buttons_.emplace_back(button->onClick().Add(std::move(action)));
    };
    wire(ReferButton, [this] { Share(); });
    wire(ShareButton, [this] { Share(); });
    wire(CopyButton, [this] { CopyToClipboard(); });
    wire(CloseButton, [this] { Hide(); });
    wire(InfoButton, [this] { if (InfoPanel) InfoPanel->SetActive(true); });
    wire(CloseInfoButton, [this] { if (InfoPanel) InfoPanel->SetActive(false); });
    wire(ClaimButton, [this] { ManualValidate(); });
    // The position is captured by value as index + 1, so the first counter collects position 1,
    // the numbering that CollectReward and the saved list use.
    for (std::size_t i = 0; i < CounterItems.size(); ++i)
        if (CounterItems[i])
            buttons_.emplace_back(
                CounterItems[i]->OnClick().Add([this, position = static_cast<int>(i) + 1] { CollectReward(position); }));
    for (const Engine::Ref<Engine::UI::Button>* button : {&ReferButton, &ShareButton})
        if (*button)
            (*button)->SetInteractable(linkKnown);
}

std::string ReferralCodeView::LinkToShare() const
{
    // A short link alone is not shared. It can arrive while FetchCode is still waiting for the
    // long one.
    if (!dynamicLinkLong_)
        return {};
    return dynamicLinkShort_ ? dynamicLinkShort_->OriginalString() : dynamicLinkLong_->OriginalString();
}

void ReferralCodeView::Share()
{
    const std::string link = LinkToShare();
    if (link.empty())
        return;
    Services& s = *services_;
    auto parameters = Telemetry(OwnCode());
    // Only the path and query are reported, not the host. A long link is reported without a
    // "Type".
    if (dynamicLinkShort_)
        parameters.emplace_back("Type", dynamicLinkShort_->AbsolutePath() + dynamicLinkShort_->Query());
    s.analytics.LogEvent("ReferralShareLink", parameters);
    if (!s.shareSheet.Share({.imagePath = {}, .subject = Text("REFERRAL_SUBJECT"), .text = link}))
        Engine::Debug::LogWarning("The referral link could not be shared");
}

void ReferralCodeView::CopyToClipboard()
{
    Services& s = *services_;
    s.clipboard.SetText(OwnCode());
    s.analytics.LogEvent("ReferralCodeCopied", Telemetry(OwnCode()));
}

// Empty stands for no code yet, which lets FetchCode store one. It reads services_ unchecked, so
// like Telemetry and Text it may be called only after Construct.
std::string ReferralCodeView::OwnCode() const
{
    return services_->saveManager.Settings().ReferralCode.value_or("");
}

std::vector<std::pair<std::string, std::string>> ReferralCodeView::Telemetry(std::string value) const
{
    return {{"Value", std::move(value)}, {"Id", services_->device.deviceUniqueIdentifier()}};
}

std::string ReferralCodeView::Text(const std::string& token) const
{
    return services_->texts.GetLocalString(token);
}

} // namespace Zoravel::Views
