/*
 * Builds the boosts dialog, the welcome-back dialog and the row templates for the boosts lists.
 * Small helpers set the common look, and the builders on top of them create the children and store
 * references in the view or row component. NewDialogCard returns the inner card, so both dialogs
 * go up to its parent for the full-screen object, which carries the view and is switched off last.
 * The boosts dialog creates no rows: it prepares empty scrolling lists and passes their content
 * transforms to the view.
 */
#include "board/tutorial/TutorialObjects.h"
#include "board/economy/ActiveBoostItemView.h"
#include "board/economy/BoostInventoryItemView.h"
#include "board/economy/BoostStoreItemView.h"
#include "board/economy/BoostView.h"
#include "board/economy/WelcomeBackView.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneParts.h"
#include "scenes/prefabs/ViewPrefabs.h"

namespace Zoravel::Scenes
{

namespace
{

constexpr Engine::Color Ink{0.22f, 0.17f, 0.25f, 1.0f};
constexpr Engine::Color Paper{1.0f, 0.98f, 0.93f, 1.0f};
constexpr Engine::Color Shade{0.0f, 0.0f, 0.0f, 0.55f};

// A full-screen view with its shade, and the card in its middle that holds its content.
Engine::GameObject& NewDialogCard(Engine::GameObject& cameraCanvas, const char* name,
                                  Engine::Vector2 cardSize)
{
    Engine::GameObject& object = Engine::UI::RectTransform::Create(cameraCanvas, name).gameObject();
    auto& rect = Engine::UI::RectTransform::Of(object);
    // Anchored to the canvas's corners with no size delta, so the shade covers the canvas exactly
    // whatever its size, while the card keeps its fixed size in the middle.
    rect.SetAnchors(Engine::Vector2::zero(), Engine::Vector2::one());
    rect.SetSizeDelta(Engine::Vector2::zero());
    AddImage(object, "", Shade);
    Engine::GameObject& card = NewRect(object, "Panel", Engine::Vector2::zero(), cardSize).gameObject();
    AddImage(card, "panel", Paper);
    return card;
}

Engine::UI::Text& NewText(Engine::GameObject& parent, const char* name, Engine::Vector2 position,
                          Engine::Vector2 size, int fontSize, const std::string& token = {})
{
    auto& text = AddLabel(NewRect(parent, name, position, size).gameObject(), fontSize, token);
    // Colour and raycast are set for each text made here, so a caller wanting another colour must
    // set it afterwards. A text on a button leaves the press to the button.
    text.SetColor(Ink);
    text.SetRaycastTarget(false);
    return text;
}

Engine::UI::Image& NewIcon(Engine::GameObject& parent, const char* name, Engine::Vector2 position, float size,
                           const std::string& spriteId)
{
    auto& image = AddImage(NewRect(parent, name, position, {size, size}).gameObject(), spriteId);
    image.SetRaycastTarget(false);
    return image;
}

// Used both for the registration and for the boosts view's FreeBoostItemPrefab, so the path
// requested and the path registered stay the same.
constexpr const char* FreeBoostItemPath = "Prefabs/pnlFreeBoostItem";
// The height serves twice, for the row card and for the list's content strip; at 360 it fits the
// 380-high list.
constexpr Engine::Vector2 RowSize{300.0f, 360.0f};

// A row's card: its background and the boost's icon on its own backdrop.
void NewRowCard(Engine::GameObject& root, Engine::Ref<Engine::UI::Image>* icon, Engine::Ref<Engine::UI::Image>* iconBG)
{
    Engine::UI::RectTransform::Of(root).SetSizeDelta(RowSize);
    // Takes no presses, so a drag that starts on a row's background is left to the list behind it.
    AddImage(root, "panel", {0.98f, 0.93f, 0.82f, 1.0f}).SetRaycastTarget(false);
    // Made before the icon so that it lies underneath; 170 against 140 leaves a rim of 15 round
    // the icon. Both output pointers may be null: the active row asks only for the icon, the free
    // row for neither.
    auto& background = NewIcon(root, "IconBG", {0.0f, 70.0f}, 170.0f, "boost_bg");
    auto& image = NewIcon(root, "Icon", {0.0f, 70.0f}, 140.0f, "speed_boost");
    if (icon != nullptr)
        *icon = image;
    if (iconBG != nullptr)
        *iconBG = background;
}

// A horizontal list that scrolls, its rows laid out side by side under "Content".
Engine::UI::ScrollRect& NewRowList(Engine::GameObject& card, const char* name, const char* titleToken, float y,
                                   Engine::Ref<Engine::Transform>& content)
{
    // The title is centred 230 above the list and leaves a gap of 5: for y = 320 the list spans
    // 130 to 510 and the title starts at 515. The joined name is a temporary that lives until the
    // call ends, which is long enough for its c_str.
    NewText(card, (std::string(name) + "Title").c_str(), {0.0f, y + 230.0f}, {900.0f, 70.0f}, 40, titleToken);
    Engine::GameObject& scroll = NewRect(card, name, {0.0f, y}, {940.0f, 380.0f}).gameObject();
    // Nearly transparent but needed: the mask takes its shape from a graphic, and the list needs a
    // surface that receives drags between rows. The mask then keeps the graphic itself from
    // showing.
    AddImage(scroll, "", Engine::Color(1.0f, 1.0f, 1.0f, 0.01f));
    scroll.AddComponent<Engine::UI::Mask>().SetShowMaskGraphic(false);
    auto& scrolling = scroll.AddComponent<Engine::UI::ScrollRect>();
    auto& rect = Engine::UI::RectTransform::Create(scroll, "Content");
    // Anchors and pivot pin the strip to the left edge, so it grows to the right as rows are added
    // and the first row starts at the left.
    rect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rect.SetPivot({0.0f, 0.5f});
    rect.SetSizeDelta({0.0f, RowSize.y});
    auto& layout = rect.gameObject().AddComponent<Engine::UI::HorizontalLayoutGroup>();
    layout.SetSpacing(20.0f);
    layout.SetChildForceExpandWidth(false);
    // The width starts at zero and follows the rows. Three rows of 300 with two gaps of 20 make
    // 940, exactly the list's width, so a fourth row is the first that needs scrolling.
    rect.gameObject().AddComponent<Engine::UI::ContentSizeFitter>().SetHorizontalFit(
        Engine::UI::ContentSizeFitter::FitMode::PreferredSize);
    scrolling.SetContent(&rect);
    scrolling.SetVertical(false);
    content = rect.transform();
    return scrolling;
}

} // namespace

void BuildBoostStoreItem(Engine::GameObject& root)
{
    auto& row = root.AddComponent<Views::BoostStoreItemView>();
    // Row and buy button both carry the tutorial tag, as do the inventory row and its use button;
    // the active and free rows have none.
    root.SetTag(Tutorial::TutorialObjects::Tag);
    NewRowCard(root, &row.BoostIcon, &row.IconBG);
    row.DurationLabel = NewText(root, "DurationLabel", {0.0f, -50.0f}, {280.0f, 60.0f}, 40);
    Engine::UI::Button& buy = NewButton(root, "BuyButton", {0.0f, -130.0f}, {260.0f, 90.0f}, "button_gems");
    row.CurrencyImage = NewIcon(buy.gameObject(), "CurrencyImage", {-60.0f, 0.0f}, 60.0f, "icon_gem");
    row.CostLabel = NewText(buy.gameObject(), "CostLabel", {30.0f, 0.0f}, {140.0f, 80.0f}, 40);
    row.BuyButton = buy;
    buy.gameObject().SetTag(Tutorial::TutorialObjects::Tag);
}

void BuildBoostInventoryItem(Engine::GameObject& root)
{
    auto& row = root.AddComponent<Views::BoostInventoryItemView>();
    root.SetTag(Tutorial::TutorialObjects::Tag);
    NewRowCard(root, &row.Icon, &row.IconBG);
    row.DurationLabel = NewText(root, "DurationLabel", {0.0f, -40.0f}, {280.0f, 56.0f}, 36);
    row.UsesLabel = NewText(root, "UsesLabel", {0.0f, -90.0f}, {280.0f, 44.0f}, 28);
    row.UseButton = NewButton(root, "UseButton", {0.0f, -145.0f}, {240.0f, 70.0f}, "button_green", "USE");
    row.UseButton->gameObject().SetTag(Tutorial::TutorialObjects::Tag);
}

void BuildActiveBoostItem(Engine::GameObject& root)
{
    auto& row = root.AddComponent<Views::ActiveBoostItemView>();
    NewRowCard(root, &row.Icon, nullptr);
    row.TimeRemainingLabel = NewText(root, "TimeRemainingLabel", {0.0f, -100.0f}, {280.0f, 110.0f}, 22);
}

// The free doubler row that leads the inventory: its button opens the doubler offer.
void BuildFreeBoostItem(Engine::GameObject& root)
{
    // No view component is added to this row, so its user has to find the button in the hierarchy,
    // which makes the object names here matter.
    NewRowCard(root, nullptr, nullptr);
    // Has the same place and size as the default icon NewRowCard has just made, and lies over it.
    NewIcon(root, "DoublerIcon", {0.0f, 70.0f}, 140.0f, "double_hearts");
    NewText(root, "Title", {0.0f, -50.0f}, {280.0f, 60.0f}, 32, "FREE_DOUBLER");
    Engine::UI::Button& watch = NewButton(root, "WatchAdButton", {0.0f, -130.0f}, {240.0f, 90.0f}, "button_video");
    NewIcon(watch.gameObject(), "Icon", {0.0f, 0.0f}, 60.0f, "icon_ad");
}

void RegisterBoostTemplates(Engine::Resources& resources)
{
    resources.RegisterTemplate(Views::BoostStoreItemView::TemplatePath, BuildBoostStoreItem);
    resources.RegisterTemplate(Views::BoostInventoryItemView::TemplatePath, BuildBoostInventoryItem);
    resources.RegisterTemplate(Views::ActiveBoostItemView::TemplatePath, BuildActiveBoostItem);
    resources.RegisterTemplate(FreeBoostItemPath, BuildFreeBoostItem);
}

Views::BoostView& BuildBoostView(Engine::GameObject& cameraCanvas)
{
    Engine::GameObject& card = NewDialogCard(cameraCanvas, "BoostView", {1000.0f, 1700.0f});
    Engine::GameObject& object = card.transform().parent()->gameObject();
    auto& view = object.AddComponent<Views::BoostView>();
    NewText(card, "Title", {0.0f, 770.0f}, {800.0f, 110.0f}, 64, "BOOSTS_TITLE");
    view.CloseButton = NewButton(card, "CloseButton", {440.0f, 790.0f}, {110.0f, 110.0f}, "CloseButton");

    // What runs now: the total, and the groups with their time left.
    Engine::GameObject& panel = NewRect(card, "ActiveBoostPanel", {0.0f, 640.0f}, {900.0f, 90.0f}).gameObject();
    view.BoostAmountLabel = NewText(panel, "BoostAmountLabel", {0.0f, 0.0f}, {400.0f, 90.0f}, 72);
    view.ActiveBoostPanel = panel;
    // Takes exactly the same place as the active-boost panel above. Both are built active, and the
    // view holds both so that it can show one or the other.
    Engine::GameObject& none = NewRect(card, "NoBoosts", {0.0f, 640.0f}, {900.0f, 90.0f}).gameObject();
    NewText(none, "Text", {0.0f, 0.0f}, {900.0f, 90.0f}, 40, "NO_BOOSTS");
    view.NoBoosts = none;
    // The three lists stand 490 apart. A list and its title need 455, from 190 below y to 265
    // above it, which leaves 35 between groups; the last list ends at -850, the card's lower edge.
    view.ActiveBoostsScrollView = NewRowList(card, "ActiveBoostsScrollView", "ACTIVE_BOOSTS", 320.0f,
                                             view.ActiveBoostsContent);
    view.BoostInventoryScrollView = NewRowList(card, "BoostInventoryScrollView", "BOOST_INVENTORY", -170.0f,
                                               view.BoostInventoryContent);
    view.BoostStoreScrollView = NewRowList(card, "BoostStoreScrollView", "BOOST_STORE", -660.0f,
                                           view.BoostStoreContent);
    view.PermHeartsIcon = "double_hearts";
    view.FreeBoostItemPrefab = FreeBoostItemPath;
    object.SetActive(false);
    return view;
}

Views::WelcomeBackView& BuildWelcomeBackView(Engine::GameObject& cameraCanvas)
{
    Engine::GameObject& card = NewDialogCard(cameraCanvas, "WelcomeBackView", {900.0f, 1000.0f});
    Engine::GameObject& object = card.transform().parent()->gameObject();
    auto& view = object.AddComponent<Views::WelcomeBackView>();
    NewText(card, "Title", {0.0f, 400.0f}, {800.0f, 110.0f}, 64, "WELCOME_BACK_TITLE");
    NewText(card, "Body", {0.0f, 280.0f}, {800.0f, 100.0f}, 36, "WELCOME_BACK_BODY");
    view.coinsIcon = NewIcon(card, "CoinsIcon", {0.0f, 110.0f}, 180.0f, "icon_heart");
    view.doubleCoinsIcon = NewIcon(card, "DoubleCoinsIcon", {0.0f, 110.0f}, 180.0f, "double_hearts");
    // Shares its place and size with the plain icon, so it starts hidden and the two are meant to
    // be swapped, not shown together.
    view.doubleCoinsIcon->gameObject().SetActive(false);
    view.coinsAmountLabel = NewText(card, "CoinsAmountLabel", {0.0f, -40.0f}, {800.0f, 100.0f}, 72);

    // The two buttons are placed by hand with no layout group: 340 wide at -200 and 200, they
    // leave 60 between them.
    Engine::UI::Button& watchAd =
        NewButton(card, "WatchAdButton", {-200.0f, -300.0f}, {340.0f, 150.0f}, "button_video");
    view.watchAdText = NewText(watchAd.gameObject(), "WatchAdText", {0.0f, 0.0f}, {320.0f, 130.0f}, 30,
                               "WELCOME_BACK_WATCH_AD");
    view.watchAdButton = watchAd;
    Engine::UI::Button& gems =
        NewButton(card, "SpendGemsButton", {200.0f, -300.0f}, {340.0f, 150.0f}, "button_gems");
    NewIcon(gems.gameObject(), "GemIcon", {-60.0f, 0.0f}, 70.0f, "icon_gem");
    view.gemCostText = NewText(gems.gameObject(), "GemCostText", {40.0f, 0.0f}, {140.0f, 100.0f}, 48);
    view.spendGemsButton = gems;
    view.closeButton = NewButton(card, "CloseButton", {390.0f, 440.0f}, {110.0f, 110.0f}, "CloseButton");
    object.SetActive(false);
    return view;
}

} // namespace Zoravel::Scenes
