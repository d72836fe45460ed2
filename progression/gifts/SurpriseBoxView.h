/*
 * Declares the dialog that presents an opened gift and offers an upgrade. It joins a queued view,
 * the interface its callers work with and injection by the container in one class. The scene sets
 * the part references and the container supplies the services through Construct. After that
 * callers drive it through the interface, and the presses come back to them as three events, each
 * with the tile on show.
 */
#pragma once

#include "core/views/AbstractQueuedView.h"
#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "progression/gifts/ISurpriseBoxView.h"

#include <optional>
#include <vector>

namespace Engine
{
class GameObject;
class ParticleSystem;
} // namespace Engine

namespace Engine::UI
{
class Button;
class Image;
class Text;
} // namespace Engine::UI

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Kestrix::Util::Ads
{
class RewardedButtonGroup;
}

namespace Zoravel::Data
{
class IAnimalSet;
}

namespace Zoravel::Views
{

// One layout of the opened-gift dialog: the animal found, the preview of its upgrade, the advert
// and gem upgrade buttons, and OK and close. Every part but the name label, the animal image,
// the advert button, the advert notice and the particles may be left out of a layout; what is
// left out is skipped.
class SurpriseBoxView final : public Kestrix::Views::AbstractQueuedView,
                              public ISurpriseBoxView,
                              public Di::IInjectable
{
public:
    // The dependency list below is flat: its first entries make up view, and the rest follow the
    // order of the members here, so the two have to change together.
    struct Services
    {
        Kestrix::Views::AbstractView::Services view;
        Kestrix::Analytics::IAnalyticsProvider& analytics;
        const Kestrix::Localization::ILocalizedTextProvider& texts;
        Kestrix::Util::IServerSettings& serverSettings;
        Kestrix::SaveData::ISaveManager& saveManager;
        Data::IAnimalSet& animals;
    };
    using InjectConstruct =
        Di::Deps<Kestrix::Views::ISharedOverlayView&, Kestrix::Views::AudioClips&,
                 Kestrix::Views::IViewDisplayManager&, Kestrix::Analytics::IAnalyticsProvider&,
                 const Kestrix::Localization::ILocalizedTextProvider&, Kestrix::Util::IServerSettings&,
                 Kestrix::SaveData::ISaveManager&, Data::IAnimalSet&>;
    // Has to run before the view is shown for prices, texts and the upgrade preview to be filled
    // in.
    void Construct(Services services);

    // Set by the scene.
    Engine::Ref<Engine::UI::Text> animalNameLabel;
    Engine::Ref<Engine::UI::Image> animalImage;
    Engine::Ref<Engine::UI::Button> upgradeButton;
    Engine::Ref<Engine::UI::Button> gemsUpgradeButton;
    Engine::Ref<Engine::UI::Text> gemsLabel;
    Engine::Ref<Engine::UI::Button> okButton;
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::ParticleSystem> particles;
    // Holds the upgrade's name and level when the layout has a preview image, and the general
    // advert text otherwise.
    Engine::Ref<Engine::UI::Text> watchAdNotice;
    // Set at each QueueForDisplay: shown only while best baskets are active.
    Engine::Ref<Engine::GameObject> bestBasketsNotice;
    Engine::Ref<Engine::UI::Image> upgradeAnimal;
    // Shown with the offer, and kept after HideUpgrade only while best baskets are active.
    Engine::Ref<Engine::UI::Text> animalLevelText;
    Engine::Ref<Engine::UI::Image> upgradeArrow;
    // Shown with the offer and hidden by HideUpgrade.
    std::vector<Engine::Ref<Engine::GameObject>> UpgradeGroup;
    // The reverse of UpgradeGroup, except that it stays hidden while best baskets are active.
    std::vector<Engine::Ref<Engine::GameObject>> MaxLevelGroup;

    // Callers get a sink to connect to; raising the events is left to the Press methods.
    Engine::Sink<Game::AnimalTile&> OnUpgradeButtonPressed() override { return upgradePressed_; }
    Engine::Sink<Game::AnimalTile&> OnGemUpgradeButtonPressed() override { return gemUpgradePressed_; }
    Engine::Sink<Game::AnimalTile&> OnCloseButtonPressed() override { return closePressed_; }
    // The upgrades are added to the tile's type to find the preview: type 3 with 2 upgrades shows
    // animal 5, if the set reaches that far.
    void UpdateView(Game::AnimalTile& animalTile, int numUpgrades) override;
    void SetUpgradeButtonEnabled(bool buttonEnabled) override;
    void HideUpgrade() override;

    void QueueForDisplay() override;
    // This and the two forwards below name the base class outright, since an unqualified call
    // would come back to the same override.
    bool DestroyOnClose() const override { return AbstractQueuedView::DestroyOnClose(); }
    void SetDestroyOnClose(bool destroyOnClose) override
    {
        AbstractQueuedView::SetDestroyOnClose(destroyOnClose);
    }
    void Destroy() override { AbstractQueuedView::Destroy(); }

    // The buttons, as the player presses them.
    void PressUpgrade();
    void PressGemUpgrade();
    void PressClose();

protected:
    void Start() override;

private:
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    bool BestBasketsActive() const;
    void ShowGemCost();

    // Empty until Construct; Services holds references, so it cannot exist without its values.
    std::optional<Services> services_;
    // The tile of the last UpdateView. While it is empty, a press raises no event.
    Engine::Ref<Game::AnimalTile> shownTile_;
    Engine::Event<Game::AnimalTile&> upgradePressed_;
    Engine::Event<Game::AnimalTile&> gemUpgradePressed_;
    Engine::Event<Game::AnimalTile&> closePressed_;
    // Owned by the view, so no button can call back into it once it is gone.
    Engine::ScopedConnection upgradeClick_;
    Engine::ScopedConnection gemClick_;
    Engine::ScopedConnection okClick_;
    Engine::ScopedConnection closeClick_;
};

} // namespace Zoravel::Views
