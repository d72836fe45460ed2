#pragma once

#include "core/feed/IFeedController.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"

#include <memory>

namespace Di
{
class SignalBus;
}

namespace Kestrix::Feed
{
class Feed;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Zoravel::Views
{
class FeedView;
}

namespace Zoravel::Game
{

// Fetches the news feed once per scene, after the first-run tutorial and once the remote
// settings are ready, fills the feed screen with the entries newest first, and opens the screen
// by itself (at low priority) when the newest entry is newer than the newest one the player was
// shown so. That entry counts as shown once the player closes the screen: a screen opened as the
// scene leaves (under a world's splash) opens again in the next. A feed that cannot be had is
// logged and shows nothing.
class FeedController final : public IFeedController, public Di::IInitializable
{
public:
    using Interfaces = Di::Implements<IFeedController, Di::IInitializable>;
    using Inject = Di::Deps<Kestrix::Util::IServerSettings&, Kestrix::Feed::Feed&, Views::FeedView&,
                            Kestrix::SaveData::ISaveManager&, Di::SignalBus&>;

    FeedController(Kestrix::Util::IServerSettings& settings, Kestrix::Feed::Feed& feed, Views::FeedView& feedView,
                   Kestrix::SaveData::ISaveManager& saveManager, Di::SignalBus& signals);

    void Initialize() override;

    // True once a feed with entries has been put in the feed screen.
    bool IsFetched() const override { return isFetched_; }

private:
    Async::Task<void> Fetch();
    Async::Task<void> FetchAndShow();

    Kestrix::Util::IServerSettings& settings_;
    Kestrix::Feed::Feed& feed_;
    Views::FeedView& feedView_;
    Kestrix::SaveData::ISaveManager& saveManager_;
    Di::SignalBus& signals_;
    bool isFetched_ = false;
    Engine::ScopedConnection tutorialComplete_;
    Engine::ScopedConnection closed_;
    // A fetch that outlives the scene ends without touching it.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace Zoravel::Game
