/*
 * Builds the pack offer screen and the item rows that go in it. The same parts serve two uses:
 * BuildStarterPackView makes one hidden screen directly in the scene, while RegisterPackTemplates
 * stores functions that build a screen or an item on a root given to them. BuildPackScreen does
 * the common work and expects a root that already fills the screen, which each caller sees to in
 * its own way. Only the screen placed in the scene has its granting of money purchases switched
 * off.
 */
#include "scenes/prefabs/PackViews.h"

// The screen's injected services must be complete where it is added.
#include "board/celebrations/IShowFancyUnlockCommand.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/purchases/IConfirmPurchaseCommand.h"
#include "board/purchases/IPurchaseUpgradeCommand.h"
#include "board/purchases/IPurchases.h"
#include "board/purchases/IPurchasesView.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/GameData.h"
#include "core/save/ISaveManager.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "monetisation/packs/IApplyPackCommand.h"
#include "monetisation/packs/StarterPackItemView.h"
#include "monetisation/packs/StarterPackView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneParts.h"

namespace Zoravel::Scenes
{

namespace
{

// The screen's parts, on a full-screen root.
void BuildPackScreen(Engine::GameObject& root)
{
    AddImage(root, "", {0.0f, 0.0f, 0.0f, 0.7f});
    auto& view = root.AddComponent<Kestrix::Views::StarterPackView>();
    Engine::GameObject& frame = NewRect(root, "Frame", {0.0f, 0.0f}, {960.0f, 1500.0f}).gameObject();
    view.backgroundImage = AddImage(frame, "pack_background");
    view.titleText = AddLabel(NewRect(frame, "Title", {0.0f, 640.0f}, {860.0f, 120.0f}).gameObject(), 60);
    view.discountAmountText =
        AddLabel(NewRect(frame, "DiscountAmount", {-330.0f, 520.0f}, {260.0f, 90.0f}).gameObject(), 40);
    view.timeRemaining = AddLabel(NewRect(frame, "TimeRemaining", {200.0f, 520.0f}, {420.0f, 80.0f}).gameObject(), 36);
    Engine::GameObject& content = NewRect(frame, "Content", {0.0f, 60.0f}, {880.0f, 800.0f}).gameObject();
    // The area is fixed at 880 by 800 and neither scrolls nor grows. Six items at the 120 height
    // of BuildPackItem take 720 of it, and a seventh would need 840.
    content.AddComponent<Engine::UI::VerticalLayoutGroup>();
    view.content = content.transform();

    auto& buy = NewButton(frame, "BuyButton", {0.0f, -560.0f}, {460.0f, 150.0f}, "button_green");
    view.buyButton = buy;
    view.priceText = AddLabel(NewRect(buy.gameObject(), "Price", {0.0f, 10.0f}, {440.0f, 80.0f}).gameObject(), 48);
    view.origPriceText =
        AddLabel(NewRect(buy.gameObject(), "OrigPrice", {0.0f, -45.0f}, {440.0f, 50.0f}).gameObject(), 30);
    // This button has exactly the place and size of the one for real money, so only one of the two
    // may be active. The money button is the one left on. The prices and the gem icon are children
    // of their button and come and go with it.
    auto& buyGems = NewButton(frame, "BuyGemsButton", {0.0f, -560.0f}, {460.0f, 150.0f}, "button_green");
    view.buyGemsButton = buyGems;
    view.gemPriceText =
        AddLabel(NewRect(buyGems.gameObject(), "GemPrice", {30.0f, 10.0f}, {380.0f, 80.0f}).gameObject(), 48);
    AddImage(NewRect(buyGems.gameObject(), "GemIcon", {-170.0f, 10.0f}, {70.0f, 70.0f}).gameObject(), "icon_gem");
    view.origGemPriceText =
        AddLabel(NewRect(buyGems.gameObject(), "OrigGemPrice", {0.0f, -45.0f}, {440.0f, 50.0f}).gameObject(), 30);
    buyGems.gameObject().SetActive(false);
    view.closeButton = NewButton(frame, "CloseButton", {430.0f, 700.0f}, {110.0f, 110.0f}, "button_close");
}

void BuildPackItem(Engine::GameObject& root)
{
    Engine::UI::RectTransform::Of(root).SetSizeDelta({860.0f, 120.0f});
    auto& view = root.AddComponent<Kestrix::Views::StarterPackItemView>();
    view.ItemIcon = AddImage(NewRect(root, "ItemIcon", {-360.0f, 0.0f}, {100.0f, 100.0f}).gameObject(), "");
    view.Title = AddLabel(NewRect(root, "Title", {60.0f, 0.0f}, {700.0f, 100.0f}).gameObject(), 40);
}

// A root handed to a template function has not been through NewPanel, so it is stretched over its
// parent here before the parts are added.
void BuildPackScreenTemplate(Engine::GameObject& root)
{
    auto& rect = Engine::UI::RectTransform::Of(root);
    rect.SetAnchors(Engine::Vector2::zero(), Engine::Vector2::one());
    rect.SetSizeDelta(Engine::Vector2::zero());
    BuildPackScreen(root);
}

} // namespace

Kestrix::Views::StarterPackView& BuildStarterPackView(Engine::GameObject& cameraCanvas)
{
    Engine::GameObject& panel = NewPanel(cameraCanvas, "pnlStarterPack");
    BuildPackScreen(panel);
    // BuildPackScreen has just added the view to this same panel, so the lookup finds it and can
    // be dereferenced. The template version does not pass through here and keeps the class's
    // default for the flag below.
    auto& view = *panel.GetComponent<Kestrix::Views::StarterPackView>();
    // Its controller grants a bought starter or explorer pack when the store announces it.
    view.grantMoneyPurchases = false;
    panel.SetActive(false);
    return view;
}

void RegisterPackTemplates(Engine::Resources& resources)
{
    // The paths are constants of the view classes, so whoever loads a template by the same
    // constant stays in step when a path changes. Nothing is built at this point; only the
    // functions are handed over.
    resources.RegisterTemplate(Kestrix::Views::StarterPackView::TemplatePath, BuildPackScreenTemplate);
    resources.RegisterTemplate(Kestrix::Views::StarterPackItemView::TemplatePath, BuildPackItem);
}

} // namespace Zoravel::Scenes
