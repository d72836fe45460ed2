#pragma once

#include "platform/async/Task.h"
#include "platform/engine/Event.h"
#include "platform/runtime/Uri.h"

namespace Services
{

class LaunchIntent;

// How long the path of a short link is: a few characters, or enough that nobody guesses it.
enum class ShortLinkSuffix
{
    Short,
    Unguessable,
};

// The hosted dynamic-link service: the links that open the app, and short links made of long
// ones. Its events and answers come on the main thread.
class IDynamicLinks
{
public:
    virtual ~IDynamicLinks() = default;

    // Each link that opened the app; links that arrive before anyone listens wait for the first
    // listener.
    virtual Engine::Sink<const Engine::Uri&> LinkReceived() = 0;
    // The intent the app's activity shows now.
    virtual LaunchIntent& CurrentIntent() = 0;
    // A short link that leads to the long one; faults when the service cannot make one.
    [[nodiscard]] virtual Async::Task<Engine::Uri> GetShortLink(Engine::Uri longLink, ShortLinkSuffix suffix) = 0;
};

} // namespace Services
