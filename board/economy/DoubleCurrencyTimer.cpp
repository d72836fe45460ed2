/*
 * Turns the multiplier's end time into a countdown, a bar fill and the time one more advert would
 * add. Update derives all three from the clock on each call, but rebuilds a text only when its
 * whole-second value changes. Construct has to run first, since it supplies the services and the
 * advert text with its placeholders.
 */
#include "board/economy/DoubleCurrencyTimer.h"

#include "core/data/GameData.h"
#include "core/save/IPlayerData.h"
#include "core/save/ISaveManager.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "platform/di/Container.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Zoravel::UI
{

void DoubleCurrencyTimer::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

namespace
{
constexpr std::int64_t SecondsPerMinute = 60;
constexpr std::int64_t SecondsPerHour = 3600;
} // namespace

void DoubleCurrencyTimer::Construct(Services services)
{
    services_.emplace(services);
    adTextBase_ = services.texts.GetLocalString(AdTextToken);
}

std::string DoubleCurrencyTimer::TimeText(std::int64_t seconds) const
{
    std::int64_t number = seconds;
    const char* unit = "SECOND";
    // Both comparisons are strict and the division drops the remainder: 7200 gives 2 hours, 5400
    // gives 1 hour, and exactly 3600 still reads as 60 minutes.
    if (seconds > SecondsPerHour)
    {
        number = seconds / SecondsPerHour;
        unit = "HOUR";
    }
    else if (seconds > SecondsPerMinute)
    {
        number = seconds / SecondsPerMinute;
        unit = "MINUTE";
    }
    std::string text = Engine::Format("{0} {1}", number, services_->texts.GetLocalString(unit));
    if (number >= 2)
        text += services_->texts.GetLocalString("TIME_PLURAL");
    return text;
}

void DoubleCurrencyTimer::Update()
{
    if (!services_)
        return;
    const Data::GameData& gameData = services_->gameData;
    const double untilEnd =
        (services_->saveManager.PlayerData().CurrencyMultiplierEndTime - Engine::DateTime::Now()).TotalSeconds();
    // An end time in the past counts as nothing left, so room never exceeds the limit.
    const double left = std::max(0.0, untilEnd);
    const auto wholeLeft = static_cast<std::int64_t>(left);
    const double room = gameData.CurrencyMultiplierLimitInSeconds - left;
    // A full duration is added only if it fits. With a limit of 14400 and a duration of 7200, 5000
    // seconds left add 7200, while 10000 left add just 4400.
    const std::int64_t added = room > gameData.CurrencyMultiplierDurationInSeconds
                                   ? gameData.CurrencyMultiplierDurationInSeconds
                                   : static_cast<std::int64_t>(room);

    if (Engine::UI::Image* bar = progressBar.Get())
        bar->SetFillAmount(static_cast<float>(
            std::min(1.0, left / static_cast<double>(gameData.CurrencyMultiplierLimitInSeconds))));
    // The value shown starts at -1, which wholeLeft cannot be, so the first pass always writes.
    // 3725 seconds appear as 01:02:05.
    if (wholeLeft != shownLeft_)
    {
        shownLeft_ = wholeLeft;
        if (Engine::UI::Text* label = timerLabel.Get())
            label->SetText(Engine::Format("{0:D2}:{1:D2}:{2:D2}", wholeLeft / SecondsPerHour,
                                          wholeLeft / SecondsPerMinute % SecondsPerMinute,
                                          wholeLeft % SecondsPerMinute));
    }
    if (added != shownAdded_)
    {
        shownAdded_ = added;
        if (Engine::UI::Text* label = watchAdText.Get())
        {
            std::string text = adTextBase_;
            const std::string time = TimeText(added);
            // The search resumes behind the inserted time, so inserted text is not searched again.
            for (std::size_t at = text.find("XX"); at != std::string::npos; at = text.find("XX", at + time.size()))
                text.replace(at, 2, time);
            label->SetText(std::move(text));
        }
    }
}

} // namespace Zoravel::UI
