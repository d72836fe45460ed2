/*
 * Builds the journal screen, the badge collection screen, several badge, row and cell prefabs, and
 * the button that opens the journal. Each builder creates its objects in code and stores
 * references to the parts in the fields of a view component, which takes over from there. Art that
 * depends on data is left unset, and optional parts start hidden. BuildTabbedJournalView makes the
 * tabs, the buttons and the three pages first and then calls BuildHatsContent, which needs the
 * share button to be there already. The view it returns is what BuildJournalButton takes for its
 * click.
 */
#include "board/accessories/AnimalBrowserItemView.h"
#include "board/celebrations/IShareAnimalCommand.h"
#include "board/economy/CurrencyTracker.h"
#include "board/hud/NotificationEffect.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/GameData.h"
#include "core/data/badges/BadgeDataSet.h"
#include "core/data/worlds/IAnimalSet.h"
#include "core/feed/IFeedController.h"
#include "core/save/ISaveManager.h"
#include "core/save/NotificationsData.h"
#include "core/save/session/IPlayerSessionData.h"
#include "core/settings/IServerSettings.h"
#include "core/util/ads/IInterstitialController.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/AudioClips.h"
#include "core/views/ISharedOverlayView.h"
#include "core/views/IViewDisplayManager.h"
#include "platform/di/SignalBus.h"
#include "platform/timer/TimerManager.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/EventSystem.h"
#include "progression/accessories/AccessoryInventory.h"
#include "progression/accessories/ApplyAccessoryCommand.h"
#include "progression/requirements/RequirementProcessor.h"
#include "core/views/dialogs/LabelledProgressBar.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ShineEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "progression/accessories/AccessoryBrowserItemView.h"
#include "progression/accessories/AccessoryBrowserView.h"
#include "progression/accessories/AnimalBrowserView.h"
#include "progression/accessories/BuyButtonView.h"
#include "progression/badges/BadgeCollectionItemView.h"
#include "progression/badges/BadgeCollectionView.h"
#include "progression/badges/BadgeItemView.h"
#include "progression/journal/JournalItemView.h"
#include "progression/journal/TabbedJournalView.h"
#include "scenes/SceneParts.h"
#include "scenes/prefabs/ViewPrefabs.h"

