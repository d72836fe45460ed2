/*
 * Delivers links from a queue and derives short links from a digest. The constructor, Open and
 * ShowAgain all go through Queue, which keeps at most one delivery coroutine running; that one
 * waits for a listener, empties the queue and ends. Both coroutines can outlive the object, so
 * they check a weak pointer to alive_ after waiting and before touching members.
 */
#include "platform/services/links/LocalDynamicLinks.h"

#include "platform/async/Yield.h"
#include "platform/runtime/Sha256.h"

#include <stdexcept>

namespace Services
{
namespace
{

constexpr std::size_t ShortPathLength = 4;
// A character takes two hex digits, so 17 use 34 of the 64 in a SHA-256 digest; a length above 32
// would run past its end.
constexpr std::size_t UnguessablePathLength = 17;

// Letters and digits from the digest's bytes.
std::string ShortPath(const std::string& longLink, std::size_t length)
{
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const std::string digest = Engine::Sha256Hex(longLink);
    std::string path;
    // A digest beginning "ff" gives 255 % 62 = 7, so the path begins with "H".
    for (std::size_t i = 0; i < length; ++i)
        path += Alphabet[std::stoi(digest.substr(2 * i, 2), nullptr, 16) % 62];
    return path;
}

} // namespace

LocalDynamicLinks::LocalDynamicLinks(std::vector<Engine::Uri> launchLinks)
{
    for (Engine::Uri& link : launchLinks)
        Queue({std::move(link), true});
}

void LocalDynamicLinks::Open(Engine::Uri link)
{
    Queue({std::move(link), true});
}

void LocalDynamicLinks::ShowAgain()
{
    if (lastLink_)
        Queue({*lastLink_, false});
}

void LocalDynamicLinks::Queue(Delivery delivery)
{
    pending_.push_back(std::move(delivery));
    // While a delivery runs, its loop also picks up links queued later, even from inside a
    // handler.
    if (!delivering_)
    {
        delivering_ = true;
        DeliverWhenHeard().Forget();
    }
}

Async::Task<void> LocalDynamicLinks::DeliverWhenHeard()
{
    const std::weak_ptr<int> alive = alive_;
    // From the next frame on, however long no one listens.
    const Async::WaitUntil heard([alive, this] { return alive.expired() || !linkReceived_.Empty(); });
    co_await heard;
    if (alive.expired())
        co_return;
    while (!pending_.empty())
    {
        // Taken off the queue before the handlers run, since they may queue more links.
        Delivery delivery = std::move(pending_.front());
        pending_.pop_front();
        // A new intent has no extras; a link shown again keeps the marks handlers left.
        if (delivery.newIntent)
            intent_ = LaunchIntent();
        lastLink_ = delivery.link;
        linkReceived_.Invoke(delivery.link);
        // A handler may have destroyed the service.
        if (alive.expired())
            co_return;
    }
    delivering_ = false;
}

Async::Task<Engine::Uri> LocalDynamicLinks::GetShortLink(Engine::Uri longLink, ShortLinkSuffix suffix)
{
    const std::weak_ptr<int> alive = alive_;
    ++shortLinkRequests_;
    // The failure is claimed at the request, before any waiting, so a later FailShortLinks does
    // not affect requests already made.
    const bool fail = shortLinkFailures_ > 0;
    if (fail)
        --shortLinkFailures_;
    for (int frame = 0; frame < ShortLinkFrames; ++frame)
        co_await Async::NextFrame{};
    if (alive.expired())
        throw std::runtime_error("The dynamic-link service has stopped");
    if (fail)
        throw std::runtime_error("The dynamic-link service could not shorten the link");
    const std::string path =
        ShortPath(longLink.OriginalString(), suffix == ShortLinkSuffix::Short ? ShortPathLength : UnguessablePathLength);
    const auto shortLink = Engine::Uri::TryCreate(longLink.Scheme() + "://" + longLink.Host() + "/" + path);
    if (!shortLink)
        throw std::runtime_error("The long link has no host to shorten it on");
    co_return *shortLink;
}

} // namespace Services
