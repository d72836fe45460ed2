#pragma once

#include "platform/services/links/IDynamicLinks.h"
#include "platform/services/links/LaunchIntent.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Services
{

// The dynamic-link service of a local run. The links given at launch (--link, in order) open the
// app one after the other, each with a new intent, once the game listens; Open does the same
// later, ShowAgain shows the last link's intent again, as an activity brought back does. Short
// links come a few frames after the request, on the long link's scheme and host with a path made
// from its digest, unless a failure was asked for.
class LocalDynamicLinks final : public IDynamicLinks
{
public:
    static constexpr int ShortLinkFrames = 3;

    explicit LocalDynamicLinks(std::vector<Engine::Uri> launchLinks = {});

    Engine::Sink<const Engine::Uri&> LinkReceived() override { return linkReceived_; }
    LaunchIntent& CurrentIntent() override { return intent_; }
    Async::Task<Engine::Uri> GetShortLink(Engine::Uri longLink, ShortLinkSuffix suffix) override;

    void Open(Engine::Uri link);
    void ShowAgain();
    // The next count short-link requests fail.
    void FailShortLinks(int count) { shortLinkFailures_ = count; }
    int shortLinkRequests() const { return shortLinkRequests_; }

private:
    struct Delivery
    {
        Engine::Uri link;
        bool newIntent;
    };

    void Queue(Delivery delivery);
    Async::Task<void> DeliverWhenHeard();

    Engine::Event<const Engine::Uri&> linkReceived_;
    LaunchIntent intent_;
    std::deque<Delivery> pending_;
    std::optional<Engine::Uri> lastLink_;
    bool delivering_ = false;
    int shortLinkFailures_ = 0;
    int shortLinkRequests_ = 0;
    // A delivery or an answer that outlives the service ends without touching it.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace Services
