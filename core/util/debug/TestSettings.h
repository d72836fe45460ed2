#pragma once

#include "core/util/debug/ITestSettings.h"
#include "platform/di/Deps.h"

namespace Kestrix::Testing
{

// One instance for the whole run; both switches off until a test run turns them on.
class TestSettings final : public ITestSettings
{
public:
    using Interfaces = Di::Implements<ITestSettings>;
    using Inject = Di::Deps<>;

    bool IgnorePurchases() const override { return ignorePurchases_; }
    void SetIgnorePurchases(bool ignore) override { ignorePurchases_ = ignore; }
    bool DisableInterstitials() const override { return disableInterstitials_; }
    void SetDisableInterstitials(bool disable) override { disableInterstitials_ = disable; }

private:
    bool ignorePurchases_ = false;
    bool disableInterstitials_ = false;
};

} // namespace Kestrix::Testing
