/*
 * Builds a row of the animal store and switches its parts between their states. BuildTemplate
 * creates the child objects and stores references to them in the row component, and the other
 * methods work through those references. A press travels from a UI button through the handler
 * added by HookButtons to the row's own event, which passes the row to its listeners. OnSpawned
 * only stores the title and sprite; they reach the screen when SetLocked or SetUnlocked calls
 * ShowName, and SetLocked also needs the level field to be set by then.
 */
#include "board/store/StoreItemView.h"

#include "board/tutorial/TutorialObjects.h"
#include "core/util/localization/LocalizedText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <memory>

namespace Kestrix::Views
{

namespace
{

constexpr float DimmedAlpha = 0.25f;
constexpr const char* UnknownName = "??";

Engine::GameObject& NewPart(Engine::GameObject& parent, std::string name, Engine::Vector2 position,
                            Engine::Vector2 size)
{
    Engine::UI::RectTransform& rect = Engine::UI::RectTransform::Create(parent, std::move(name));
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect.gameObject();
}

Engine::SpritePtr SpriteOf(const std::string& id)
{
    return std::make_shared<const Engine::Sprite>(id, Engine::Vector2{128.0f, 128.0f});
}

Engine::UI::Text& NewText(Engine::GameObject& parent, std::string name, Engine::Vector2 position,
                          Engine::Vector2 size, int fontSize)
{
    auto& text = NewPart(parent, std::move(name), position, size).AddComponent<Engine::UI::Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    text.SetColor({0.3f, 0.2f, 0.1f, 1.0f});
    // The text ignores raycasts, so a press on a caption or price reaches the button graphic
    // beneath it.
    text.SetRaycastTarget(false);
    return text;
}

// Row buttons start with one shared place and size, so the active flags decide which is seen
// there. An empty token leaves out the caption; the heart and gem buttons use that to hold an icon
// and a price label instead.
Engine::UI::Button& NewRowButton(Engine::GameObject& parent, std::string name, const std::string& spriteId,
                                 Engine::Color color, const std::string& captionToken)
{
    Engine::GameObject& object = NewPart(parent, std::move(name), {330.0f, 0.0f}, {280.0f, 120.0f});
    auto& background = object.AddComponent<Engine::UI::Image>();
    background.SetSprite(SpriteOf(spriteId));
    background.SetColor(color);
    auto& button = object.AddComponent<Engine::UI::Button>();
    button.SetTargetGraphic(&background);
    if (!captionToken.empty())
    {
        auto& caption = NewText(object, "Text", {0.0f, 0.0f}, {280.0f, 120.0f}, 40);
        caption.gameObject().AddComponent<Localization::LocalizedText>().SetStringToken(captionToken);
    }
    return button;
}

} // namespace

void StoreItemView::BuildTemplate(Engine::GameObject& root)
{
    Engine::UI::RectTransform& frame = Engine::UI::RectTransform::Of(root);
    frame.SetSizeDelta({1000.0f, 180.0f});
    auto& layout = root.AddComponent<Engine::UI::LayoutElement>();
    layout.SetPreferredWidth(1000.0f);
    layout.SetPreferredHeight(180.0f);
    auto& background = root.AddComponent<Engine::UI::Image>();
    background.SetColor({1.0f, 0.97f, 0.88f, 1.0f});
    background.SetRaycastTarget(false);
    auto& row = root.AddComponent<StoreItemView>();
    // The first-run tutorial points at the rows and their buttons.
    root.SetTag(Zoravel::Tutorial::TutorialObjects::Tag);

    auto& icon = NewPart(root, "ItemIcon", {-410.0f, 0.0f}, {150.0f, 150.0f}).AddComponent<Engine::UI::Image>();
    icon.SetRaycastTarget(false);
    row.itemIcon = icon;
    row.unknownSprite = SpriteOf("animal_unknown");
    row.nameLabel = NewText(root, "NameLabel", {-150.0f, 30.0f}, {360.0f, 70.0f}, 44);
    row.descriptionLabel = NewText(root, "DescriptionLabel", {-150.0f, -40.0f}, {360.0f, 50.0f}, 28);
    row.descriptionLabel->gameObject().SetActive(false);
    Engine::GameObject& separator = NewPart(root, "Seperator", {0.0f, -88.0f}, {1000.0f, 4.0f});
    separator.AddComponent<Engine::UI::Image>().SetColor({0.56f, 0.36f, 0.2f, 0.35f});
    row.seperator = separator;

    // Of the row's buttons only this one starts active; gems, free and unlock are switched off
    // below until a later call shows them.
    Engine::UI::Button& buy = NewRowButton(root, "pnlPurchase", "button_green", Engine::Color::white(), "");
    Engine::GameObject& heart = NewPart(buy.gameObject(), "CurrencyIcon", {-95.0f, 0.0f}, {70.0f, 70.0f});
    heart.AddComponent<Engine::UI::Image>().SetSprite(SpriteOf("icon_heart"));
    row.currencyIcon = heart;
    row.priceLabel = NewText(buy.gameObject(), "PriceLabel", {35.0f, 0.0f}, {190.0f, 100.0f}, 40);
    row.buyButton = buy;

    Engine::UI::Button& gems = NewRowButton(root, "BuyWithGemsButton", "button_blue", Engine::Color::white(), "");
    NewPart(gems.gameObject(), "GemIcon", {-95.0f, 0.0f}, {70.0f, 70.0f})
        .AddComponent<Engine::UI::Image>()
        .SetSprite(SpriteOf("icon_gem"));
    row.gemsPriceLabel = NewText(gems.gameObject(), "GemPriceLabel", {35.0f, 0.0f}, {190.0f, 100.0f}, 40);
    row.buyWithGemsButton = gems;
    gems.gameObject().SetActive(false);

    Engine::UI::Button& free = NewRowButton(root, "FreeVideoButton", "button_video", Engine::Color::white(), "FREE");
    // Moved 300 units left of the shared place. The buttons are 280 wide, so a gap of 20 remains
    // and this one can show beside the buy button.
    free.GetComponent<Engine::UI::RectTransform>()->SetAnchoredPosition({30.0f, 0.0f});
    row.freeVideoButton = free;
    free.gameObject().SetActive(false);
    Engine::UI::Button& unlock =
        NewRowButton(root, "UnlockStoreItemButton", "button_video", Engine::Color::white(), "UNLOCK");
    row.unlockStoreItemButton = unlock;
    unlock.gameObject().SetActive(false);

    // An image without a Button component, so it raises no row event. It sits where the buy button
    // does, and SetLocked and SetUnlocked swap the two.
    Engine::GameObject& lock = NewPart(root, "LockButton", {330.0f, 0.0f}, {120.0f, 120.0f});
    lock.AddComponent<Engine::UI::Image>().SetSprite(SpriteOf("icon_lock"));
    row.lockButton = lock;
    lock.SetActive(false);
    for (Engine::UI::Button* button : {&buy, &gems, &free, &unlock})
        button->gameObject().SetTag(Zoravel::Tutorial::TutorialObjects::Tag);
}

void StoreItemView::OnSpawned(std::string newTitle, std::string spriteId)
{
    // Runs on every spawn, but a button already connected is skipped, so a row taken from the pool
    // again still raises one event per press.
    HookButtons();
    title = std::move(newTitle);
    sprite = SpriteOf(spriteId);
}

void StoreItemView::HookButtons()
{
    if (buyButton && !buy_.Connected())
        buy_ = buyButton->onClick().Add([this] { buyClick_.Invoke(*this); });
    if (freeVideoButton && !free_.Connected())
        free_ = freeVideoButton->onClick().Add([this] { freeClick_.Invoke(*this); });
    if (buyWithGemsButton && !gems_.Connected())
        gems_ = buyWithGemsButton->onClick().Add([this] { gemsClick_.Invoke(*this); });
    if (unlockStoreItemButton && !unlock_.Connected())
        unlock_ = unlockStoreItemButton->onClick().Add([this] { unlockClick_.Invoke(*this); });
}

// Drops the listeners of the row's events but leaves the button connections in place, so a reused
// row can get new listeners without being hooked again.
void StoreItemView::ResetEventActions()
{
    buyClick_.Clear();
    freeClick_.Clear();
    unlockClick_.Clear();
    gemsClick_.Clear();
}

void StoreItemView::ShowFreeButton(bool show)
{
    if (freeVideoButton)
        freeVideoButton->gameObject().SetActive(show);
}

void StoreItemView::ShowGemsButton(bool showButton, int cost)
{
    if (buyWithGemsButton)
        buyWithGemsButton->gameObject().SetActive(showButton);
    // The price is written only when the button is shown; hiding it leaves the old text, whatever
    // cost is passed.
    if (showButton && gemsPriceLabel)
        gemsPriceLabel->SetText(std::to_string(cost));
}

void StoreItemView::ShowName(bool known)
{
    if (nameLabel)
        nameLabel->SetText(known ? title : UnknownName);
    if (itemIcon)
    {
        itemIcon->SetSprite(known ? sprite : unknownSprite);
        itemIcon->transform().SetLocalScale(Engine::Vector3::one());
    }
}

void StoreItemView::SetLocked(int unlockLevel)
{
    if (unlockStoreItemButton)
        unlockStoreItemButton->gameObject().SetActive(false);
    if (buyButton)
        buyButton->gameObject().SetActive(false);
    if (lockButton)
        lockButton->SetActive(true);
    ShowName(unlockLevel >= level - 1);
}

void StoreItemView::SetUnlocked()
{
    if (buyButton)
        buyButton->gameObject().SetActive(true);
    if (unlockStoreItemButton)
        unlockStoreItemButton->gameObject().SetActive(false);
    if (lockButton)
        lockButton->SetActive(false);
    ShowName(true);
}

void StoreItemView::ShowPartialUnlock()
{
    // Has to come first: SetUnlocked turns the buy button on and the unlock button off, and the
    // lines below reverse both. The lock and the name keep what it set.
    SetUnlocked();
    if (buyButton)
        buyButton->gameObject().SetActive(false);
    if (unlockStoreItemButton)
        unlockStoreItemButton->gameObject().SetActive(true);
}

void StoreItemView::SetButtonInteractive(bool interactive)
{
    if (buyButton)
        buyButton->SetInteractable(interactive);
    const float alpha = interactive ? 1.0f : DimmedAlpha;
    // The icon's alpha serves as the record of the last state for icon and name alike. The store
    // calls this from its Update, and an unchanged state stops here without setting colours again.
    // The exact comparison works because the alpha is written from the same two values, 1 and
    // 0.25. A row without an icon leaves its name undimmed too.
    if (!itemIcon || itemIcon->color().a == alpha)
        return;
    itemIcon->SetColor({1.0f, 1.0f, 1.0f, alpha});
    if (nameLabel)
    {
        Engine::Color color = nameLabel->color();
        color.a = alpha;
        nameLabel->SetColor(color);
    }
}

void StoreItemView::ShowSeperator(bool show)
{
    if (seperator)
        seperator->SetActive(show);
}

void StoreItemView::ShowCurrencyIcon(bool show)
{
    if (currencyIcon)
        currencyIcon->SetActive(show);
}

// Null when the row has no price label, so callers must test the result.
Engine::UI::Text* StoreItemView::PriceLabel() const
{
    return priceLabel.Get();
}

Engine::UI::Text* StoreItemView::Description() const
{
    return descriptionLabel.Get();
}

bool StoreItemView::DescriptionVisible() const
{
    return descriptionLabel && descriptionLabel->gameObject().activeSelf();
}

void StoreItemView::SetDescriptionVisible(bool visible)
{
    if (descriptionLabel)
        descriptionLabel->gameObject().SetActive(visible);
}

} // namespace Kestrix::Views
