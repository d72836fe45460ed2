#pragma once

namespace Kestrix::Util::Ads
{

// The full-screen cover from an advert request until its answer.
class IAdLoadingView
{
public:
    virtual ~IAdLoadingView() = default;

    // Aborts the running advert (unpaid) and uncovers the game.
    virtual void Close() = 0;
};

} // namespace Kestrix::Util::Ads
