#pragma once

namespace Zoravel::Views
{

// The world scene's HUD strip as others drive it: the advert banner's position controller moves
// it out of the banner's way, and its labels can be set directly.
class ITopBarView
{
public:
    virtual ~ITopBarView() = default;

    // Down by the screen's top inset, out of a top banner's way.
    virtual void LowerBannerPosition() = 0;
    // The same; the banner's height is not used.
    virtual void LowerBannerPosition(float bannerHeight) = 0;
    // Back to the rest position.
    virtual void RaiseBannerPosition() = 0;
    // Hearts per second and hearts, abbreviated; gems as a whole number.
    virtual void CoinRate(float value) = 0;
    virtual void CoinBalance(float value) = 0;
    virtual void GemBalance(float value) = 0;
    // Fills the progress image to currentXp / xpToNextLevel.
    virtual void SetExperience(int currentXp, int xpToNextLevel) = 0;
    virtual void SetCurrentLevel(int level) = 0;
};

} // namespace Zoravel::Views
