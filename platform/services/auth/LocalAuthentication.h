#pragma once

#include "platform/runtime/DateTime.h"
#include "platform/runtime/TimeSpan.h"
#include "platform/services/auth/IAuthentication.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Services
{

// The authentication service of a local run. The device's anonymous user is made once and kept
// in "auth-user" in the data folder; each ID token is new random text, valid for an hour of the
// wall clock (the test's, when it sets one). Answers come in the next frame; the next sign-ins or
// token requests can be made to fail. A test's web server may check tokens from
// its own thread.
class LocalAuthentication final : public IAuthentication
{
public:
    static constexpr const char* UserFileName = "auth-user";
    static Engine::TimeSpan TokenLifetime() { return Engine::TimeSpan::FromHours(1); }

    explicit LocalAuthentication(std::filesystem::path dataFolder);

    Async::Task<std::string> SignInAnonymously() override;
    Async::Task<std::string> GetIdToken(bool forceRefresh) override;

    void FailSignIns(int count) { signInFailures_ = count; }
    void FailTokenRequests(int count) { tokenFailures_ = count; }
    int signIns() const { return signIns_; }
    int tokenRequests() const { return tokenRequests_; }
    // Whether this service issued the token and it has not expired.
    bool IsValidToken(std::string_view token) const;

private:
    std::string UserId();

    std::filesystem::path folder_;
    std::string userId_;
    bool signedIn_ = false;
    int signInFailures_ = 0;
    int tokenFailures_ = 0;
    int signIns_ = 0;
    int tokenRequests_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, Engine::DateTime>> issued_; // token, when it expires
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace Services
