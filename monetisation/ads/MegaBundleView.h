#pragma once

#include "board/economy/ICurrencyTracker.h"
#include "board/hud/CommonUISprites.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/views/AbstractQueuedView.h"
#include "monetisation/ads/MegaBundleDropSettings.h"
#include "platform/di/Deps.h"
#include "platform/di/Injectable.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <optional>

namespace Engine
{
class GameObject;
}

namespace Engine::UI
{
class Button;
class Image;
class Text;
} // namespace Engine::UI

namespace Zoravel::Views
{

// The mega-drop dialog: the watches counted toward the gem gift, a watch that fills the board,
// and the claim of the gift once enough watches are counted.
class MegaBundleView final : public Kestrix::Views::AbstractQueuedView, public Di::Injectable<MegaBundleView>
{
public:
    struct Services
    {
        Kestrix::Views::AbstractView::Services view;
        CommonUISprites& sprites;
        Di::SignalBus& signals;
        Kestrix::SaveData::ISaveManager& saveManager;
        Kestrix::Util::IServerSettings& serverSettings;
        Game::ICurrencyTracker& wallet;
    };
    using InjectConstruct =
        Di::Deps<Kestrix::Views::ISharedOverlayView&, Kestrix::Views::AudioClips&, Kestrix::Views::IViewDisplayManager&,
                 CommonUISprites&, Di::SignalBus&, Kestrix::SaveData::ISaveManager&, Kestrix::Util::IServerSettings&,
                 Game::ICurrencyTracker&>;
    void Construct(Services services);

    // Set on the scene.
    Engine::Ref<Engine::UI::Button> btnClose;
    Engine::Ref<Engine::UI::Button> btnWatchAd;
    Engine::Ref<Engine::UI::Button> btnClaimGift;
    Engine::Ref<Engine::UI::Text> txtAdWatchCount;
    Engine::Ref<Engine::UI::Image> imgAdWatchCount;
    Engine::Ref<Engine::UI::Text> txtGiftAmount;
    Engine::Ref<Engine::UI::Image> imgGiftIcon;
    Engine::Ref<Engine::GameObject> adWatchPanel;

    // Fills in the count, the progress and the gift, then shows the dialog.
    void Show() override;
    // The watch button: hide, then ask for the watch.
    void WatchAdAndDrop();
    // The claim button: hide, then claim the gift.
    void ClaimGift();

protected:
    void OnEnable() override;
    void Start() override;

private:
    void Refresh();

    std::optional<Services> services_;
    std::optional<Commands::MegaBundleDropSettings> settings_;
    Engine::ScopedConnection close_;
    Engine::ScopedConnection watch_;
    Engine::ScopedConnection claim_;
};

} // namespace Zoravel::Views
