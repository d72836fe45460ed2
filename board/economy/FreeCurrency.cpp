/*
 * Turns the remote offer table into items, draws one offer at a time and pays it once its advert
 * has run. Refresh must have filled configuredItems_ before NextAward draws from it; the draw
 * waits in activeOffer_. The offer's own calls come back to this service through the shared link.
 * Invoke then asks for the advert by signal, and the VideoCompleted answer is checked against
 * activeOffer_ before the wallet is paid.
 */
#include "board/economy/FreeCurrency.h"

#include "board/economy/ICurrencyGranter.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/economy/IFreeCurrencyView.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/settings/IServerSettings.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/IRandomSource.h"
#include "platform/runtime/Invariant.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

namespace Zoravel::Game
{

namespace
{

constexpr float DefaultMidChance = 0.5f;
constexpr float SecondsPerMinute = 60.0f;

// The parts of the text between the separators, empty parts included.
template <class Visit>
void Split(std::string_view text, char separator, Visit visit)
{
    // Visits at least once: an empty text gives one empty part, and "a||b" gives "a", "" and "b".
    while (true)
    {
        const std::size_t at = text.find(separator);
        visit(text.substr(0, at));
        // Has to come before remove_prefix: npos + 1 wraps to 0, so nothing would be removed and
        // the loop would not end.
        if (at == std::string_view::npos)
            return;
        text.remove_prefix(at + 1);
    }
}

} // namespace

// shared_from_this needs an offer owned by a shared_ptr, as GenerateOffer makes it. The pointer
// passed on also keeps the offer alive if the service drops its own during the call.
void FreeCurrencyOffer::Show()
{
    if (FreeCurrency* service = Service())
        service->Show(shared_from_this());
}

void FreeCurrencyOffer::Invoke()
{
    if (FreeCurrency* service = Service())
        service->Invoke(shared_from_this());
}

void FreeCurrencyOffer::Decline()
{
    if (FreeCurrency* service = Service())
        service->Decline(shared_from_this());
}

// Null either when the link has expired or when the destructor has emptied it. The result is a
// plain pointer that keeps nothing alive, so callers use it at once and don't store it.
FreeCurrency* FreeCurrencyOffer::Service() const
{
    const std::shared_ptr<Link> link = freeCurrency_.lock();
    return link ? link->freeCurrency : nullptr;
}

FreeCurrency::FreeCurrency(Kestrix::Util::IServerSettings& settings, Di::SignalBus& signals,
                           ICurrencyGranter& granter, Views::IFreeCurrencyView& view,
                           ICurrencyTracker& wallet, Kestrix::Analytics::IAnalyticsProvider& analytics,
                           Engine::IRandomSource& random)
    : settings_(settings), signals_(signals), granter_(granter), view_(view), wallet_(wallet),
      analytics_(analytics), random_(random), link_(std::make_shared<FreeCurrencyOffer::Link>())
{
    link_->freeCurrency = this;
}

FreeCurrency::~FreeCurrency()
{
    // Covers a link that something still holds locked; otherwise the link goes with link_ and the
    // offers' lock fails.
    link_->freeCurrency = nullptr;
}

void FreeCurrency::Initialize()
{
    settingsUpdated_ =
        settings_.OnSettingsUpdated().Add([this](Kestrix::Util::IServerSettings&) { Refresh(); });
    Refresh();
}

void FreeCurrency::Refresh()
{
    // Cleared first, so a fault further on leaves just the items parsed before it. An offer
    // already drawn is unaffected, since it carries its own type and amount.
    configuredItems_.clear();
    try
    {
        Split(settings_.FreeCurrencyBonusConfig(), '|',
              [this](std::string_view item) { configuredItems_.push_back(ParseItem(item)); });
    }
    catch (const std::exception& error)
    {
        Engine::Debug::LogError(std::string("FreeCurrency refresh error ") + error.what());
    }
}

// Keys may come in any order, a repeated key takes its last value, and an unknown key is skipped.
FreeCurrency::FreeCurrencyItemData FreeCurrency::ParseItem(std::string_view text)
{
    FreeCurrencyItemData item;
    Split(text, ',',
          [&item](std::string_view pair)
          {
              const std::size_t colon = pair.find(':');
              const std::string_view key = pair.substr(0, colon);
              // Called just for known keys, so an unknown key without a colon passes while a bare
              // "TYPE" throws.
              auto value = [&]() -> std::string_view
              {
                  if (colon == std::string_view::npos)
                      throw std::invalid_argument("no value for " + std::string(key));
                  std::string_view rest = pair.substr(colon + 1);
                  // Stops at a second colon: "MIN:5:9" reads as 5.
                  return rest.substr(0, rest.find(':'));
              };
              if (key == "TYPE")
              {
                  const std::string_view name = value();
                  const std::optional<Type> type = Engine::EnumParse<Type>(name);
                  // Parsing takes numbers as well as names ("1" is Hearts), so the result must
                  // also have a name.
                  if (!type || !Engine::EnumName(*type))
                      throw std::invalid_argument("no currency type " + std::string(name));
                  item.type = *type;
              }
              else if (key == "MIN")
                  item.minVal = Engine::Invariant::ParseFloat(value());
              else if (key == "MID")
                  item.midVal = Engine::Invariant::ParseFloat(value());
              else if (key == "MAX")
                  item.maxVal = Engine::Invariant::ParseFloat(value());
              else if (key == "CHANCE")
                  item.chance = Engine::Invariant::ParseFloat(value());
              else if (key == "MIDCHANCE")
                  item.midChance = Engine::Invariant::ParseFloat(value());
          });
    // Applies when both are missing or zero. MIN 5 and MAX 15 give 5 + 10 * 0.5 = 10 as the middle
    // value, with half of the draws below it.
    if (item.midVal == 0.0f && item.midChance == 0.0f)
    {
        item.midChance = DefaultMidChance;
        item.midVal = item.minVal + (item.maxVal - item.minVal) * 0.5f;
    }
    // Written as a negation so that NaN is caught too. GenerateOffer divides by midChance, which
    // therefore must not be 0.
    if (!(item.midChance > 0.0f && item.midChance < 1.0f))
    {
        Engine::Debug::LogError(
            Engine::Format("FreeCurrency - configured midChance for {0} must be (0, 1) but is {1}, "
                           "which is not allowed. Setting to 0.5",
                           item.type, item.midChance));
        item.midChance = DefaultMidChance;
    }
    return item;
}

// The chance of the hearts item doesn't matter here, because NextAward can fall back to it even at
// chance 0.
bool FreeCurrency::Available() const
{
    if (!settings_.FreeCurrencyBonusEnabled())
        return false;
    for (const FreeCurrencyItemData& item : configuredItems_)
        if (item.type == Type::Hearts)
            return true;
    return false;
}

void FreeCurrency::NextAward()
{
    const float r = random_.Range(0.0f, 1.0f);
    const std::int64_t gems = wallet_.GemBalance();
    const std::int64_t ceiling = settings_.FreeGemBalanceCeiling();

    // Both point into configuredItems_, so the vector must not change before GenerateOffer is
    // done.
    FreeCurrencyItemData* fallback = nullptr;
    FreeCurrencyItemData* chosen = nullptr;
    float sum = 0.0f;
    for (FreeCurrencyItemData& item : configuredItems_)
    {
        if (fallback == nullptr && item.type == Type::Hearts)
            fallback = &item;
        // Items that can't be drawn still take up their share, so the shares of the others don't
        // shift. With Hearts 0.7 and Gems 0.3, r = 0.75 lands on Gems; at the ceiling nothing is
        // chosen and the fallback is used.
        sum += item.chance;
        const bool eligible = item.type == Type::Hearts || (item.type == Type::Gems && gems < ceiling);
        if (chosen == nullptr && r < sum && eligible)
            chosen = &item;
    }
    // Also reached when the chances add up to less than 1 and r lies beyond them.
    if (chosen == nullptr)
        chosen = fallback;
    if (chosen == nullptr)
    {
        // Drops the previous offer so that CurrentOffer doesn't keep returning it after a failed
        // draw.
        activeOffer_.reset();
        Engine::Debug::LogError("FreeCurrency - no Hearts item is configured, so no offer can be drawn");
        return;
    }
    activeOffer_ = GenerateOffer(*chosen);
}

// Maps u onto two straight pieces that meet at midVal when u equals midChance. With 1, 2, 5 and
// 0.8, u = 0.4 gives 1 + 0.5 * 1 = 1.5, and u = 0.9 gives 2 + 0.5 * 3 = 3.5.
std::shared_ptr<FreeCurrencyOffer> FreeCurrency::GenerateOffer(FreeCurrencyItemData& item)
{
    const float u = random_.Range(0.0f, 1.0f);
    const float p = item.midChance;
    item.value = u <= p ? item.minVal + (u / p) * (item.midVal - item.minVal)
                        : item.midVal + ((u - p) / (1.0f - p)) * (item.maxVal - item.midVal);
    return std::make_shared<FreeCurrencyOffer>(item.type, GetCurrencyValue(item.type, item.value), link_);
}

float FreeCurrency::GetCurrencyValue(Type type, float value)
{
    switch (type)
    {
    case Type::Hearts:
    {
        // Minutes of the board's income without the running boosts.
        const float multiplier = granter_.GetCurrencyMultiplier();
        // An income of 30 per second at multiplier 3 counts as 10. A multiplier of zero or less
        // counts as 1, which avoids the division by zero.
        const float unboosted = granter_.GetCurrencyPerSecond() / (multiplier > 0.0f ? multiplier : 1.0f);
        return unboosted * value * SecondsPerMinute;
    }
    case Type::Gems:
        return std::floor(value);
    case Type::None:
        break;
    }
    return 0.0f;
}

void FreeCurrency::Show(const std::shared_ptr<FreeCurrencyOffer>& offer)
{
    view_.Show(offer);
}

// Serves both the request and the check of the answer, so the two agree on the placement for a
// given type.
Kestrix::Util::Ads::AdPlacementType FreeCurrency::Placement(Type type)
{
    return type == Type::Gems ? Kestrix::Util::Ads::AdPlacementType::FreeCurrencyGems
                              : Kestrix::Util::Ads::AdPlacementType::FreeCurrencyHearts;
}

void FreeCurrency::Report(const char* event, const FreeCurrencyOffer& offer)
{
    analytics_.LogEvent(event, {{"type", Engine::EnumToString(offer.type)},
                                {"value", Engine::Invariant::ToString(offer.amount)}});
}

void FreeCurrency::Invoke(const std::shared_ptr<FreeCurrencyOffer>& offer)
{
    // The accepted offer becomes the active one even if another was drawn since; null just clears
    // it.
    activeOffer_ = offer;
    if (!activeOffer_)
        return;
    Report("FreeCurrencyAccept", *activeOffer_);
    // Subscribed before the request is fired, so an answer given during Fire is not missed.
    videoCompleted_ = signals_.Subscribe<AdSignals::VideoCompleted>(
        [this](const AdSignals::VideoCompleted& completed) { OnVideoCompleted(completed); });
    signals_.Fire(AdSignals::TryShowRewardedVideo{Placement(activeOffer_->type)});
}

void FreeCurrency::OnVideoCompleted(const AdSignals::VideoCompleted& completed)
{
    // The first answer ends the wait, whatever its placement or result. Doing this before the
    // payout keeps a new Invoke made during it from losing its subscription.
    videoCompleted_.Disconnect();
    // Declining or resetting while the advert runs leaves no active offer, so nothing is paid. An
    // answer that fails the check leaves the offer active, and it can be accepted again.
    if (activeOffer_ && completed.type == Placement(activeOffer_->type) && completed.grantReward &&
        completed.error == Kestrix::Util::Ads::Mediation::AdErrorState::None)
        AdCompleted();
}

void FreeCurrency::AdCompleted()
{
    // This copy keeps the offer alive through the payout, whatever happens to activeOffer_
    // meanwhile.
    const std::shared_ptr<FreeCurrencyOffer> offer = activeOffer_;
    Engine::Debug::Log(Engine::Format("FreeCurrency {0}: {1}", offer->type, offer->amount));
    Report("FreeCurrencyClaim", *offer);
    if (offer->type == Type::Hearts)
        wallet_.AddCoins(offer->amount);
    else if (offer->type == Type::Gems)
        wallet_.RewardGems(static_cast<std::int64_t>(std::trunc(offer->amount)),
                           GemRewardReason::FreeCurrency);
    // Cleared before the view is told, so the view finds no paid offer and one drawn from its
    // callback survives.
    activeOffer_.reset();
    view_.AwardGranted();
}

// Clears the active offer even when a different one is passed; null clears it without a report.
void FreeCurrency::Decline(const std::shared_ptr<FreeCurrencyOffer>& offer)
{
    if (offer)
        Report("FreeCurrencyDecline", *offer);
    activeOffer_.reset();
}

} // namespace Zoravel::Game
