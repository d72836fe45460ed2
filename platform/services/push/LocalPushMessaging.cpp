/*
 * Finds or makes the device's token when registration is switched on and raises the token event a
 * frame later, and writes a message as one line of text.
 */
#include "platform/services/push/LocalPushMessaging.h"

#include "platform/async/Task.h"
#include "platform/async/Yield.h"
#include "platform/runtime/Guid.h"

#include <fstream>
#include <system_error>

namespace Services
{
namespace
{

// The event belongs to the service, so the reference may be used only while alive has not expired.
Async::Task<void> HandOver(std::weak_ptr<int> alive, Engine::Event<const std::string&>& event, std::string token)
{
    co_await Async::NextFrame{};
    if (!alive.expired())
        event.Invoke(token);
}

} // namespace

std::string PushMessage::ToString() const
{
    std::string text = "{ messageId: " + messageId + ", from: " + from + ", data: {";
    // Two pairs give "{ a: 1, b: 2 }", and no pairs give "{ }".
    for (std::size_t i = 0; i < data.size(); ++i)
        text += (i == 0 ? " " : ", ") + data[i].first + ": " + data[i].second;
    text += " } }";
    return text;
}

LocalPushMessaging::LocalPushMessaging(std::filesystem::path dataFolder) : folder_(std::move(dataFolder)) {}

void LocalPushMessaging::SetTokenRegistrationOnInitEnabled(bool enabled)
{
    // Only the change from off to on hands the token over; switching on twice in a row does so
    // once.
    const bool starting = enabled && !registrationEnabled_;
    registrationEnabled_ = enabled;
    if (starting)
        HandOver(alive_, tokenReceived_, Token()).Forget();
}

std::string LocalPushMessaging::Token()
{
    const std::filesystem::path file = folder_ / TokenFileName;
    std::string token;
    // A missing or empty file leaves the token empty, and a new one is then made.
    std::ifstream(file) >> token;
    if (!token.empty())
        return token;
    token = Engine::Guid::NewGuid().ToString("N");
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    std::ofstream(file) << token;
    return token;
}

} // namespace Services
