#pragma once

namespace Zoravel::Game
{

// What the journal asks of the news feed: whether a feed has been fetched and shown in the feed
// screen in this scene, so that its button may open it.
class IFeedController
{
public:
    virtual ~IFeedController() = default;

    virtual bool IsFetched() const = 0;
};

} // namespace Zoravel::Game
