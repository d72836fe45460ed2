/*
 * Gets the token in two awaited steps, the anonymous sign-in and then the token request, and
 * caches the result. The start-up call and later requests share this one path.
 */
#include "services/referrals/AnonymousLogin.h"

#include "platform/engine/Debug.h"
#include "platform/runtime/TimeSpan.h"
#include "platform/services/auth/IAuthentication.h"

#include <exception>
#include <stdexcept>

namespace Zoravel::Game
{
namespace
{
const Engine::TimeSpan TokenReuse = Engine::TimeSpan::FromMinutes(30);
} // namespace

AnonymousLogin::AnonymousLogin(::Services::IAuthentication& authentication) : authentication_(authentication) {}

void AnonymousLogin::Initialize()
{
    SignInAtStart().Forget();
}

Async::Task<void> AnonymousLogin::SignInAtStart()
{
    // Lives in the coroutine's own frame, so it can still tell after an await whether the object
    // is gone.
    const std::weak_ptr<int> alive = alive_;
    try
    {
        co_await GetTokenAsync();
    }
    catch (const std::exception& failure)
    {
        if (!alive.expired())
            Engine::Debug::LogWarning(std::string("The anonymous sign-in failed: ") + failure.what());
    }
}

Async::Task<std::string> AnonymousLogin::GetTokenAsync()
{
    const std::weak_ptr<int> alive = alive_;
    // The time starts at the minimum date, so the first call signs in.
    if (Engine::DateTime::UtcNow() - tokenAcquired_ > TokenReuse)
    {
        co_await authentication_.SignInAnonymously();
        if (alive.expired())
            throw std::runtime_error("The scene of the sign-in has ended");
        // The user id is the player's: it stays out of the log.
        Engine::Debug::Log("Signed in anonymously");
        tokenAcquired_ = Engine::DateTime::UtcNow();
        // Held in a local until the object is known to be alive, since writing a member earlier
        // could touch freed memory.
        std::string token = co_await authentication_.GetIdToken(true);
        if (alive.expired())
            throw std::runtime_error("The scene of the sign-in has ended");
        token_ = std::move(token);
        isAvailable_ = true;
    }
    co_return token_;
}

} // namespace Zoravel::Game
