/*
 * Builds the store screen, the bottom-bar button that opens it and the button for switching
 * biomes. The store has to be built first, because its view is passed to the shop button builder
 * and becomes the target of the clicks. The store screen and the inner biome button both start
 * inactive: the first waits for a click, the second for a tutorial trigger. Each builder returns
 * its main component so the caller can connect it further.
 */
#include "board/tutorial/TutorialObjects.h"
#include "board/hud/SwitchBiomeButton.h"
#include "board/hud/TriggerAtTutorialComplete.h"
#include "board/store/ShopButton.h"
#include "board/store/StoreView.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "scenes/SceneParts.h"
#include "scenes/prefabs/ViewPrefabs.h"

namespace Zoravel::Scenes
{
namespace
{

constexpr Engine::Color Ink{0.3f, 0.2f, 0.1f, 1.0f};
constexpr Engine::Color Paper{1.0f, 0.95f, 0.82f, 1.0f};
constexpr Engine::Color Shade{0.0f, 0.0f, 0.0f, 0.55f};
// Shared by the scroll area and its content, so the two stay equally wide and nothing needs
// sideways scrolling.
constexpr float RowWidth = 1000.0f;

} // namespace

Kestrix::Views::StoreView& BuildStoreView(Engine::GameObject& cameraCanvas)
{
    Engine::GameObject& object = Engine::UI::RectTransform::Create(cameraCanvas, "pnlStore").gameObject();
    auto& rect = Engine::UI::RectTransform::Of(object);
    // Anchors from corner to corner with a zero size delta make the panel exactly as large as its
    // parent, whatever the screen size.
    rect.SetAnchors(Engine::Vector2::zero(), Engine::Vector2::one());
    rect.SetSizeDelta(Engine::Vector2::zero());
    AddImage(object, "", Shade);
    auto& store = object.AddComponent<Kestrix::Views::StoreView>();

    Engine::GameObject& card = NewRect(object, "ShopInner", {0.0f, -40.0f}, {1040.0f, 1560.0f}).gameObject();
    AddImage(card, "panel", Paper);
    AddLabel(NewRect(card, "Title", {0.0f, 710.0f}, {700.0f, 100.0f}).gameObject(), 60, "STORE_TITLE")
        .SetColor(Ink);

    // The special delivery: its button while it is ready, its countdown while it is not.
    Engine::GameObject& on = NewRect(card, "SpecialOn", {0.0f, 590.0f}, {980.0f, 130.0f}).gameObject();
    store.SpecialDeliveryButton =
        NewButton(on, "SpecialDeliveryButton", Engine::Vector2::zero(), {620.0f, 120.0f}, "ButtonGreen",
                  "SPECIAL_DELIVERY");
    // This has the same place and size as SpecialOn, so the two states swap in one strip. The view
    // gets both objects and can switch each as a whole, with its children.
    Engine::GameObject& off = NewRect(card, "SpecialOff", {0.0f, 590.0f}, {980.0f, 130.0f}).gameObject();
    AddLabel(NewRect(off, "Label", {-160.0f, 0.0f}, {560.0f, 100.0f}).gameObject(), 36, "SPECIAL_DELIVERY_IN")
        .SetColor(Ink);
    auto& countdown = AddLabel(NewRect(off, "SpecialCountdown", {300.0f, 0.0f}, {300.0f, 100.0f}).gameObject(), 48);
    countdown.SetColor(Ink);
    store.SpecialOn = on;
    store.SpecialOff = off;
    store.SpecialCountdown = countdown;

    Engine::GameObject& space = NewRect(card, "SpacePanel", {0.0f, 470.0f}, {980.0f, 90.0f}).gameObject();
    AddImage(space, "", {0.9f, 0.3f, 0.25f, 1.0f}).SetRaycastTarget(false);
    AddLabel(NewRect(space, "Text", Engine::Vector2::zero(), {960.0f, 90.0f}).gameObject(), 36, "STORE_BOARD_FULL")
        .SetRaycastTarget(false);
    // The board-full notice and the unlock button below both start hidden. The view is given their
    // game objects, which is what it needs to show them.
    space.SetActive(false);
    store.SpacePanel = space;
    Engine::GameObject& unlockSpace =
        NewButton(card, "UnlockSpaceButton", {0.0f, -710.0f}, {620.0f, 110.0f}, "ButtonGreen", "MORE_SPACE")
            .gameObject();
    unlockSpace.SetActive(false);
    store.UnlockSpaceButton = unlockSpace;

    // The rows scroll inside a masked viewport; the content grows with them.
    Engine::GameObject& scroll = NewRect(card, "Scroll View", {0.0f, -100.0f}, {RowWidth, 1100.0f}).gameObject();
    auto& scrolling = scroll.AddComponent<Engine::UI::ScrollRect>();
    auto& viewport = Engine::UI::RectTransform::Create(scroll, "Viewport");
    viewport.SetAnchors(Engine::Vector2::zero(), Engine::Vector2::one());
    viewport.SetSizeDelta(Engine::Vector2::zero());
    // The mask takes its shape from a graphic on the same object, so the viewport needs an Image
    // even though that image is not meant to be seen.
    AddImage(viewport.gameObject(), "", Engine::Color(1.0f, 1.0f, 1.0f, 0.01f));
    viewport.gameObject().AddComponent<Engine::UI::Mask>().SetShowMaskGraphic(false);
    scrolling.SetViewport(&viewport);
    auto& content = Engine::UI::RectTransform::Create(viewport.gameObject(), "Content");
    // Anchor and pivot both sit at the top centre, so the list keeps its upper edge in place and
    // grows downward as rows are added.
    content.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    content.SetPivot({0.5f, 1.0f});
    // The height starts at zero and is left to the size fitter below; only the width is fixed
    // here.
    content.SetSizeDelta({RowWidth, 0.0f});
    auto& list = content.gameObject().AddComponent<Engine::UI::VerticalLayoutGroup>();
    list.SetSpacing(10.0f);
    // Rows keep their own height instead of being stretched. Three rows of 200 units with the
    // spacing of 10 give a content height of 620.
    list.SetChildForceExpandHeight(false);
    list.SetChildAlignment(Engine::UI::TextAnchor::UpperCenter);
    content.gameObject().AddComponent<Engine::UI::ContentSizeFitter>().SetVerticalFit(
        Engine::UI::ContentSizeFitter::FitMode::PreferredSize);
    scrolling.SetContent(&content);
    scrolling.SetHorizontal(false);
    store.ScrollViewContainer = content.transform();

    // On the view itself, over the card's corner.
    store.CloseButton = NewButton(object, "btnClose", {450.0f, 670.0f}, {110.0f, 110.0f}, "CloseButton");
    object.SetActive(false);
    return store;
}

// Requires the store view to exist already, since both looks of the button open the view passed in
// here.
UI::ShopButton& BuildShopButton(Engine::GameObject& cameraCanvas, Kestrix::Views::StoreView& store)
{
    // The bottom bar: a strip along the screen's lower edge that holds the store button.
    Engine::UI::RectTransform& bar = NewArea(cameraCanvas, "pnlBottomButtons", {0.0f, 0.0f}, {1.0f, 0.0f});
    // The anchors span the lower edge, so a zero width delta means full width. With a centred
    // pivot, raising the 300-unit bar by 150 puts its bottom on the screen's edge.
    bar.SetSizeDelta({0.0f, 300.0f});
    bar.SetAnchoredPosition({0.0f, 150.0f});
    Engine::UI::RectTransform& bg = NewArea(bar.gameObject(), "bg", Engine::Vector2::zero(), Engine::Vector2::one());

    Engine::UI::RectTransform& rect = Engine::UI::RectTransform::Create(bg.gameObject(), "btnShop");
    // Anchored to the bar's lower left corner, so the button stays at the same distance from that
    // side on any screen width.
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetAnchoredPosition({130.0f, 150.0f});
    rect.SetSizeDelta({170.0f, 170.0f});
    Engine::GameObject& object = rect.gameObject();
    object.SetTag(Tutorial::TutorialObjects::Tag);
    auto& shop = object.AddComponent<UI::ShopButton>();
    // Each look is a button of its own that opens the store; the enabled one comes first, as the
    // first-run tutorial listens to the first button under the store button.
    const auto look = [&object, &store](const char* name, Engine::Color tint) -> Engine::GameObject&
    {
        // Each look is a child with its own image and button. Switching one off therefore takes
        // its picture and its click handling away together.
        Engine::GameObject& part = NewPanel(object, name);
        auto& image = AddImage(part, "store_button", tint);
        auto& button = part.AddComponent<Engine::UI::Button>();
        button.SetTargetGraphic(&image);
        OnClickWhileAlive(button, store, [](Kestrix::Views::StoreView& view) { view.Show(); });
        return part;
    };
    // The order of these two calls decides the order of the children, so they must not be swapped.
    // The inactive look uses the same art at half brightness.
    shop.enabledIcon = look("btnStoreActive", Engine::Color::white());
    shop.disabledIcon = look("btnStoreInactive", {0.5f, 0.5f, 0.5f, 1.0f});
    return shop;
}

UI::SwitchBiomeButton& BuildSwitchBiomeButton(Engine::GameObject& cameraCanvas)
{
    Engine::UI::RectTransform& rect = Engine::UI::RectTransform::Create(cameraCanvas, "SwitchBiomeButton");
    // Anchored to the lower right corner, with the same size and offsets as the store button,
    // mirrored.
    rect.SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    rect.SetAnchoredPosition({-130.0f, 150.0f});
    rect.SetSizeDelta({170.0f, 170.0f});
    Engine::GameObject& object = rect.gameObject();
    // The trigger and the switcher sit on the outer object, which stays active. Only the inner
    // button is hidden, so the trigger is not switched off along with what it has to reveal.
    auto& trigger = object.AddComponent<UI::TriggerAtTutorialComplete>();
    auto& switcher = object.AddComponent<UI::SwitchBiomeButton>();
    // The button itself shows once the trigger fires: after the first-run tutorial.
    Engine::UI::Button& button = NewButton(object, "Button", Engine::Vector2::zero(), {170.0f, 170.0f}, "world_button");
    button.gameObject().SetActive(false);
    OnClickWhileAlive(button, switcher, [](UI::SwitchBiomeButton& owner) { owner.OnClick(); });
    // The callback holds a Ref and checks it, so a trigger that fires after the button is gone
    // does nothing.
    const Engine::Ref<Engine::GameObject> shown(button.gameObject());
    trigger.OnTrigger()
        .Add(
            [shown]
            {
                if (shown)
                    shown->SetActive(true);
            })
        .Release();
    return switcher;
}

} // namespace Zoravel::Scenes
