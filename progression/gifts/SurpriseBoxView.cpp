/*
 * Shows an opened gift with its animal and an offer to upgrade it, and passes the player's presses
 * on as events that carry the shown tile. QueueForDisplay puts the parts back into the offer
 * layout, UpdateView fills in the animal and the preview, and HideUpgrade switches to the layout
 * without an offer. QueueForDisplay turns the upgrade parts on again, so HideUpgrade has to follow
 * it to last. The upgrade itself is left to the listeners.
 */
#include "progression/gifts/SurpriseBoxView.h"

#include "board/grid/AnimalTile.h"
#include "core/analytics/DesignEvent.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/worlds/AnimalData.h"
#include "core/data/worlds/IAnimalSet.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/util/ads/RewardedButtonGroup.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/IconSprite.h"
#include "platform/di/Container.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Invariant.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Zoravel::Views
{

// Has the container call Construct with the dependencies listed in InjectConstruct. Until then
// services_ is empty, and the methods that need it skip that part of their work.
void SurpriseBoxView::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

namespace
{
// Takes a component and switches the whole object it sits on, not just the component.
template <class Part>
void ShowPart(const Engine::Ref<Part>& part, bool shown)
{
    if (Part* target = part.Get())
        target->gameObject().SetActive(shown);
}

// Here the reference is to the object itself. A plain function wins over the template for an equal
// match, so game objects end up here.
void ShowPart(const Engine::Ref<Engine::GameObject>& part, bool shown)
{
    if (Engine::GameObject* target = part.Get())
        target->SetActive(shown);
}

void ShowPart(const std::vector<Engine::Ref<Engine::GameObject>>& group, bool shown)
{
    for (const Engine::Ref<Engine::GameObject>& part : group)
        ShowPart(part, shown);
}

void SetText(const Engine::Ref<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* target = label.Get())
        target->SetText(text);
}

void SetInteractable(const Engine::Ref<Engine::UI::Button>& button, bool interactable)
{
    if (Engine::UI::Button* target = button.Get())
        target->SetInteractable(interactable);
}
} // namespace

void SurpriseBoxView::Construct(Services services)
{
    AbstractView::Construct(services.view);
    // Services holds references and so cannot be assigned; emplace builds it in place.
    services_.emplace(services);
}

void SurpriseBoxView::Start()
{
    // The callbacks capture this, so each connection is kept in a member that ends with the view.
    // OK and close share one handler.
    if (Engine::UI::Button* button = upgradeButton.Get())
        upgradeClick_ = button->onClick().Add([this] { PressUpgrade(); });
    if (Engine::UI::Button* button = gemsUpgradeButton.Get())
        gemClick_ = button->onClick().Add([this] { PressGemUpgrade(); });
    if (Engine::UI::Button* button = okButton.Get())
        okClick_ = button->onClick().Add([this] { PressClose(); });
    if (Engine::UI::Button* button = closeButton.Get())
        closeClick_ = button->onClick().Add([this] { PressClose(); });
    ShowGemCost();
}

void SurpriseBoxView::ShowGemCost()
{
    if (services_)
        SetText(gemsLabel, Engine::Invariant::ToString(services_->serverSettings.GemCostGiftUpgrade()));
}

// Needs both the active product and the player's own switch; owning the product with the switch
// off gives false.
bool SurpriseBoxView::BestBasketsActive() const
{
    if (!services_)
        return false;
    const auto& settings = services_->saveManager.Settings();
    return settings.IsProductActive(Kestrix::Data::PurchaseData::Id::BestBaskets) &&
           settings.BestBasketsEnabled;
}

void SurpriseBoxView::QueueForDisplay()
{
    if (services_)
        services_->analytics.SendDesignEvent(Kestrix::Analytics::DesignEvent::ShowSurpriseBoxView);
    // A press on the advert button may have left both buttons disabled at the last showing.
    SetUpgradeButtonEnabled(true);
    AbstractQueuedView::QueueForDisplay();
    if (Engine::ParticleSystem* effect = particles.Get())
    {
        // Clears what is left of an earlier burst, so each showing starts afresh.
        effect->Clear();
        effect->Play();
    }
    ShowPart(upgradeButton, true);
    ShowPart(gemsUpgradeButton, true);
    ShowPart(watchAdNotice, true);
    ShowPart(upgradeAnimal, true);
    ShowPart(upgradeArrow, true);
    ShowPart(UpgradeGroup, true);
    ShowPart(animalLevelText, true);
    // These two belong to the layout without an offer, which HideUpgrade turns on.
    ShowPart(okButton, false);
    ShowPart(MaxLevelGroup, false);
    ShowPart(bestBasketsNotice, BestBasketsActive());
    // The price is read at each gift, so a remote change reaches the next dialog.
    ShowGemCost();
    // Runs last, so the group lays out its buttons after their visibility is settled.
    if (auto* group = gameObject().GetComponentInChildren<Kestrix::Util::Ads::RewardedButtonGroup>(true))
        group->Layout();
}

