/*
 * Answers sign-ins and token requests one frame after they are made. Each request is counted and
 * its failure decided before the wait, so failures fall on requests in the order of the calls.
 * After the wait it first checks that the object still exists, then uses its members. The user id
 * belongs to the folder, while being signed in and the issued tokens belong to the object.
 */
#include "platform/services/auth/LocalAuthentication.h"

#include "platform/async/Yield.h"
#include "platform/runtime/Guid.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace Services
{

LocalAuthentication::LocalAuthentication(std::filesystem::path dataFolder) : folder_(std::move(dataFolder)) {}

std::string LocalAuthentication::UserId()
{
    if (!userId_.empty())
        return userId_;
    // The id is looked for in memory, then in the file, and made new only when both are empty.
    const std::filesystem::path file = folder_ / UserFileName;
    std::ifstream(file) >> userId_;
    if (userId_.empty())
    {
        userId_ = Engine::Guid::NewGuid().ToString("N");
        std::error_code error;
        std::filesystem::create_directories(folder_, error);
        std::ofstream(file) << userId_;
    }
    return userId_;
}

Async::Task<std::string> LocalAuthentication::SignInAnonymously()
{
    const std::weak_ptr<int> alive = alive_;
    ++signIns_;
    const bool fail = signInFailures_ > 0;
    if (fail)
        --signInFailures_;
    co_await Async::NextFrame{};
    // The weak pointer expires with the object, so this must come before any member is touched.
    if (alive.expired())
        throw std::runtime_error("The authentication service has stopped");
    if (fail)
        throw std::runtime_error("The anonymous sign-in failed");
    signedIn_ = true;
    co_return UserId();
}

Async::Task<std::string> LocalAuthentication::GetIdToken(bool forceRefresh)
{
    const std::weak_ptr<int> alive = alive_;
    ++tokenRequests_;
    const bool fail = tokenFailures_ > 0;
    if (fail)
        --tokenFailures_;
    co_await Async::NextFrame{};
    if (alive.expired())
        throw std::runtime_error("The authentication service has stopped");
    if (!signedIn_)
        throw std::runtime_error("No user is signed in");
    if (fail)
        throw std::runtime_error("The ID token could not be had");
    const Engine::DateTime now = Engine::DateTime::UtcNow();
    // Locked only after the wait, so the mutex is never held across a suspension.
    std::lock_guard lock(mutex_);
    // Only the newest token is reused; a forced refresh adds another and leaves earlier ones valid
    // until their own hour ends.
    if (!forceRefresh && !issued_.empty() && issued_.back().second > now)
        co_return issued_.back().first;
    std::string token = Engine::Guid::NewGuid().ToString("N") + Engine::Guid::NewGuid().ToString("N");
    issued_.emplace_back(token, now + TokenLifetime());
    co_return token;
}

bool LocalAuthentication::IsValidToken(std::string_view token) const
{
    const Engine::DateTime now = Engine::DateTime::UtcNow();
    std::lock_guard lock(mutex_);
    for (const auto& [issued, expires] : issued_)
        if (issued == token)
            return expires > now;
    return false;
}

} // namespace Services