namespace Zoravel::Scenes
{
namespace
{

// The palette of both screens. Ink colours the text from NewText and the line in a journal row,
// Paper the cards and Shade the backing behind them. Track is the empty part of a progress bar.
// Fill is its filled part and also the mark of the selected tab, so changing it changes both.
constexpr Engine::Color Ink{0.22f, 0.17f, 0.25f, 1.0f};
constexpr Engine::Color Paper{1.0f, 0.98f, 0.93f, 1.0f};
constexpr Engine::Color Shade{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Engine::Color Track{0.85f, 0.82f, 0.78f, 1.0f};
constexpr Engine::Color Fill{0.42f, 0.78f, 0.36f, 1.0f};

// AddLabel makes the text; this adds the shared colour and switches off raycasts, so that a label
// lying over a button or a toggle does not swallow the tap meant for it.
Engine::UI::Text& NewText(Engine::GameObject& parent, std::string name, Engine::Vector2 position, Engine::Vector2 size,
                          int fontSize, const std::string& token = {})
{
    auto& text = AddLabel(NewRect(parent, std::move(name), position, size).gameObject(), fontSize, token);
    text.SetColor(Ink);
    text.SetRaycastTarget(false);
    return text;
}

// The background catches the taps, while the thin strip is the toggle's own graphic, shown while
// the toggle is on. Joining the group makes the tabs exclusive: turning one on turns the others
// off. At 280 wide and placed 300 apart, the three tabs leave gaps of 20 and take 880 of the 900
// wide bar.
Engine::UI::Toggle& NewTab(Engine::GameObject& parent, std::string name, float x, const std::string& token,
                           Engine::UI::ToggleGroup& group)
{
    Engine::GameObject& object = NewRect(parent, std::move(name), {x, 0.0f}, {280.0f, 90.0f}).gameObject();
    auto& background = AddImage(object, "tab");
    auto& toggle = object.AddComponent<Engine::UI::Toggle>();
    toggle.SetTargetGraphic(&background);
    auto& mark = AddImage(NewRect(object, "Selected", {0.0f, -40.0f}, {260.0f, 8.0f}).gameObject(), "", Fill);
    mark.SetRaycastTarget(false);
    toggle.SetGraphic(&mark);
    toggle.SetGroup(&group);
    NewText(object, "Label", Engine::Vector2::zero(), {280.0f, 90.0f}, 34, token);
    return toggle;
}

// A scrolling list whose content grows with its children.
Engine::Transform& NewScrollList(Engine::GameObject& parent, std::string name, Engine::Vector2 position,
                                 Engine::Vector2 size, bool grid)
{
    Engine::GameObject& scroll = NewRect(parent, std::move(name), position, size).gameObject();
    // The mask needs a graphic to clip by and the scroll rect needs one to catch drags, so this
    // image has to stay although it is almost clear and the mask does not draw it.
    AddImage(scroll, "", Engine::Color(1.0f, 1.0f, 1.0f, 0.01f));
    scroll.AddComponent<Engine::UI::Mask>().SetShowMaskGraphic(false);
    auto& scrolling = scroll.AddComponent<Engine::UI::ScrollRect>();
    auto& content = Engine::UI::RectTransform::Create(scroll, "Content");
    // Anchors and pivot at the top centre hold the first row at the top, so that added height
    // extends downwards. The height starts at 0 and the size fitter below sets it from the
    // children.
    content.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    content.SetPivot({0.5f, 1.0f});
    content.SetSizeDelta({size.x, 0.0f});
    if (grid)
    {
        auto& cells = content.gameObject().AddComponent<Engine::UI::GridLayoutGroup>();
        // The cell size matches the 180 by 200 that BuildAccessoryBrowserItem gives its root and
        // button, so change them together. In the 920 wide accessory list four cells take 4 * 180
        // + 3 * 12 = 756 and a fifth would need 948, so a row holds four.
        cells.SetCellSize({180.0f, 200.0f});
        cells.SetSpacing({12.0f, 12.0f});
    }
    else
    {
        auto& list = content.gameObject().AddComponent<Engine::UI::VerticalLayoutGroup>();
        list.SetSpacing(6.0f);
        // Spare height is not shared out among the rows, which keep the height they prefer. Ten
        // badge rows of 160 with gaps of 6 come to 1600 + 54 = 1654, more than the 1340 of the
        // badge screen, so that list scrolls.
        list.SetChildForceExpandHeight(false);
        list.SetChildAlignment(Engine::UI::TextAnchor::UpperCenter);
    }
    content.gameObject().AddComponent<Engine::UI::ContentSizeFitter>().SetVerticalFit(
        Engine::UI::ContentSizeFitter::FitMode::PreferredSize);
    scrolling.SetContent(&content);
    scrolling.SetHorizontal(false);
    return content.transform();
}

// The strip of animals with its arrows over both the critters and the hats tab; the hats tab holds
// the button and the list of accessories.
void BuildHatsContent(Engine::GameObject& card, Engine::GameObject& hats, Views::TabbedJournalView& journal)
{
    // Its parent is the card and not the hats page, because hiding the page would otherwise hide
    // the strip along with it.
    Engine::GameObject& strip = NewRect(card, "AnimalBrowser", {0.0f, 420.0f}, {900.0f, 360.0f}).gameObject();
    auto& animals = strip.AddComponent<Views::AnimalBrowserView>();
    Engine::GameObject& viewport = NewRect(strip, "Viewport", Engine::Vector2::zero(), {700.0f, 300.0f}).gameObject();
    AddImage(viewport, "", Engine::Color(1.0f, 1.0f, 1.0f, 0.01f));
    viewport.AddComponent<Engine::UI::Mask>().SetShowMaskGraphic(false);
    auto& content = Engine::UI::RectTransform::Create(viewport, "ScrollContent");
    // The content is held by its left edge at mid height, so extra width extends to the right.
    // Unlike NewScrollList, this adds no scroll rect, layout group or size fitter, so nothing
    // built here moves or resizes the content; the view gets it together with the two arrows.
    content.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    content.SetPivot({0.0f, 0.5f});
    content.SetSizeDelta({200.0f, 300.0f});
    animals.ScrollContent = content;
    animals.ScrollLeft = NewButton(strip, "ScrollLeft", {-400.0f, 0.0f}, {90.0f, 120.0f}, "arrow_left");
    animals.ScrollRight = NewButton(strip, "ScrollRight", {400.0f, 0.0f}, {90.0f, 120.0f}, "arrow_right");
    animals.PreviewLabel = NewText(strip, "PreviewLabel", {0.0f, 165.0f}, {400.0f, 40.0f}, 28, "JOURNAL_PREVIEW")
                               .gameObject();
    animals.PreviewLabel->SetActive(false);

    Engine::UI::Button& apply = NewButton(hats, "ApplyButton", {0.0f, 180.0f}, {360.0f, 100.0f}, "button_green");
    auto& buy = apply.gameObject().AddComponent<Kestrix::Views::BuyButtonView>();
    buy.ButtonLabel = NewText(apply.gameObject(), "ButtonLabel", Engine::Vector2::zero(), {340.0f, 90.0f}, 36);
    // The label above and this panel fill the same 340 by 90 area of the button, so they are meant
    // to be shown one at a time. The label starts visible and the panel hidden. The icon and the
    // amount are children of the panel and appear with it.
    Engine::GameObject& panel = NewRect(apply.gameObject(), "CostPanel", Engine::Vector2::zero(), {340.0f, 90.0f}).gameObject();
    buy.CostPanel = panel;
    buy.CostIcon = AddImage(NewRect(panel, "CostIcon", {-90.0f, 0.0f}, {70.0f, 70.0f}).gameObject(), "");
    buy.CostIcon->SetRaycastTarget(false);
    buy.CostLabel = NewText(panel, "CostLabel", {40.0f, 0.0f}, {200.0f, 90.0f}, 36);
    panel.SetActive(false);
    animals.ApplyButton = apply;
    animals.TryOnText = NewText(hats, "TryOnText", {0.0f, 180.0f}, {800.0f, 60.0f}, 30, "JOURNAL_TRY_ON").gameObject();
    animals.RequirementLabel = NewText(hats, "RequirementLabel", {0.0f, 110.0f}, {800.0f, 50.0f}, 26);
    animals.RequirementLabel->gameObject().SetActive(false);
    // The card has a single share button, and the animal strip refers to that one. It is read from
    // the journal here, so the caller must set shareButton before this function runs, or there is
    // nothing to dereference.
    animals.ShareButton = journal.shareButton->gameObject();

    Engine::GameObject& list = NewRect(hats, "AccessoryBrowser", {0.0f, -340.0f}, {940.0f, 760.0f}).gameObject();
    auto& accessories = list.AddComponent<Views::AccessoryBrowserView>();
    Engine::UI::ToggleGroup& filters = list.AddComponent<Engine::UI::ToggleGroup>();
    filters.SetAllowSwitchOff(true);
    // Builds one filter, with the check mark as the graphic that follows the toggle's state. The
    // mark ends at -120 + 20 = -100 and the label starts at 30 - 120 = -90, which leaves 10
    // between them.
    auto filter = [&list](std::string name, float x, const std::string& token) -> Engine::UI::Toggle&
    {
        Engine::GameObject& object = NewRect(list, std::move(name), {x, 350.0f}, {300.0f, 60.0f}).gameObject();
        auto& background = AddImage(object, "toggle");
        auto& toggle = object.AddComponent<Engine::UI::Toggle>();
        toggle.SetTargetGraphic(&background);
        auto& check = AddImage(NewRect(object, "Check", {-120.0f, 0.0f}, {40.0f, 40.0f}).gameObject(), "check");
        check.SetRaycastTarget(false);
        toggle.SetGraphic(&check);
        // Both filters start on. The silent setter raises no change event while the browser's
        // fields are still being filled.
        toggle.SetIsOnWithoutNotify(true);
        NewText(object, "Label", {30.0f, 0.0f}, {240.0f, 60.0f}, 28, token);
        return toggle;
    };
    accessories.AccessoryToggle = filter("AccessoryToggle", -170.0f, "JOURNAL_ACCESSORIES");
    accessories.CostumeToggle = filter("CostumeToggle", 170.0f, "JOURNAL_COSTUMES");
    // The filters and the list share the browser's height exactly: 60 for the filters, a gap of 20
    // and 680 for the list make 760. Making one taller means taking the space from the other.
    accessories.ScrollviewContent = NewScrollList(list, "Scroll", {0.0f, -40.0f}, {920.0f, 680.0f}, true);
    accessories.SelectedColor = Engine::Color(1.0f, 0.85f, 0.35f, 1.0f);
    accessories.DefaultColor = Engine::Color::white();

    // The two browsers refer to each other and the journal refers to both, so the links are made
    // once both components exist.
    animals.AccessoryBrowser = accessories;
    accessories.AnimalBrowser = animals;
    journal.AnimalBrowser = animals;
    journal.AccessoryBrowser = accessories;
}

} // namespace

// A badge is two image layers, one over the other, with the shine on the front one. Both layers
// and the shine start off, so a new badge shows nothing until its view sets the art and switches
// the layers on. Neither layer takes taps, which therefore reach whatever the badge is placed on.
void BuildBadgeItem(Engine::GameObject& root)
{
    Engine::UI::RectTransform::Of(root).SetSizeDelta({120.0f, 120.0f});
    auto& badge = root.AddComponent<Badge::BadgeItemView>();
    Engine::GameObject& background = NewPanel(root, "BackgroundImage");
    badge.BackgroundImage = AddImage(background, "");
    badge.BackgroundImage->SetRaycastTarget(false);
    background.SetActive(false);
    Engine::GameObject& foreground = NewPanel(root, "ForegroundImage");
    badge.ForegroundImage = AddImage(foreground, "");
    badge.ForegroundImage->SetRaycastTarget(false);
    badge.Shine = foreground.AddComponent<Engine::ShineEffect>();
    badge.Shine->SetEnabled(false);
    foreground.SetActive(false);
}

void BuildBadgeCollectionItem(Engine::GameObject& root)
{
    Engine::UI::RectTransform::Of(root).SetSizeDelta({900.0f, 160.0f});
    // A layout group goes by these preferred sizes. They repeat the 900 by 160 of the rect, so the
    // row has the same size with or without a layout.
    auto& layout = root.AddComponent<Engine::UI::LayoutElement>();
    layout.SetPreferredHeight(160.0f);
    layout.SetPreferredWidth(900.0f);
    auto& row = root.AddComponent<Badge::BadgeCollectionItemView>();
    // An empty slot of 120 by 120, the size BuildBadgeItem gives a badge. NextBadge at the end is
    // a second slot of that size.
    row.parent = NewRect(root, "Badge", {-370.0f, 0.0f}, {120.0f, 120.0f}).transform();
    row.Title = NewText(root, "Title", {-20.0f, 40.0f}, {520.0f, 50.0f}, 34);
    Engine::GameObject& score = NewRect(root, "Score", {330.0f, 40.0f}, {200.0f, 50.0f}).gameObject();
    NewText(score, "Text", Engine::Vector2::zero(), {200.0f, 50.0f}, 30);
    // The field takes the holder and not the text in it, so switching the holder off hides the
    // score as a whole.
    row.Score = score;
    // This has the same position and size as the score, so the two must not be visible together. A
    // new row starts with the score showing.
    row.Complete = NewText(root, "Complete", {330.0f, 40.0f}, {200.0f, 50.0f}, 30, "BADGE_COMPLETE").gameObject();
    row.Complete->SetActive(false);
    Engine::GameObject& bar = NewRect(root, "NextBadgeProgress", {-20.0f, -30.0f}, {520.0f, 36.0f}).gameObject();
    AddImage(bar, "panel", Track).SetRaycastTarget(false);
    auto& progress = bar.AddComponent<Kestrix::Views::LabelledProgressBar>();
    auto& fill = AddImage(NewPanel(bar, "Fill"), "panel", Fill);
    fill.SetRaycastTarget(false);
    fill.SetFillAmount(0.0f);
    progress.progressBarFill = fill;
    progress.progressText = NewText(bar, "Text", Engine::Vector2::zero(), {520.0f, 36.0f}, 22);
    bar.SetActive(false);
    row.nextBadgeProgress = progress;
    // The progress bar ends at -20 + 260 = 240, just where this slot begins at 300 - 60 = 240.
    // Widening either one makes them overlap.
    row.nextBadgeParent = NewRect(root, "NextBadge", {300.0f, -30.0f}, {120.0f, 120.0f}).transform();
}

// The shade dims what lies behind the card and, as a raycast target, keeps taps from reaching it.
// The view component sits on the outer object, so switching that object off hides shade and card
// together. The screen is left hidden once it is built.
void BuildBadgeCollectionView(Engine::GameObject& cameraCanvas)
{
    Engine::GameObject& object = NewPanel(cameraCanvas, "BadgeCollectionView");
    AddImage(object, "", Shade);
    auto& view = object.AddComponent<Badge::BadgeCollectionView>();
    Engine::GameObject& card = NewRect(object, "Panel", Engine::Vector2::zero(), {980.0f, 1500.0f}).gameObject();
    AddImage(card, "panel", Paper);
    NewText(card, "Title", {0.0f, 690.0f}, {700.0f, 80.0f}, 48, "BADGE_COLLECTION_TITLE");
    view.content = NewScrollList(card, "Scroll", {0.0f, -40.0f}, {920.0f, 1340.0f}, false);
    view.closeButton = NewButton(card, "CloseButton", {430.0f, 700.0f}, {90.0f, 90.0f}, "button_close");
    object.SetActive(false);
}

// The button fills the whole cell, and the images laid over it ignore raycasts, so a tap on the
// hat, the count or the lock still presses the button.
void BuildAccessoryBrowserItem(Engine::GameObject& root)
{
    Engine::UI::RectTransform::Of(root).SetSizeDelta({180.0f, 200.0f});
    auto& cell = root.AddComponent<Views::AccessoryBrowserItemView>();
    Engine::UI::Button& button = NewButton(root, "PreviewButton", Engine::Vector2::zero(), {180.0f, 200.0f}, "cell");
    cell.PreviewButton = button;
    // This relies on NewButton putting its image on the button's own object. Were the image on a
    // child, the lookup would not find it.
    cell.Background = button.gameObject().GetComponent<Engine::UI::Image>();
    // The shadow is as large as the hat and sits 4 to the right and 4 lower, at (4, 16) against
    // (0, 20). It is created first so that the hat is drawn over it.
    cell.ShadowImage = AddImage(NewRect(root, "Shadow", {4.0f, 16.0f}, {130.0f, 130.0f}).gameObject(), "",
                                Engine::Color(0.0f, 0.0f, 0.0f, 0.25f));
    cell.ShadowImage->SetRaycastTarget(false);
    cell.HatImage = AddImage(NewRect(root, "HatImage", {0.0f, 20.0f}, {130.0f, 130.0f}).gameObject(), "");
    cell.HatImage->SetRaycastTarget(false);
    cell.CountBG = AddImage(NewRect(root, "CountBG", {0.0f, -75.0f}, {120.0f, 40.0f}).gameObject(), "pill");
    cell.CountBG->SetRaycastTarget(false);
    // The label is a child of the pill, so hiding the pill hides the number too.
    cell.CountLabel = NewText(cell.CountBG->gameObject(), "CountLabel", Engine::Vector2::zero(), {120.0f, 40.0f}, 24);
    Engine::GameObject& lock = NewRect(root, "LockImage", {60.0f, 70.0f}, {50.0f, 50.0f}).gameObject();
    AddImage(lock, "lock").SetRaycastTarget(false);
    lock.SetActive(false);
    cell.LockImage = lock;
}

void BuildJournalItem(Engine::GameObject& root)
{
    Engine::UI::RectTransform::Of(root).SetSizeDelta({900.0f, 110.0f});
    auto& layout = root.AddComponent<Engine::UI::LayoutElement>();
    // Only the height is fixed for a layout group here; the width of 900 comes from the rect
    // alone. Without a preferred height the row would have no size of its own to report.
    layout.SetPreferredHeight(110.0f);
    auto& row = root.AddComponent<Views::JournalItemView>();
    row.itemIcon = AddImage(NewRect(root, "Icon", {-370.0f, 0.0f}, {100.0f, 100.0f}).gameObject(), "");
    // Each call makes a new sprite object, so rows built separately do not share one. The shared
    // pointer keeps it alive for as long as the row holds it.
    row.unknownSprite = std::make_shared<const Engine::Sprite>("unknown_animal", Engine::Vector2{128.0f, 128.0f});
    row.nameLabel = NewText(root, "Name", {60.0f, 0.0f}, {700.0f, 80.0f}, 34);
    row.seperator = AddImage(NewRect(root, "Seperator", {0.0f, -53.0f}, {860.0f, 3.0f}).gameObject(), "", Ink).gameObject();
}

// The steps depend on each other: the tabs need their group, and BuildHatsContent needs the hats
// page and the share button. The view sits on the outer object, which is switched off at the end,
// so the journal stays out of sight until it is displayed. The returned reference is to a
// component owned by that object and is valid only while the object lives.
Views::TabbedJournalView& BuildTabbedJournalView(Engine::GameObject& cameraCanvas)
{
    Engine::GameObject& object = NewPanel(cameraCanvas, "TabbedJournalView");
    AddImage(object, "", Shade);
    auto& journal = object.AddComponent<Views::TabbedJournalView>();
    Engine::GameObject& card = NewRect(object, "Panel", Engine::Vector2::zero(), {1000.0f, 1600.0f}).gameObject();
    AddImage(card, "panel", Paper);

    Engine::GameObject& tabs = NewRect(card, "Tabs", {0.0f, 740.0f}, {900.0f, 90.0f}).gameObject();
    auto& group = tabs.AddComponent<Engine::UI::ToggleGroup>();
    journal.CrittersToggle = NewTab(tabs, "CrittersToggle", -300.0f, "JOURNAL_CRITTERS", group);
    journal.AccessoryToggle = NewTab(tabs, "AccessoryToggle", 0.0f, "JOURNAL_HATS", group);
    journal.AchievementToggle = NewTab(tabs, "AchievementToggle", 300.0f, "JOURNAL_ACHIEVEMENTS", group);
    // This must agree with the pages below, where CrittersContent alone is left active. The silent
    // setter raises no change event before the page fields are filled.
    journal.CrittersToggle->SetIsOnWithoutNotify(true);
    // Shown once the achievements are switched on.
    journal.AchievementToggle->gameObject().SetActive(false);

    journal.closeButton = NewButton(card, "CloseButton", {450.0f, 790.0f}, {90.0f, 90.0f}, "button_close");
    journal.shareButton = NewButton(card, "ShareButton", {-380.0f, -740.0f}, {150.0f, 90.0f}, "button_share");
    journal.feedButton = NewButton(card, "FeedButton", {380.0f, -740.0f}, {150.0f, 90.0f}, "button_feed");
    journal.feedButton->gameObject().SetActive(false);

    Engine::GameObject& critters = NewRect(card, "CrittersContent", {0.0f, -200.0f}, {960.0f, 1000.0f}).gameObject();
    journal.CrittersContent = critters;
    Engine::GameObject& hats = NewRect(card, "HatsContent", {0.0f, -20.0f}, {960.0f, 1380.0f}).gameObject();
    journal.HatsContent = hats;
    hats.SetActive(false);
    Engine::GameObject& achievements =
        NewRect(card, "AchivementsContent", {0.0f, -20.0f}, {960.0f, 1380.0f}).gameObject();
    journal.AchivementsContent = achievements;
    achievements.SetActive(false);

    // The pages already exist at this point, so the animal strip becomes a later child of the card
    // and is drawn over them.
    BuildHatsContent(card, hats, journal);
    NewText(critters, "Title", {0.0f, 0.0f}, {700.0f, 70.0f}, 44, "JOURNAL_CRITTERS");
    // The page is filled although its tab is still hidden, so switching the tab on later needs no
    // more building.
    BuildAchievementList(achievements);
    object.SetActive(false);
    return journal;
}

// The outer rect is pinned to the canvas's bottom left corner, so the button keeps its distance
// from that corner at any screen size. The clickable button is a child of the same size, and the
// red dots are added after it so that they are drawn on top.
void BuildJournalButton(Engine::GameObject& cameraCanvas, Views::TabbedJournalView& journal)
{
    Engine::UI::RectTransform& rect = Engine::UI::RectTransform::Create(cameraCanvas, "JournalButton");
    // Beside the store's button.
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetAnchoredPosition({320.0f, 150.0f});
    rect.SetSizeDelta({170.0f, 170.0f});
    Engine::UI::Button& button =
        NewButton(rect.gameObject(), "Button", Engine::Vector2::zero(), {170.0f, 170.0f}, "journal_button");
    // The lambda captures nothing and receives the view as its argument, so it keeps no reference
    // of its own to a journal that may be gone.
    OnClickWhileAlive(button, journal, [](Views::TabbedJournalView& view) { view.QueueForDisplay(); });

    // Its red dot, for a claimable achievement or a new accessory: one dot per counter, in the
    // same corner, so that either shows it.
    for (const auto type : {Kestrix::Data::NotificationType::AchievementCompleted,
                            Kestrix::Data::NotificationType::NewAccessory})
    {
        // Both dots have the same place and size, so when both counters are raised they look like
        // one dot.
        Engine::GameObject& dot = NewRect(rect.gameObject(), "RedDot", {60.0f, 60.0f}, {44.0f, 44.0f}).gameObject();
        AddImage(dot, "red_dot", {0.9f, 0.1f, 0.1f, 1.0f}).SetRaycastTarget(false);
        dot.SetActive(false);
        // The effect goes on the button's object and not on the dot, because the dot starts
        // inactive and a component on it would be inactive too. The object ends up with two
        // effects, each with its own type and its own dot.
        auto& effect = rect.gameObject().AddComponent<UI::GameObjectNotificationEffect>();
        effect.NotificationType = type;
        effect.GameObjectToActivate = dot;
    }
}

} // namespace Zoravel::Scenes
