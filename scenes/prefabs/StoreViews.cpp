/*
 * Builds the daily delivery screen and the purchases screen, and registers the templates for the
 * product rows and cells of the shop. Both screens follow one pattern: a dark backdrop panel with
 * the view component, a frame holding the parts, references handed to the view, and the panel
 * switched off at the end. The product templates share one helper for the price, buy button, icon
 * and badge, and then add what is particular to each kind. They are not built here directly but
 * handed to the resources under the paths the pools use.
 */
#include "scenes/prefabs/StoreViews.h"

#include "monetisation/store/DailyDeliveryView.h"
#include "monetisation/store/PurchasesView.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneParts.h"

namespace Zoravel::Scenes
{

void BuildDailyDeliveryView(Engine::GameObject& cameraCanvas)
{
    Engine::GameObject& panel = NewPanel(cameraCanvas, "pnlDailyDelivery");
    // An image with no sprite name and a black tint at 60 percent opacity serves as the backdrop
    // that dims what lies behind.
    AddImage(panel, "", {0.0f, 0.0f, 0.0f, 0.6f});
    auto& view = panel.AddComponent<UI::DailyDeliveryView>();
    Engine::GameObject& frame = NewRect(panel, "Frame", {0.0f, 0.0f}, {900.0f, 900.0f}).gameObject();
    AddImage(frame, "dialogue_frame");
    AddLabel(NewRect(frame, "Title", {0.0f, 330.0f}, {800.0f, 110.0f}).gameObject(), 60, "DAILY_DELIVERY");
    // These three labels get no text token, unlike the title: their content is a changing amount,
    // and the view holds references to fill them in.
    view.GemsRemaining = AddLabel(NewRect(frame, "GemsRemaining", {-200.0f, 120.0f}, {350.0f, 100.0f}).gameObject(), 48);
    view.DaysRemaining = AddLabel(NewRect(frame, "DaysRemaining", {200.0f, 120.0f}, {350.0f, 100.0f}).gameObject(), 48);
    view.GemsToCollect = AddLabel(NewRect(frame, "GemsToCollect", {0.0f, -60.0f}, {600.0f, 120.0f}).gameObject(), 64);
    auto& collect = NewButton(frame, "CollectButton", {0.0f, -280.0f}, {460.0f, 140.0f}, "button_green");
    view.CollectButton = collect;
    // The caption is a separate label that the view holds, so its wording can change without
    // touching the button.
    view.ButtonText =
        AddLabel(NewRect(collect.gameObject(), "ButtonText", {0.0f, 0.0f}, {440.0f, 120.0f}).gameObject(), 44);
    view.CloseButton = NewButton(frame, "CloseButton", {400.0f, 400.0f}, {110.0f, 110.0f}, "button_close");
    // Hidden last, once every reference the view needs is in place.
    panel.SetActive(false);
}

namespace
{
// The parts every product view shares: buy button with its price, icon and hot badge.
void BuildProductParts(Engine::GameObject& root, Views::MTXItemView& view, Engine::Vector2 size)
{
    // Positions are worked out from the size argument, not from the root, so callers must pass the
    // same size they set on the root. For 900 by 220 the icon lands at x -360, the buy button at x
    // 320 and the badge at (-420, 80).
    AddImage(root, "dialogue_frame");
    auto& icon = AddImage(NewRect(root, "Icon", {-size.x / 2 + 90.0f, 0.0f}, {140.0f, 140.0f}).gameObject(), "");
    auto& buy = NewButton(root, "BuyButton", {size.x / 2 - 130.0f, 0.0f}, {220.0f, 110.0f}, "button_green");
    view.Price = AddLabel(NewRect(buy.gameObject(), "Price", {0.0f, 0.0f}, {210.0f, 100.0f}).gameObject(), 30);
    view.BuyButton = buy;
    view.Icon = icon;
    Engine::GameObject& badge = NewRect(root, "Badge", {-size.x / 2 + 30.0f, size.y / 2 - 30.0f}, {70.0f, 70.0f}).gameObject();
    AddImage(badge, "badge_hot");
    view.Badge = badge;
    // The hot badge is opt-in: it starts hidden, and the view holds its object so it can be
    // switched on.
    badge.SetActive(false);
}

void BuildUpgradeRow(Engine::GameObject& root)
{
    Engine::UI::RectTransform::Of(root).SetSizeDelta({900.0f, 220.0f});
    auto& view = root.AddComponent<Views::MTXUpgradeItemView>();
    // The size repeats the one set on the root two lines above. Change both together, or the
    // shared parts will no longer line up with the row's edges.
    BuildProductParts(root, view, {900.0f, 220.0f});
    view.Title = AddLabel(NewRect(root, "Title", {-40.0f, 50.0f}, {420.0f, 70.0f}).gameObject(), 40);
    view.Description = AddLabel(NewRect(root, "Description", {-40.0f, -30.0f}, {420.0f, 110.0f}).gameObject(), 26);
    Engine::GameObject& upsell = NewRect(root, "UpsellTag", {300.0f, 90.0f}, {160.0f, 50.0f}).gameObject();
    AddImage(upsell, "tag_upsell");
    view.UpsellTag = upsell;
    auto& trial = NewButton(root, "TrialButton", {300.0f, -75.0f}, {220.0f, 60.0f}, "button_blue");
    view.TrialButton = trial;
    view.TrialButtonText = AddLabel(NewRect(trial.gameObject(), "Text", {0.0f, 0.0f}, {210.0f, 56.0f}).gameObject(), 24);
    // The trial button starts hidden, and its label goes with it as a child.
    trial.gameObject().SetActive(false);
}

void BuildGemShelf(Engine::GameObject& root)
{
    Engine::UI::RectTransform::Of(root).SetSizeDelta({900.0f, 320.0f});
    auto& shelf = root.AddComponent<Views::MTXGemShelfView>();
    AddImage(root, "gem_shelf");
    // The cells get a container of their own, so the layout group arranges them and nothing else.
    // At 280 units wide, three cells take 840 of the 900 available.
    Engine::GameObject& contents = NewRect(root, "Contents", {0.0f, 0.0f}, {900.0f, 320.0f}).gameObject();
    contents.AddComponent<Engine::UI::HorizontalLayoutGroup>();
    shelf.Contents = contents;
}

void BuildGemCell(Engine::GameObject& root)
{
    Engine::UI::RectTransform::Of(root).SetSizeDelta({280.0f, 300.0f});
    auto& view = root.AddComponent<Views::MTXGemItemView>();
    // In this narrow cell the same formulas bring the parts close together: the icon at x -50, the
    // buy button at x 10 and the badge at (-110, 120).
    BuildProductParts(root, view, {280.0f, 300.0f});
    view.GemAmount = AddLabel(NewRect(root, "GemAmount", {0.0f, 60.0f}, {260.0f, 70.0f}).gameObject(), 40);
    Engine::GameObject& banner = NewRect(root, "Banner", {0.0f, 130.0f}, {260.0f, 44.0f}).gameObject();
    AddImage(banner, "banner_ribbon");
    view.Banner = banner;
    view.BannerText = AddLabel(NewRect(banner, "BannerText", {0.0f, 0.0f}, {250.0f, 40.0f}).gameObject(), 24);
    // The text is a child of the banner, so hiding the banner here hides both.
    banner.SetActive(false);
}

void BuildDailyGemsRow(Engine::GameObject& root)
{
    Engine::UI::RectTransform::Of(root).SetSizeDelta({900.0f, 260.0f});
    auto& view = root.AddComponent<Views::MTXDailyGemsItemView>();
    BuildProductParts(root, view, {900.0f, 260.0f});
    view.Title = AddLabel(NewRect(root, "Title", {-40.0f, 80.0f}, {420.0f, 60.0f}).gameObject(), 38);
    view.Description = AddLabel(NewRect(root, "Description", {-40.0f, 20.0f}, {420.0f, 60.0f}).gameObject(), 24);
    // The three amounts stand in columns 160 units apart and 140 wide, which leaves a gap of 20
    // between them.
    view.InstantGemAmount = AddLabel(NewRect(root, "InstantGemAmount", {-200.0f, -70.0f}, {140.0f, 60.0f}).gameObject(), 32);
    view.DailyGemAmount = AddLabel(NewRect(root, "DailyGemAmount", {-40.0f, -70.0f}, {140.0f, 60.0f}).gameObject(), 32);
    view.TotalGems = AddLabel(NewRect(root, "TotalGems", {120.0f, -70.0f}, {140.0f, 60.0f}).gameObject(), 32);
}
} // namespace

void BuildPurchasesView(Engine::GameObject& cameraCanvas)
{
    Engine::GameObject& panel = NewPanel(cameraCanvas, "pnlPurchases");
    AddImage(panel, "", {0.0f, 0.0f, 0.0f, 0.7f});
    auto& view = panel.AddComponent<Kestrix::Views::PurchasesView>();
    Engine::GameObject& frame = NewRect(panel, "Frame", {0.0f, 0.0f}, {1000.0f, 1800.0f}).gameObject();
    AddImage(frame, "dialogue_frame");
    // The list covers y -690 to 810 inside the 1800-unit frame. That keeps it clear of the strip
    // around y -800, where the bonus and banner parts sit.
    Engine::GameObject& content = NewRect(frame, "Content", {0.0f, 60.0f}, {940.0f, 1500.0f}).gameObject();
    content.AddComponent<Engine::UI::VerticalLayoutGroup>();
    view.content = content;
    Engine::GameObject& noAds = NewRect(frame, "BonusNoAds", {-200.0f, -800.0f}, {300.0f, 100.0f}).gameObject();
    AddImage(noAds, "bonus_no_ads");
    view.BonusNoAds = noAds;
    Engine::GameObject& removeBanner = NewRect(frame, "RemoveBannerText", {150.0f, -800.0f}, {500.0f, 100.0f}).gameObject();
    AddLabel(removeBanner, 30, "UPGRADE_NO_ADS");
    // The view takes the whole object here, not the Text component on it, so the line can be shown
    // or hidden as a unit.
    view.removeBannerTextField = removeBanner;
    // This banner lies on the same strip as the two no-ads parts and overlaps them, so it is an
    // alternative to them rather than an addition.
    Engine::GameObject& trial = NewRect(frame, "UpgradeTrialAvailableBanner", {0.0f, -800.0f}, {800.0f, 100.0f}).gameObject();
    AddLabel(trial, 30, "FREE_TRY");
    view.UpgradeTrialAvailableBanner = trial;
    view.CloseButton = NewButton(frame, "CloseButton", {450.0f, 850.0f}, {110.0f, 110.0f}, "button_close");
    // The pooled rows wait here while they are not shown.
    NewRect(cameraCanvas, Kestrix::Views::PurchasesView::Group, {0.0f, 0.0f}, {0.0f, 0.0f});
    // Only the panel is switched off. The holder for the pooled rows is a child of the canvas, so
    // it is not affected.
    panel.SetActive(false);
}

// Each path comes from the pool's own constant, so the name used for registering cannot drift from
// the one the pool declares. A new kind of row needs its builder registered here as well.
void RegisterStoreTemplates(Engine::Resources& resources)
{
    using Shop = Kestrix::Views::PurchasesView;
    resources.RegisterTemplate(Shop::UpgradePool::TemplatePath, BuildUpgradeRow);
    resources.RegisterTemplate(Shop::ShelfPool::TemplatePath, BuildGemShelf);
    resources.RegisterTemplate(Shop::GemPool::TemplatePath, BuildGemCell);
    resources.RegisterTemplate(Shop::DailyGemsPool::TemplatePath, BuildDailyGemsRow);
}

} // namespace Zoravel::Scenes