void SurpriseBoxView::UpdateView(Game::AnimalTile& animalTile, int numUpgrades)
{
    Engine::Debug::Log(Engine::Format("UpdateView {0}", numUpgrades));
    // Kept for the button presses, which hand this tile to the listeners.
    shownTile_ = animalTile;
    const Data::AnimalData& animal = animalTile.Data();
    SetText(animalNameLabel, animal.AnimalName);
    if (services_)
        SetText(animalLevelText,
                services_->texts.GetLocalString("LEVEL") + " " + Engine::Invariant::ToString(animal.Level));
    if (Engine::UI::Image* image = animalImage.Get())
        image->SetSprite(Kestrix::Views::IconSprite(animal.Sprite));
    if (!services_)
        return;

    const int unclamped = animalTile.Type() + numUpgrades;
    // The inner max keeps the upper bound at 0 or more, which std::clamp needs when the set is
    // empty. With 10 animals, type 8 and 3 upgrades give 11, which is clamped to 9 and logged.
    const int preview = std::clamp(unclamped, 0, std::max(services_->animals.Size() - 1, 0));
    if (preview != unclamped)
        Engine::Debug::LogError(Engine::Format("Clamped a misbehaving gift type ({0})", unclamped));
    // A layout with a preview image names the upgraded animal and its level in the notice; one
    // without it gets the general advert text.
    if (Engine::UI::Image* image = upgradeAnimal.Get())
    {
        const Data::AnimalData& upgraded = services_->animals.GetAnimal(preview);
        image->SetSprite(Kestrix::Views::IconSprite(upgraded.Sprite));
        SetText(watchAdNotice, Engine::Format(services_->texts.GetLocalString("UPGRADE_LEVEL"),
                                              upgraded.AnimalName, upgraded.Level));
    }
    else
    {
        SetText(watchAdNotice, services_->texts.GetLocalString("WATCH_AD_TO_UPGRADE"));
    }
}

void SurpriseBoxView::SetUpgradeButtonEnabled(bool buttonEnabled)
{
    SetInteractable(upgradeButton, buttonEnabled);
    SetInteractable(gemsUpgradeButton, buttonEnabled);
}

// Ends the offer. Normally OK and the max-level group take its place; with best baskets active
// both stay hidden and the level text is shown instead.
void SurpriseBoxView::HideUpgrade()
{
    const bool bestBaskets = BestBasketsActive();
    ShowPart(upgradeAnimal, false);
    ShowPart(upgradeArrow, false);
    ShowPart(watchAdNotice, false);
    ShowPart(upgradeButton, false);
    ShowPart(gemsUpgradeButton, false);
    ShowPart(UpgradeGroup, false);
    ShowPart(okButton, !bestBaskets);
    ShowPart(MaxLevelGroup, !bestBaskets);
    ShowPart(animalLevelText, bestBaskets);
}

void SurpriseBoxView::PressUpgrade()
{
    // Disabled before the event goes out, so a second press cannot raise it again, and a listener
    // that turns the buttons back on has the last word. Without a tile no listener is called, so
    // they are turned on again here.
    SetUpgradeButtonEnabled(false);
    if (Game::AnimalTile* tile = shownTile_.Get())
        upgradePressed_.Invoke(*tile);
    else
        SetUpgradeButtonEnabled(true);
}

// Unlike the advert press, this leaves the buttons as they are; any disabling is up to the
// listeners.
void SurpriseBoxView::PressGemUpgrade()
{
    if (Game::AnimalTile* tile = shownTile_.Get())
        gemUpgradePressed_.Invoke(*tile);
}

void SurpriseBoxView::PressClose()
{
    // Hidden before the event, so listeners run with the dialog already closing. Without a tile
    // the event is skipped, but the buttons and particles are still reset.
    Hide();
    Game::AnimalTile* tile = shownTile_.Get();
    Engine::Debug::Log(
        Engine::Format("OnCloseButton {0}", tile != nullptr ? tile->Data().AnimalName : std::string()));
    if (tile != nullptr)
        closePressed_.Invoke(*tile);
    SetUpgradeButtonEnabled(true);
    if (Engine::ParticleSystem* effect = particles.Get())
        effect->Stop();
}

} // namespace Zoravel::Views
