#pragma once

#include "platform/engine/Event.h"

#include <string>
#include <utility>
#include <vector>

namespace Services
{

// A remote message as the push service hands it over.
struct PushMessage
{
    std::string messageId;
    std::string from;
    std::vector<std::pair<std::string, std::string>> data;

    // One line: the id, the sender and the data pairs.
    std::string ToString() const;
};

// The hosted push-messaging service. Its handlers run on the main thread.
class IPushMessaging
{
public:
    virtual ~IPushMessaging() = default;

    // With registration on, the service registers the device and then hands its token over.
    virtual void SetTokenRegistrationOnInitEnabled(bool enabled) = 0;
    virtual Engine::Sink<const std::string&> TokenReceived() = 0;
    virtual Engine::Sink<const PushMessage&> MessageReceived() = 0;
};

} // namespace Services
