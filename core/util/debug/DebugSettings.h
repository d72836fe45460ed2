#pragma once

namespace Zoravel::Debugging
{

// The run-time debug flags: one instance for the whole run, plain fields read each time they
// matter. Only the advert debug view and the butterfly frenzy write them.
struct DebugSettings
{
    bool FreeStoreItems = false;
    bool OneTapBundles = false;
    bool AlwaysGiftBundles = false;
    bool StoreLocked = true;
    bool AlwaysFailAdLoading = false;
    bool AlwaysFailAdImpressions = false;
    bool CheatBonusGift = false;
    bool NoFancyUnlocks = false;
    bool FastPrompts = false;
};

} // namespace Zoravel::Debugging
