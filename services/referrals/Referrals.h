#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IInitializable.h"

namespace Kestrix::Views
{
class ITabManager;
}

namespace Zoravel::Views
{
class ReferralCodeView;
}

namespace Zoravel::Game
{

// Opens the referral screen from the referral side tab, even while the screen's data are still
// loading.
class Referrals final : public Di::IInitializable
{
public:
    using Interfaces = Di::Implements<Di::IInitializable>;
    using Inject = Di::Deps<Views::ReferralCodeView&, Kestrix::Views::ITabManager&>;

    Referrals(Views::ReferralCodeView& referralCodeView, Kestrix::Views::ITabManager& tabManager)
        : referralCodeView_(referralCodeView), tabManager_(tabManager)
    {
    }

    void Initialize() override;
    void Clicked();

private:
    Views::ReferralCodeView& referralCodeView_;
    Kestrix::Views::ITabManager& tabManager_;
};

} // namespace Zoravel::Game
