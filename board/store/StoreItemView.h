#pragma once

#include "platform/di/Pool.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"

#include <string>

namespace Engine
{
class GameObject;
namespace UI
{
class Button;
class Image;
class Text;
} // namespace UI
} // namespace Engine

namespace Kestrix::Views
{

// One row of the animal store: the animal's name, icon and heart price, and the buttons that buy
// it for hearts, for gems, for an advert, or unlock it by advert. The store decides which of them
// show; the row only raises an event when one is pressed.
class StoreItemView final : public Engine::Behaviour
{
public:
    static constexpr const char* TemplatePath = "Prefabs/pnlStoreItem";
    static constexpr const char* Group = "CatalogItems";
    static constexpr int PoolSize = 40;

    // Taking a row sets its title and its sprite (by id).
    class Pool final : public Di::Pool<StoreItemView, std::string, std::string>
    {
    };

    // The template's parts, laid out for a store 1000 units wide.
    static void BuildTemplate(Engine::GameObject& root);

    // Set by the template.
    Engine::Ref<Engine::UI::Text> nameLabel;
    Engine::Ref<Engine::UI::Text> priceLabel;
    Engine::Ref<Engine::UI::Text> descriptionLabel;
    Engine::Ref<Engine::UI::Button> buyButton;
    Engine::Ref<Engine::UI::Button> freeVideoButton;
    Engine::Ref<Engine::UI::Button> buyWithGemsButton;
    Engine::Ref<Engine::UI::Button> unlockStoreItemButton;
    // The gem price on the gem button.
    Engine::Ref<Engine::UI::Text> gemsPriceLabel;
    Engine::Ref<Engine::UI::Image> itemIcon;
    Engine::Ref<Engine::GameObject> lockButton;
    Engine::Ref<Engine::GameObject> seperator;
    Engine::Ref<Engine::GameObject> currencyIcon;
    Engine::SpritePtr unknownSprite;

    std::string title;
    int level = 0; // the animal's 1-based level
    Engine::SpritePtr sprite;

    Engine::Sink<StoreItemView&> OnBuyClick() { return buyClick_; }
    Engine::Sink<StoreItemView&> OnFreeClick() { return freeClick_; }
    Engine::Sink<StoreItemView&> OnUnlockItemClick() { return unlockClick_; }
    Engine::Sink<StoreItemView&> OnGemsClick() { return gemsClick_; }
    void ResetEventActions();

    void ShowFreeButton(bool show);
    void ShowGemsButton(bool showButton, int cost);
    // Locked at the discovery level: an animal not discovered yet shows as "??".
    void SetLocked(int unlockLevel);
    // Unlocked, with the unlock-by-advert button in place of the buy button.
    void ShowPartialUnlock();
    void SetUnlocked();
    // The buy button, the icon and the name dimmed to a quarter when not interactive.
    void SetButtonInteractive(bool interactive);
    void ShowSeperator(bool show);
    void ShowCurrencyIcon(bool show);

    Engine::UI::Text* PriceLabel() const;
    Engine::UI::Text* Description() const;
    bool DescriptionVisible() const;
    void SetDescriptionVisible(bool visible);

    void OnSpawned(std::string title, std::string spriteId);

private:
    // Once per row: its buttons raise its events.
    void HookButtons();
    void ShowName(bool known);

    Engine::Event<StoreItemView&> buyClick_;
    Engine::Event<StoreItemView&> freeClick_;
    Engine::Event<StoreItemView&> unlockClick_;
    Engine::Event<StoreItemView&> gemsClick_;
    Engine::ScopedConnection buy_;
    Engine::ScopedConnection free_;
    Engine::ScopedConnection gems_;
    Engine::ScopedConnection unlock_;
};

} // namespace Kestrix::Views
