#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"

namespace Di
{
class SignalBus;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Store
{
class IPurchases;
}

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Zoravel::Views
{
class ITopBarView;
}

namespace Kestrix::Util::Ads
{

// The top banner: shown while the remote switch is on and the player has never paid, gone for
// good with the first purchase; the HUD's top bar moves clear of it.
class BannerPositionController final : public Di::IInitializable, public Di::IDisposable
{
public:
    using Interfaces = Di::Implements<Di::IInitializable, Di::IDisposable>;
    using Inject = Di::Deps<Zoravel::Views::ITopBarView&, SaveData::ISaveManager&, Store::IPurchases&,
                            IServerSettings&, Di::SignalBus&>;
    BannerPositionController(Zoravel::Views::ITopBarView& topBarView, SaveData::ISaveManager& saveData,
                             Store::IPurchases& purchases, IServerSettings& serverSettings,
                             Di::SignalBus& signals);

    void Initialize() override;
    void Dispose() override;

    // Hides a showing banner, else shows it (the debug menu's toggle).
    void ToggleBanner();
    void UpdateBanner();
    bool IsBannerShowing() const { return isBannerShowing_; }

private:
    void ShowBanner();
    void HideBanner();

    Zoravel::Views::ITopBarView& topBarView_;
    SaveData::ISaveManager& saveData_;
    Store::IPurchases& purchases_;
    IServerSettings& serverSettings_;
    Di::SignalBus& signals_;
    bool isBannerShowing_ = false;
    Engine::ScopedConnection heightChanged_;
    Engine::ScopedConnection purchased_;
    Engine::ScopedConnection settingsUpdated_;
};

} // namespace Kestrix::Util::Ads
