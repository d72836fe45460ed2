#pragma once

#include "platform/services/push/IPushMessaging.h"

#include <filesystem>
#include <memory>

namespace Services
{

// The push service of a local run: the device's token is made once and kept in "push-token" in
// the data folder; switching registration on hands it to the token handlers in the next frame.
// Messages come only from Deliver (a test, or a person at a debug prompt).
class LocalPushMessaging final : public IPushMessaging
{
public:
    static constexpr const char* TokenFileName = "push-token";

    explicit LocalPushMessaging(std::filesystem::path dataFolder);

    void SetTokenRegistrationOnInitEnabled(bool enabled) override;
    Engine::Sink<const std::string&> TokenReceived() override { return tokenReceived_; }
    Engine::Sink<const PushMessage&> MessageReceived() override { return messageReceived_; }

    void Deliver(const PushMessage& message) { messageReceived_.Invoke(message); }
    bool registrationEnabled() const { return registrationEnabled_; }

private:
    std::string Token();

    std::filesystem::path folder_;
    bool registrationEnabled_ = false;
    Engine::Event<const std::string&> tokenReceived_;
    Engine::Event<const PushMessage&> messageReceived_;
    // Lets a token hand-over that outlives the service end instead of touching it.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace Services
