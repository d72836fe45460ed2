/*
 * Builds the daily bonus, calendar and prize track dialogs, and the templates for the items they
 * show. RegisterDailyRewardTemplates ties each item builder to the path its view class declares,
 * and a builder furnishes the root object it is given. The dialog builders start from NewDialog,
 * put the view component on the dialog's root and the visible parts on its card, and store
 * references to those parts in the view. The item containers are left empty here. Each dialog is
 * switched off as the last step, once its view is fully wired.
 */
#include "core/util/ads/RewardedButtonGroup.h"
#include "core/views/IconSprite.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/FlowLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/daily/BonusBox.h"
#include "progression/daily/CalendarRewardItemView.h"
#include "progression/daily/CalendarRewardView.h"
#include "progression/daily/DailyBonusView.h"
#include "progression/prizetrack/PrizeTrackItemView.h"
#include "progression/prizetrack/PrizeTrackView.h"
#include "scenes/SceneParts.h"
#include "scenes/prefabs/DialogParts.h"
#include "scenes/prefabs/ViewPrefabs.h"

namespace Zoravel::Scenes
{

namespace
{
// One size serves the tile's rect, its layout element, its top bar and its overlays, so changing
// it here keeps them aligned. The icon sizes and the vertical offsets are plain numbers and must
// be adjusted by hand.
constexpr float CalendarTileWidth = 120.0f;
constexpr float CalendarTileHeight = 150.0f;
constexpr Engine::Color WideTile{1.0f, 0.84f, 0.3f};
constexpr Engine::Color WideTileText{0.45f, 0.2f, 0.05f};
constexpr Engine::Color NormalTile{0.45f, 0.7f, 0.95f};

// Relies on NewDialog naming the card "Panel". The result of Find is used at once, so pass only a
// dialog made by NewDialog and keep the two names the same.
Engine::GameObject& CardOf(Engine::GameObject& dialog)
{
    return dialog.transform().Find("Panel")->gameObject();
}

// Makes a square picture that ignores raycasts, so it can lie on a button without taking its taps.
Engine::UI::Image& NewPicture(Engine::GameObject& parent, const char* name, Engine::Vector2 position, float size,
                              const char* sprite)
{
    auto& image = AddImage(NewRect(parent, name, position, {size, size}).gameObject(), sprite);
    image.SetRaycastTarget(false);
    return image;
}
} // namespace

void BuildBonusBox(Engine::GameObject& root)
{
    auto& rect = Engine::UI::RectTransform::Of(root);
    rect.SetSizeDelta({140.0f, 140.0f});
    auto& card = root.AddComponent<Views::BonusBox>();
    AddImage(root, "bonus_card");
    // The button sits on the root beside the card image. The shine, the icons and the label all
    // have raycasts off, so a tap anywhere on the card reaches it.
    card.button = root.AddComponent<Engine::UI::Button>();
    // At 200 against the card's 140, the shine reaches 30 units past the card on every side.
    Engine::GameObject& shine = NewRect(root, "Shine", Engine::Vector2::zero(), {200.0f, 200.0f}).gameObject();
    AddImage(shine, "shine").SetRaycastTarget(false);
    card.shineEffect = shine;
    // Both icons fill the same 100-unit square in the centre, so they overlap whenever both are
    // visible.
    card.rewardIcon = NewPicture(root, "RewardIcon", Engine::Vector2::zero(), 100.0f, "");
    card.mysteryIcon = NewPicture(root, "MysteryIcon", Engine::Vector2::zero(), 100.0f, "icon_mystery");
    card.label = NewLabel(root, "Label", {0.0f, -50.0f}, {140.0f, 40.0f}, 28);
}

void BuildCalendarItem(Engine::GameObject& root)
{
    Engine::UI::RectTransform::Of(root).SetSizeDelta({CalendarTileWidth, CalendarTileHeight});
    auto& tile = root.AddComponent<Views::CalendarRewardItemView>();
    auto& layout = root.AddComponent<Engine::UI::LayoutElement>();
    // The preferred size repeats the rect's size because a layout group reads it from the layout
    // element. Change both or the tile and its slot will differ.
    layout.SetPreferredWidth(CalendarTileWidth);
    layout.SetPreferredHeight(CalendarTileHeight);
    tile.Layout = layout;
    tile.BackgroundImage = AddImage(root, "calendar_tile");
    Engine::GameObject& burst = NewRect(root, "Starburst", Engine::Vector2::zero(), {160.0f, 160.0f}).gameObject();
    AddImage(burst, "starburst").SetRaycastTarget(false);
    tile.Starburst = burst;
    // Centred at 55 and 40 tall, the bar covers 35 to 75, which ends exactly at the top of a tile
    // 150 high. The large icon below it covers -35 to 35, so the two touch without overlapping.
    Engine::GameObject& bar = NewRect(root, "TopBar", {0.0f, 55.0f}, {CalendarTileWidth, 40.0f}).gameObject();
    tile.TopBarImage = AddImage(bar, "");
    tile.DayText = NewLabel(bar, "DayText", Engine::Vector2::zero(), {CalendarTileWidth, 40.0f}, 24);
    tile.LargeIcon = NewPicture(root, "LargeIcon", {0.0f, 0.0f}, 70.0f, "");
    tile.SmallIcon = NewPicture(root, "SmallIcon", {30.0f, -20.0f}, 36.0f, "");
    Engine::GameObject& amountBG = NewRect(root, "AmountBG", {0.0f, -50.0f}, {80.0f, 36.0f}).gameObject();
    AddImage(amountBG, "", {0.0f, 0.0f, 0.0f, 0.4f}).SetRaycastTarget(false);
    tile.AmountBG = amountBG;
    // The amount is a child of the root and not of AmountBG, though both have the same rectangle.
    // Hiding the backing alone leaves the number visible.
    tile.AmountText = NewLabel(root, "AmountText", {0.0f, -50.0f}, {80.0f, 36.0f}, 24);
    // This panel has no image of its own; it only groups the tick so that both can be switched
    // with one object. It stays active here, unlike the selection panel below.
    Engine::GameObject& tick = NewRect(root, "CheckBoxPanel", Engine::Vector2::zero(), {CalendarTileWidth, CalendarTileHeight}).gameObject();
    NewPicture(tick, "Tick", Engine::Vector2::zero(), 80.0f, "icon_tick");
    tile.CheckBoxPanel = tick;
    Engine::GameObject& selected = NewRect(root, "SelectedPanel", Engine::Vector2::zero(), {CalendarTileWidth, CalendarTileHeight}).gameObject();
    // The frame is 15 units larger than the tile in both directions, 135 by 165, so it shows 7.5
    // units beyond each edge.
    AddImage(NewRect(selected, "imgSelector", Engine::Vector2::zero(), {CalendarTileWidth + 15.0f, CalendarTileHeight + 15.0f}).gameObject(),
             "calendar_frame")
        .SetRaycastTarget(false);
    selected.SetActive(false);
    tile.SelectedPanel = selected;
    // Two colour sets are handed over as data: the plain names hold the normal look and the names
    // ending in 2 the wide one. Nothing here applies them to the bar or its text, which keep the
    // colours they were created with.
    tile.TopBarColor = NormalTile;
    tile.TopBarTextColor = Engine::Color::white();
    tile.TopBarBGColor = Engine::Color::white();
    tile.TopBarColor2 = WideTile;
    tile.TopBarTextColor2 = WideTileText;
    tile.TopBarBGColor2 = {1.0f, 0.95f, 0.8f};
}

void BuildPrizeTrackItem(Engine::GameObject& root)
{
    // The item is a column centred on zero, running from 210 to -210. The level badge covers 210
    // to 130, the free prize 120 to 0 and the premium prize -30 to -190.
    Engine::UI::RectTransform::Of(root).SetSizeDelta({200.0f, 420.0f});
    auto& step = root.AddComponent<Views::PrizeTrackItemView>();
    step.LevelImage = AddImage(NewRect(root, "LevelImage", {0.0f, 170.0f}, {80.0f, 80.0f}).gameObject(), "level_badge");
    step.PrizeLevelText = NewLabel(root, "PrizeLevelText", {0.0f, 170.0f}, {80.0f, 60.0f}, 36);
    step.FreeBackground = AddImage(NewRect(root, "FreeBackground", {0.0f, 60.0f}, {160.0f, 120.0f}).gameObject(), "prize_free_bg");
    step.FreeImage = NewPicture(root, "FreeImage", {0.0f, 60.0f}, 100.0f, "");
    // The lock covers x 25 to 75 and y 5 to 55, which keeps it inside the lower right corner of
    // the free background.
    Engine::GameObject& freeLock = NewRect(root, "FreeLock", {50.0f, 30.0f}, {50.0f, 50.0f}).gameObject();
    AddImage(freeLock, "icon_lock").SetRaycastTarget(false);
    step.FreeLock = freeLock;
    step.PremiumBackground = AddImage(NewRect(root, "PremiumBackground", {0.0f, -110.0f}, {160.0f, 160.0f}).gameObject(), "prize_premium_bg");
    // The button goes on the premium background and not on the root, so the free half does not
    // respond to taps. The line reads the field assigned just above, so that assignment has to
    // come first.
    step.PremiumButton = step.PremiumBackground->gameObject().AddComponent<Engine::UI::Button>();
    step.PremiumImage = NewPicture(root, "PremiumImage", {0.0f, -110.0f}, 110.0f, "");
    // The mask has the same rectangle as the premium background and darkens it at half opacity.
    // With raycasts off it dims the prize but lets taps through to the button beneath.
    Engine::GameObject& mask = NewRect(root, "PremiumPrizeMask", {0.0f, -110.0f}, {160.0f, 160.0f}).gameObject();
    AddImage(mask, "", {0.0f, 0.0f, 0.0f, 0.5f}).SetRaycastTarget(false);
    step.PremiumPrizeMask = mask;
    Engine::GameObject& premiumLock = NewRect(root, "PremiumLock", {50.0f, -150.0f}, {50.0f, 50.0f}).gameObject();
    AddImage(premiumLock, "icon_lock").SetRaycastTarget(false);
    step.PremiumLock = premiumLock;
}

// The paths come from the view classes, so a lookup and its registration cannot drift apart.
// Register before the first item is created from one of these paths.
void RegisterDailyRewardTemplates(Engine::Resources& resources)
{
    resources.RegisterTemplate(Views::BonusBox::TemplatePath, BuildBonusBox);
    resources.RegisterTemplate(Views::CalendarRewardItemView::TemplatePath, BuildCalendarItem);
    resources.RegisterTemplate(Views::PrizeTrackItemView::TemplatePath, BuildPrizeTrackItem);
}

void BuildDailyBonusView(Engine::GameObject& cameraCanvas)
{
    Engine::GameObject& dialog = NewDialog(cameraCanvas, "pnlDailyBonus", {900.0f, 1200.0f});
    Engine::GameObject& card = CardOf(dialog);
    auto& view = dialog.AddComponent<Views::DailyBonusView>();
    // The titles go through AddLabel because NewLabel accepts no text. They therefore do not get
    // the ink colour or the raycast setting that NewLabel applies.
    AddLabel(NewRect(card, "Title", {0.0f, 500.0f}, {800.0f, 100.0f}).gameObject(), 56, "DAILY_REWARD");
    view.GridParent = NewRect(card, "GridParent", {0.0f, 60.0f}, {600.0f, 600.0f}).gameObject();
    view.claimButton = NewButton(card, "ClaimButton", {0.0f, -370.0f}, {420.0f, 120.0f}, "button_green", "COLLECT");
    view.closeButton = NewButton(card, "CloseButton", {390.0f, 540.0f}, {100.0f, 100.0f}, "button_close");
    Engine::GameObject& another = NewRect(card, "AnotherGift", {0.0f, -480.0f}, {820.0f, 150.0f}).gameObject();
    // Two buttons of 380 and a gap of 40 need 800 of the row's 820 units. A wider button or gap
    // has to fit in the remaining 20.
    another.AddComponent<Engine::UI::HorizontalLayoutGroup>().SetSpacing(40.0f);
    view.anotherGift = another;
    view.anotherGiftButtonVideo = NewButton(another, "WatchAdButton", {-200.0f, 0.0f}, {380.0f, 140.0f}, "button_video");
    NewPicture(view.anotherGiftButtonVideo->gameObject(), "Icon", Engine::Vector2::zero(), 80.0f, "icon_ad");
    view.anotherGiftButtonGem = NewButton(another, "GemButton", {200.0f, 0.0f}, {380.0f, 140.0f}, "button_gems");
    NewPicture(view.anotherGiftButtonGem->gameObject(), "Icon", {-100.0f, 0.0f}, 70.0f, "icon_gem");
    view.gemCostLabel = NewLabel(view.anotherGiftButtonGem->gameObject(), "GemCost", {40.0f, 0.0f}, {200.0f, 80.0f}, 48);
    // The group shares the row's object and takes the rects of both buttons, so it is set up after
    // they exist. The view and the group refer to the same two buttons; replacing one means
    // updating both.
    auto& group = another.AddComponent<Kestrix::Util::Ads::RewardedButtonGroup>();
    group.type = Zoravel::UI::RewardedButtonType::AnotherBonusGift;
    group.VideoButton = Engine::UI::RectTransform::Of(view.anotherGiftButtonVideo->gameObject());
    group.GemButton = Engine::UI::RectTransform::Of(view.anotherGiftButtonGem->gameObject());
    dialog.SetActive(false);
}

void BuildCalendarRewardView(Engine::GameObject& cameraCanvas)
{
    Engine::GameObject& dialog = NewDialog(cameraCanvas, "pnlCalendar", {940.0f, 1400.0f});
    Engine::GameObject& card = CardOf(dialog);
    auto& view = dialog.AddComponent<Views::CalendarRewardView>();
    AddLabel(NewRect(card, "Title", {0.0f, 620.0f}, {800.0f, 100.0f}).gameObject(), 56, "DAILY_REWARD");
    Engine::GameObject& grid = NewRect(card, "ChildContainer", {0.0f, 30.0f}, {880.0f, 1080.0f}).gameObject();
    auto& flow = grid.AddComponent<Engine::UI::FlowLayoutGroup>();
    // The item view's own constant is used for both directions, so a change to it reaches the grid
    // as well.
    flow.SetSpacing({Views::CalendarRewardItemView::GapPerColumn, Views::CalendarRewardItemView::GapPerColumn});
    view.ChildContainer = grid;
    // This is the only button the calendar dialog has; there is no separate close button.
    view.CollectButton = NewButton(card, "CollectButton", {0.0f, -600.0f}, {420.0f, 120.0f}, "button_green", "COLLECT");
    dialog.SetActive(false);
}

void BuildPrizeTrackView(Engine::GameObject& cameraCanvas)
{
    Engine::GameObject& dialog = NewDialog(cameraCanvas, "pnlPrizeTrack", {960.0f, 1300.0f});
    Engine::GameObject& card = CardOf(dialog);
    auto& view = dialog.AddComponent<Views::PrizeTrackView>();
    AddLabel(NewRect(card, "Title", {0.0f, 580.0f}, {800.0f, 100.0f}).gameObject(), 56, "PARTY_PASS_TITLE");
    view.TimeRemainingText = NewLabel(card, "TimeRemainingText", {0.0f, 490.0f}, {800.0f, 60.0f}, 32);
    view.NextMilestoneText = NewLabel(card, "NextMilestoneText", {0.0f, 420.0f}, {820.0f, 60.0f}, 30);
    Engine::GameObject& inner = NewRect(card, "ProgressInner", {0.0f, 360.0f}, {760.0f, 40.0f}).gameObject();
    AddImage(inner, "", {0.56f, 0.36f, 0.2f, 0.35f}).SetRaycastTarget(false);
    auto& fill = AddImage(NewPanel(inner, "ProgressBar"), "", {1.0f, 0.72f, 0.15f, 1.0f});
    // A filled image shows progress by drawing only part of itself, so the bar's rect keeps its
    // full size and only the fill amount has to change.
    fill.SetType(Engine::UI::Image::Type::Filled);
    fill.SetRaycastTarget(false);
    view.ProgressBar = fill;
    view.ProgressInner = inner;
    // The height of 440 leaves room for one row of items 420 high. Four items of 200 with three
    // gaps of 10 take 830 of the 900 width; a fifth would need 1040.
    Engine::GameObject& content = NewRect(card, "ScrollContent", {0.0f, 30.0f}, {900.0f, 440.0f}).gameObject();
    auto& flow = content.AddComponent<Engine::UI::FlowLayoutGroup>();
    flow.SetSpacing({10.0f, 10.0f});
    view.ScrollContent = content;
    view.BuyButton = NewButton(card, "BuyButton", {0.0f, -480.0f}, {420.0f, 130.0f}, "button_gems");
    // The icon and the price are children of the buy button, so they move and hide with it. The
    // button must be stored in the view before these lines read it back.
    NewPicture(view.BuyButton->gameObject(), "Icon", {-100.0f, 0.0f}, 70.0f, "icon_gem");
    view.GemPriceText = NewLabel(view.BuyButton->gameObject(), "GemPriceText", {40.0f, 0.0f}, {220.0f, 80.0f}, 48);
    view.CloseButton = NewButton(card, "CloseButton", {410.0f, 600.0f}, {100.0f, 100.0f}, "button_close");
    dialog.SetActive(false);
}

} // namespace Zoravel::Scenes
