#pragma once

#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/views/ISharedOverlayPanel.h"
#include "core/views/IViewDisplayManager.h"
#include "board/purchases/IPurchaseUpgradeCommand.h"
#include "platform/di/Deps.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <optional>

namespace Engine
{
class GameObject;
namespace UI
{
class Button;
}
} // namespace Engine

namespace Kestrix::Util::Ads
{

// The shared overlay's small offer of the ad pass, over the screens the remote offer lists, for
// players who watch many rewarded adverts: it runs in windows of "duration" hours separated by
// "cooldown" hours, the first window starting when it first shows.
class AdPassBanner final : public Engine::Behaviour,
                           public Views::ISharedOverlayPanel,
                           public Di::Injectable<AdPassBanner>
{
public:
    struct Services
    {
        SaveData::ISaveManager& saveManager;
        IServerSettings& serverSettings;
        Store::IPurchaseUpgradeCommand& purchaseCommand;
        Views::IViewDisplayManager& viewDisplayManager;
    };
    using InjectConstruct = Di::Deps<SaveData::ISaveManager&, IServerSettings&, Store::IPurchaseUpgradeCommand&,
                                     Views::IViewDisplayManager&>;
    void Construct(Services services);

    // Set on the scene: what shows, and the button that buys the pass.
    Engine::Ref<Engine::GameObject> Content;
    Engine::Ref<Engine::UI::Button> BuyButton;

    void Show() override;
    void Hide() override;

private:
    bool ShouldShow(bool& newStart) const;
    void SetShown(bool shown);

    std::optional<Services> services_;
    Engine::ScopedConnection buy_;
};

} // namespace Kestrix::Util::Ads
