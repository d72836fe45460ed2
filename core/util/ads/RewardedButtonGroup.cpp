/*
 * Records how a pair of offer buttons stands in the scene, then shows, hides and reorders the two
 * by the layout that the settings give for the offer's type. Start takes the record once, lays
 * out, and subscribes, so that a later change of the settings runs Layout again. Layout leaves the
 * buttons alone until that record exists.
 */
#include "core/util/ads/RewardedButtonGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/runtime/Format.h"
#include "platform/ui/RectTransform.h"

namespace Kestrix::Util::Ads
{

using Zoravel::UI::RewardedButtonLayout;

void RewardedButtonGroup::Start()
{
    if (VideoButton)
    {
        DefaultVideoVisibility = VideoButton->gameObject().activeInHierarchy();
        DefaultVideoIndex = VideoButton->transform().GetSiblingIndex();
    }
    if (GemButton)
    {
        DefaultGemVisibility = GemButton->gameObject().activeInHierarchy();
        DefaultGemIndex = GemButton->transform().GetSiblingIndex();
    }
    // Set before the call below, since Layout reports an error and returns while the flag is
    // false.
    defaultsSet_ = true;
    Layout();
    if (services_)
        layoutChanged_ = services_->layoutSettings.OnRewardedButtonLayoutChange().Add([this] { Layout(); });
}

void RewardedButtonGroup::Layout()
{
    // Before Construct there are no settings to ask and no analytics to report to.
    if (!services_)
        return;
    if (!VideoButton || !GemButton || !defaultsSet_)
    {
        services_->analytics.LogEvent(
            "RewardedButtonGroupError",
            {{"Value", Engine::Format("type:{0} VidBut:{1} GemBut:{2} rewLayout:{3}", Engine::EnumToString(type),
                                      VideoButton ? "True" : "False", GemButton ? "True" : "False", "True")}});
        return;
    }
    const RewardedButtonLayout layout = services_->layoutSettings.GetLayout(type);
    if (layout == RewardedButtonLayout::Default)
    {
        VideoButton->gameObject().SetActive(DefaultVideoVisibility);
        GemButton->gameObject().SetActive(DefaultGemVisibility);
        // The lower place first, so that the other lands where it was.
        if (DefaultVideoIndex <= DefaultGemIndex)
        {
            VideoButton->transform().SetSiblingIndex(DefaultVideoIndex);
            GemButton->transform().SetSiblingIndex(DefaultGemIndex);
        }
        else
        {
            GemButton->transform().SetSiblingIndex(DefaultGemIndex);
            VideoButton->transform().SetSiblingIndex(DefaultVideoIndex);
        }
        return;
    }
    VideoButton->gameObject().SetActive(layout != RewardedButtonLayout::NoVideo);
    GemButton->gameObject().SetActive(layout != RewardedButtonLayout::NoGems);
    // With video, gems and a third child at 0, 1 and 2, PrimaryVideo gives gems 0, the third 1,
    // video 2. NoGems and NoVideo keep whatever order the previous layout left.
    if (layout == RewardedButtonLayout::PrimaryVideo)
        VideoButton->transform().SetAsLastSibling();
    else if (layout == RewardedButtonLayout::PrimaryGems)
        GemButton->transform().SetAsLastSibling();
}

} // namespace Kestrix::Util::Ads
