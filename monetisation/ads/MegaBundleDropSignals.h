#pragma once

namespace Kestrix::Views
{
class IAbstractView;
}

namespace Zoravel::Commands
{

// MegaBundleDropCommand::WatchAdAndDropSignal: the mega-drop dialog asks for one watch; the
// dialog that asked rides along (the command does not read it).
struct MegaBundleDropWatchAdAndDropSignal
{
    Kestrix::Views::IAbstractView* ParentView = nullptr;
};

// MegaBundleDropCommand::ClaimRewardSignal: the player claims the gem gift.
struct MegaBundleDropClaimRewardSignal
{
};

} // namespace Zoravel::Commands
