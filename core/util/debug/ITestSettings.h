#pragma once

namespace Kestrix::Testing
{

// The automated test's switches, for the run: while it plays, completed store purchases grant
// nothing and no interstitial interrupts it.
class ITestSettings
{
public:
    virtual ~ITestSettings() = default;

    virtual bool IgnorePurchases() const = 0;
    virtual void SetIgnorePurchases(bool ignore) = 0;
    virtual bool DisableInterstitials() const = 0;
    virtual void SetDisableInterstitials(bool disable) = 0;
};

} // namespace Kestrix::Testing
