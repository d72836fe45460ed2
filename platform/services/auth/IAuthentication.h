#pragma once

#include "platform/async/Task.h"

#include <string>

namespace Services
{

// The hosted authentication service, signed in without any account. Answers come on the main
// thread; a failure faults the task.
class IAuthentication
{
public:
    virtual ~IAuthentication() = default;

    // Signs the device in anonymously; the user id.
    [[nodiscard]] virtual Async::Task<std::string> SignInAnonymously() = 0;
    // The signed-in user's ID token, opaque text; forceRefresh asks for a new one. Faults while
    // nobody is signed in.
    [[nodiscard]] virtual Async::Task<std::string> GetIdToken(bool forceRefresh) = 0;
};

} // namespace Services
