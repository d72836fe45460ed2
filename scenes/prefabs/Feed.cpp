/*
 * Builds the feed screen and the kinds of item its list can hold: header, title, body, footer,
 * image and separator. All but the separator start from AddItemRoot, which gives them a size, a
 * layout height and a tap button; the one-text kinds add their component and label through
 * AddTextItem. BuildFeedView makes the card, the masked scroll area with an empty content object,
 * the scroll bar and the close button, and stores what the view needs in its fields. Item heights
 * matter to both halves, since the content's height is the sum of its items and gaps.
 */
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "scenes/SceneParts.h"
#include "scenes/prefabs/ViewPrefabs.h"
#include "services/feed/FeedBodyItemView.h"
#include "services/feed/FeedButtonView.h"
#include "services/feed/FeedFooterItemView.h"
#include "services/feed/FeedHeaderItemView.h"
#include "services/feed/FeedImageItemView.h"
#include "services/feed/FeedScrollBarView.h"
#include "services/feed/FeedSeparatorItemView.h"
#include "services/feed/FeedTitleItemView.h"
#include "services/feed/FeedView.h"

#include <utility>

namespace Zoravel::Scenes
{
namespace
{

// Items, the content column and the scroll area are all sized from this, with the scroll area 20
// wider.
constexpr float ItemWidth = 900.0f;
constexpr Engine::Color Ink{0.22f, 0.17f, 0.25f, 1.0f};
constexpr Engine::Color Paper{1.0f, 0.98f, 0.93f, 1.0f};
constexpr Engine::Color TitleBand{0.36f, 0.62f, 0.86f, 1.0f};
constexpr Engine::Color Shade{0.0f, 0.0f, 0.0f, 0.55f};

// An item of the list: its height in the layout, and a clear button over it for its link.
Engine::UI::Button& AddItemRoot(Engine::GameObject& root, float height)
{
    Engine::UI::RectTransform::Of(root).SetSizeDelta({ItemWidth, height});
    auto& layout = root.AddComponent<Engine::UI::LayoutElement>();
    layout.SetPreferredHeight(height);
    layout.SetPreferredWidth(ItemWidth);
    // Zero alpha makes the image invisible, yet it still gives the button a graphic to receive
    // taps over the item's whole area.
    auto& background = AddImage(root, "", Engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    auto& button = root.AddComponent<Engine::UI::Button>();
    button.SetTargetGraphic(&background);
    return button;
}

// The text is 40 narrower than the item, 860 units, which leaves a margin of 20 on each side.
Engine::UI::Text& NewItemText(Engine::GameObject& root, float height, int fontSize,
                              Engine::Color colour = Ink)
{
    auto& text = AddLabel(
        NewRect(root, "Text", Engine::Vector2::zero(), {ItemWidth - 40.0f, height}).gameObject(), fontSize);
    text.SetColor(colour);
    text.SetRaycastTarget(false);
    return text;
}

// An item of one text: the item and its text.
template <class Item>
std::pair<Item&, Engine::UI::Text&> AddTextItem(Engine::GameObject& root, float height, int fontSize)
{
    // The button is created first because the item needs it, and the text last.
    Engine::UI::Button& button = AddItemRoot(root, height);
    auto& item = root.AddComponent<Item>();
    item.tapButton = button;
    // The pair holds references, so callers that unpack it with auto [item, text] work on the real
    // components and not on copies.
    return {item, NewItemText(root, height, fontSize)};
}

} // namespace

void BuildFeedHeaderItem(Engine::GameObject& root)
{
    auto [item, text] = AddTextItem<Views::FeedHeaderItemView>(root, 60.0f, 30);
    item.headerText = text;
    text.SetAlignment(Engine::UI::TextAnchor::MiddleLeft);
}

void BuildFeedTitleItem(Engine::GameObject& root)
{
    // The title does not use AddTextItem because its band has to be created between the item and
    // the text. The band is 100 high in an item of 110, leaving 5 units free above and below.
    Engine::UI::Button& button = AddItemRoot(root, 110.0f);
    auto& item = root.AddComponent<Views::FeedTitleItemView>();
    item.tapButton = button;
    auto& band =
        AddImage(NewRect(root, "Background", Engine::Vector2::zero(), {ItemWidth, 100.0f}).gameObject(),
                 "panel", TitleBand);
    band.SetRaycastTarget(false);
    item.titleBackground = band;
    item.titleText = NewItemText(root, 100.0f, 48, Engine::Color::white());
}

void BuildFeedBodyItem(Engine::GameObject& root)
{
    auto [item, text] = AddTextItem<Views::FeedBodyItemView>(root, 260.0f, 34);
    item.bodyText = text;
}

void BuildFeedFooterItem(Engine::GameObject& root)
{
    auto [item, text] = AddTextItem<Views::FeedFooterItemView>(root, 60.0f, 28);
    item.footerText = text;
}

void BuildFeedImageItem(Engine::GameObject& root)
{
    Engine::UI::Button& button = AddItemRoot(root, 450.0f);
    auto& item = root.AddComponent<Views::FeedImageItemView>();
    item.tapButton = button;
    auto& image =
        AddImage(NewRect(root, "Image", Engine::Vector2::zero(), {ItemWidth, 450.0f}).gameObject(), "");
    // The picture fills the whole item, so it must ignore raycasts or it would stand between the
    // tap and the item's button.
    image.SetRaycastTarget(false);
    item.feedImage = image;
}

void BuildFeedSeparatorItem(Engine::GameObject& root)
{
    // A separator has no link, so it skips AddItemRoot and gets no button. The line is 780 wide,
    // 60 short of the item's edge on each side.
    Engine::UI::RectTransform::Of(root).SetSizeDelta({ItemWidth, 40.0f});
    root.AddComponent<Engine::UI::LayoutElement>().SetPreferredHeight(40.0f);
    AddImage(NewRect(root, "Line", Engine::Vector2::zero(), {ItemWidth - 120.0f, 4.0f}).gameObject(), "", Ink)
        .SetRaycastTarget(false);
    root.AddComponent<Views::FeedSeparatorItemView>();
}

void BuildFeedView(Engine::GameObject& cameraCanvas)
{
    Engine::GameObject& object = Engine::UI::RectTransform::Create(cameraCanvas, "FeedView").gameObject();
    auto& rect = Engine::UI::RectTransform::Of(object);
    // The root stretches to the canvas's full size, so the shade covers the screen while the card
    // keeps its fixed size in the middle.
    rect.SetAnchors(Engine::Vector2::zero(), Engine::Vector2::one());
    rect.SetSizeDelta(Engine::Vector2::zero());
    AddImage(object, "", Shade);
    auto& view = object.AddComponent<Views::FeedView>();

    Engine::GameObject& card =
        NewRect(object, "Panel", Engine::Vector2::zero(), {980.0f, 1500.0f}).gameObject();
    AddImage(card, "panel", Paper);
    auto& title = AddLabel(NewRect(card, "Title", {0.0f, 680.0f}, {800.0f, 110.0f}).gameObject(), 56);
    title.SetColor(Ink);
    title.SetRaycastTarget(false);
    view.titleText = title;

    // The list scrolls inside a masked viewport; the content grows with its items.
    Engine::GameObject& scroll =
        NewRect(card, "Scroll", {0.0f, -40.0f}, {ItemWidth + 20.0f, 1320.0f}).gameObject();
    AddImage(scroll, "", Engine::Color(1.0f, 1.0f, 1.0f, 0.01f));
    // The mask takes its shape from the image on the same object, so that image must stay even
    // though it is not shown.
    scroll.AddComponent<Engine::UI::Mask>().SetShowMaskGraphic(false);
    auto& scrolling = scroll.AddComponent<Engine::UI::ScrollRect>();
    auto& content = Engine::UI::RectTransform::Create(scroll, "Content");
    // Anchors and pivot all sit at the top centre, so the content's top edge stays put and new
    // items extend it downward. With a centred pivot it would grow both ways and push the first
    // items out of view.
    content.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    content.SetPivot({0.5f, 1.0f});
    // The zero height is only a start; the size fitter below replaces it with the layout's
    // preferred height. A header of 60, a body of 260 and a separator of 40 give 360 plus two gaps
    // of 12, so 384.
    content.SetSizeDelta({ItemWidth, 0.0f});
    auto& list = content.gameObject().AddComponent<Engine::UI::VerticalLayoutGroup>();
    list.SetSpacing(12.0f);
    // Without this, spare height would be shared out among the items and a short list would be
    // pulled apart.
    list.SetChildForceExpandHeight(false);
    list.SetChildAlignment(Engine::UI::TextAnchor::UpperCenter);
    content.gameObject().AddComponent<Engine::UI::ContentSizeFitter>().SetVerticalFit(
        Engine::UI::ContentSizeFitter::FitMode::PreferredSize);
    scrolling.SetContent(&content);
    scrolling.SetHorizontal(false);
    view.content = content.transform();

    // The bar has the same y and height as the scroll area, so the two line up. Change them
    // together.
    Engine::GameObject& bar = NewRect(card, "ScrollBar", {470.0f, -40.0f}, {24.0f, 1320.0f}).gameObject();
    AddImage(bar, "", Engine::Color(0.0f, 0.0f, 0.0f, 0.08f));
    auto& scrollBar = bar.AddComponent<Views::FeedScrollBarView>();
    Engine::GameObject& handle =
        NewRect(bar, "Handle", Engine::Vector2::zero(), {20.0f, 200.0f}).gameObject();
    // The handle ignores raycasts, so a touch on it goes to the bar behind, the object that
    // carries the scroll bar component.
    AddImage(handle, "panel", Ink).SetRaycastTarget(false);
    scrollBar.handle = handle;

    view.closeButton = NewButton(card, "CloseButton", {430.0f, 690.0f}, {110.0f, 110.0f}, "CloseButton");
    // Hidden last, after every field of the view set here has its part.
    object.SetActive(false);
}

} // namespace Zoravel::Scenes
