#pragma once

#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/IInitializable.h"
#include "platform/runtime/DateTime.h"

#include <memory>
#include <string>

namespace Services
{
class IAuthentication;
}

namespace Zoravel::Game
{

// Signs the device in, without an account, to the hosted authentication service and keeps the ID
// token that every request to the referral service carries. A token is reused for 30 minutes
// after the sign-in that brought it; after that the next request signs in again.
class AnonymousLogin final : public Di::IInitializable
{
public:
    using Interfaces = Di::Implements<Di::IInitializable>;
    using Inject = Di::Deps<::Services::IAuthentication&>;

    explicit AnonymousLogin(::Services::IAuthentication& authentication);

    // Signs in once, without waiting; a failure only leaves the token unavailable.
    void Initialize() override;
    // The token to send; faults when the sign-in or the token request fails. A failed token
    // request after a sign-in still waits out the 30 minutes before the next sign-in.
    [[nodiscard]] Async::Task<std::string> GetTokenAsync();
    // True once a token has been had; never false again.
    bool IsAvailable() const { return isAvailable_; }

private:
    Async::Task<void> SignInAtStart();

    ::Services::IAuthentication& authentication_;
    std::string token_;
    Engine::DateTime tokenAcquired_ = Engine::DateTime::MinValue();
    bool isAvailable_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace Zoravel::Game
