/*
 * Builds the parts of the world selector: the card for one world, the two kinds of unlock progress
 * panel, and the screen's own backdrop, carousel and buttons. The first three fill an empty root
 * and add the view component themselves, while the last works on a WorldSelectorView that already
 * exists. No cards are created here: the carousel's strip starts empty, and the selector receives
 * the strip and the card spacing to lay them out with. Card size and spacing are shared constants,
 * so that card and carousel stay in step.
 */
#include "board/worlds/ScrollRectSnap.h"
#include "board/worlds/WorldSelectorItemView.h"
#include "board/worlds/WorldSelectorProgressItemView.h"
#include "board/worlds/WorldSelectorView.h"
#include "core/views/dialogs/LabelledProgressBar.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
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

constexpr Engine::Color Ink{0.25f, 0.2f, 0.3f, 1.0f};
constexpr Engine::Color Card{1.0f, 0.97f, 0.9f, 1.0f};
constexpr Engine::Color Shade{0.0f, 0.0f, 0.0f, 0.7f};
constexpr float CardWidth = 700.0f;
constexpr float CardHeight = 1150.0f;
// The step from one card to the next, 120 more than a card's width. With one card centred it ends
// at 350 and its neighbour begins at 470, so 70 of the neighbour peeks into the viewport, whose
// half width is 540.
constexpr float CardSpacing = 820.0f;

// Ignores raycasts because many of these texts are button captions: the one on EnterButton covers
// the whole button and would otherwise lie in the way of the press.
Engine::UI::Text& NewText(Engine::GameObject& parent, std::string name, Engine::Vector2 position,
                          Engine::Vector2 size, int fontSize)
{
    auto& text = AddLabel(NewRect(parent, std::move(name), position, size).gameObject(), fontSize);
    text.SetColor(Ink);
    text.SetRaycastTarget(false);
    return text;
}

// A bare rect that draws nothing until an image is added. It serves to move or hide several parts
// as one.
Engine::GameObject& NewGroup(Engine::GameObject& parent, std::string name, Engine::Vector2 position,
                             Engine::Vector2 size)
{
    return NewRect(parent, std::move(name), position, size).gameObject();
}

// The bar and its label, as the progress panels show it.
Kestrix::Views::LabelledProgressBar& NewProgressBar(Engine::GameObject& root, Engine::Vector2 position)
{
    Engine::GameObject& track = NewGroup(root, "ProgressBar", position, {560.0f, 60.0f});
    AddImage(track, "", {0.3f, 0.2f, 0.1f, 0.25f}).SetRaycastTarget(false);
    auto& bar = track.AddComponent<Kestrix::Views::LabelledProgressBar>();
    Engine::GameObject& fill = NewPanel(track, "Fill");
    auto& fillImage = AddImage(fill, "", {0.4f, 0.8f, 0.35f, 1.0f});
    // As a horizontally filled image the bar shows progress by the share of its width that is
    // drawn, so nothing has to resize the rect.
    fillImage.SetType(Engine::UI::Image::Type::Filled);
    fillImage.SetFillMethod(Engine::UI::Image::FillMethod::Horizontal);
    fillImage.SetRaycastTarget(false);
    bar.progressBarFill = fillImage;
    // Created after the fill, so that the text is drawn over it.
    bar.progressText = NewText(track, "ProgressText", Engine::Vector2::zero(), {560.0f, 60.0f}, 32);
    return bar;
}

} // namespace

// Parts created later are drawn over earlier ones, so the order here is also the layering: border,
// background, door, animal, then texts and panels. The card carries the panels for every state of
// a world at once, and only the offer banner is switched off here; which of the others show is
// left to the view.
void BuildWorldSelectorItem(Engine::GameObject& root)
{
    Engine::UI::RectTransform::Of(root).SetSizeDelta({CardWidth, CardHeight});
    auto& card = root.AddComponent<Views::WorldSelectorItemView>();
    card.border = AddImage(root, "card_border", Card);
    card.background = AddImage(NewGroup(root, "Background", {0.0f, 120.0f}, {640.0f, 820.0f}), "");
    card.background->SetRaycastTarget(false);
    card.door = AddImage(NewGroup(root, "Door", {0.0f, 160.0f}, {360.0f, 480.0f}), "");
    card.door->SetRaycastTarget(false);
    card.animal = AddImage(NewGroup(root, "Animal", {120.0f, -20.0f}, {260.0f, 260.0f}), "");
    card.animal->SetRaycastTarget(false);
    card.name = NewText(root, "Name", {0.0f, 480.0f}, {640.0f, 140.0f}, 52);
    Engine::GameObject& banner = NewGroup(root, "Banner", {0.0f, 400.0f}, {420.0f, 70.0f});
    card.banner = AddImage(banner, "", {0.9f, 0.3f, 0.4f, 1.0f});
    card.bannerText = NewText(banner, "Text", Engine::Vector2::zero(), {420.0f, 70.0f}, 32);
    card.lockImage = AddImage(NewGroup(root, "LockImage", {0.0f, 160.0f}, {160.0f, 160.0f}), "icon_lock");
    card.lockImage->SetRaycastTarget(false);

    // The lower part of the card is shared: this panel spans -510 to -250, pnlUnlocked -540 to
    // -380 and pnlProgress -530 to -230. They would cover one another if shown together.
    Engine::GameObject& comingSoon = NewGroup(root, "pnlComingSoon", {0.0f, -380.0f}, {640.0f, 260.0f});
    card.comingSoonText = NewText(comingSoon, "ComingSoonText", {0.0f, 50.0f}, {640.0f, 90.0f}, 44);
    card.eventText = NewText(comingSoon, "EventText", {0.0f, -50.0f}, {640.0f, 70.0f}, 34);
    card.pnlComingSoon = comingSoon;

    Engine::GameObject& unlocked = NewGroup(root, "pnlUnlocked", {0.0f, -460.0f}, {640.0f, 160.0f});
    // The button must be stored before its caption is made, since the next line reaches the
    // caption's parent through the field. The same holds for getNowButton and btnPurhcaseOffer.
    card.enterButton = NewButton(unlocked, "EnterButton", Engine::Vector2::zero(), {420.0f, 130.0f}, "ButtonGreen");
    card.enterButtonText = NewText(card.enterButton->gameObject(), "Text", Engine::Vector2::zero(), {420.0f, 130.0f}, 48);
    card.pnlUnlocked = unlocked;
    Engine::GameObject& progress = NewGroup(root, "pnlWorldProgress", {0.0f, -300.0f}, {640.0f, 140.0f});
    card.crittersDiscovered = NewText(progress, "CrittersDiscovered", {-160.0f, 30.0f}, {300.0f, 60.0f}, 36);
    card.experienceLevel = NewText(progress, "ExperienceLevel", {160.0f, 30.0f}, {300.0f, 60.0f}, 36);
    // An empty holder: the view gets the transform to put badges under.
    card.badgeParent = NewGroup(progress, "BadgeParent", {0.0f, -40.0f}, {600.0f, 90.0f}).transform();
    card.pnlWorldProgress = progress;

    // Has exactly the rect of "Door", so what it holds lines up with the door picture. Move or
    // resize the two together.
    card.pnlDoorLock = NewGroup(root, "pnlDoorLock", {0.0f, 160.0f}, {360.0f, 480.0f});
    card.pnlNoProgress = NewGroup(root, "pnlNoProgress", {0.0f, -320.0f}, {640.0f, 120.0f});
    Engine::GameObject& unlocking = NewGroup(root, "pnlProgress", {0.0f, -380.0f}, {640.0f, 300.0f});
    // Measures 620 by 120, the size both unlock progress panels give themselves, so one of them
    // fits it exactly.
    card.pnlProgressContainer = NewGroup(unlocking, "pnlProgressContainer", {0.0f, 80.0f}, {620.0f, 120.0f}).transform();
    card.getNowButton = NewButton(unlocking, "GetNowButton", {0.0f, -80.0f}, {460.0f, 120.0f}, "ButtonBlue");
    // Caption, gem and price share the button's width of 460: the caption ends at 80, the gem
    // spans 90 to 150 and the price ends at 230, the button's right edge. A wider caption would
    // run into the gem.
    card.getNowButtonText = NewText(card.getNowButton->gameObject(), "Text", {-70.0f, 0.0f}, {300.0f, 110.0f}, 40);
    AddImage(NewGroup(card.getNowButton->gameObject(), "GemIcon", {120.0f, 0.0f}, {60.0f, 60.0f}), "icon_gem")
        .SetRaycastTarget(false);
    card.gemPrice = NewText(card.getNowButton->gameObject(), "GemPrice", {185.0f, 0.0f}, {90.0f, 110.0f}, 40);
    Engine::GameObject& sale = NewGroup(unlocking, "SaleBadge", {260.0f, 40.0f}, {140.0f, 140.0f});
    AddImage(sale, "", {0.9f, 0.2f, 0.2f, 1.0f}).SetRaycastTarget(false);
    card.saleBadgeText = NewText(sale, "Text", Engine::Vector2::zero(), {140.0f, 140.0f}, 30);
    card.saleBadge = sale;
    card.pnlProgress = unlocking;
    Engine::GameObject& locked = NewGroup(root, "pnlLockedMessage", {0.0f, -520.0f}, {640.0f, 80.0f});
    card.lockedMessageText = NewText(locked, "Text", Engine::Vector2::zero(), {640.0f, 80.0f}, 32);
    card.pnlLockedMessage = locked;

    // Made last so that it lies over the door and the other panels it crosses. It starts hidden,
    // so a new card shows no offer until the banner is activated.
    Engine::GameObject& offer = NewGroup(root, "PurchaseOfferBanner", {0.0f, -20.0f}, {660.0f, 240.0f});
    AddImage(offer, "", {1.0f, 0.85f, 0.3f, 1.0f}).SetRaycastTarget(false);
    card.txtOfferDescriptionText = NewText(offer, "OfferDescription", {0.0f, 80.0f}, {640.0f, 60.0f}, 30);
    card.txtOfferAmount = NewText(offer, "OfferAmount", {-200.0f, 0.0f}, {220.0f, 70.0f}, 44);
    card.txtOrigPrice = NewText(offer, "OrigPrice", {40.0f, 10.0f}, {200.0f, 50.0f}, 28);
    card.txtOfferTimeRemaining = NewText(offer, "OfferTimeRemaining", {0.0f, -85.0f}, {640.0f, 50.0f}, 28);
    card.btnPurhcaseOffer = NewButton(offer, "OfferButton", {220.0f, -10.0f}, {200.0f, 90.0f}, "ButtonGreen");
    card.txtOfferPrice = NewText(card.btnPurhcaseOffer->gameObject(), "Price", Engine::Vector2::zero(), {200.0f, 90.0f}, 34);
    card.purhcaseOfferBanner = offer;
    offer.SetActive(false);
}

// The bar sits in the middle of the panel, and its own label is the only text here.
void BuildWorldUnlockProgressMP(Engine::GameObject& root)
{
    Engine::UI::RectTransform::Of(root).SetSizeDelta({620.0f, 120.0f});
    auto& panel = root.AddComponent<Views::WorldSelectorProgressMPItemView>();
    panel.progressBar = NewProgressBar(root, Engine::Vector2::zero());
}

void BuildWorldUnlockProgressXP(Engine::GameObject& root)
{
    Engine::UI::RectTransform::Of(root).SetSizeDelta({620.0f, 120.0f});
    auto& panel = root.AddComponent<Views::WorldSelectorProgressXPItemView>();
    panel.progressBar = NewProgressBar(root, {60.0f, -30.0f});
    // A second text named "ProgressText": this one hangs from the root and belongs to the panel,
    // the other hangs from the bar and belongs to the bar. A search by name alone could find
    // either.
    panel.progressText = NewText(root, "ProgressText", {60.0f, 30.0f}, {500.0f, 50.0f}, 28);
    panel.xpLevelText = NewText(root, "XpLevelText", {-260.0f, 0.0f}, {90.0f, 90.0f}, 40);
    panel.prevDoor = AddImage(NewGroup(root, "PrevDoor", {-260.0f, 0.0f}, {90.0f, 110.0f}), "");
    panel.prevDoor->SetRaycastTarget(false);
}

// Needs a selector whose object already has a rect, which is stretched here over its parent.
void BuildWorldSelectorContent(Views::WorldSelectorView& selector)
{
    Engine::GameObject& object = selector.gameObject();
    auto& rect = Engine::UI::RectTransform::Of(object);
    rect.SetAnchors(Engine::Vector2::zero(), Engine::Vector2::one());
    rect.SetSizeDelta(Engine::Vector2::zero());
    AddImage(object, "", Shade);

    // The carousel: cards side by side on an unclamped strip that the snap brings to rest.
    Engine::GameObject& scroll = NewGroup(object, "Scroll", {0.0f, -40.0f}, {1080.0f, 1250.0f});
    // The mask takes its shape from this image, and drags that start between the cards have it to
    // land on. The mask is told not to show it, so the tint is not seen.
    AddImage(scroll, "", Engine::Color(1.0f, 1.0f, 1.0f, 0.01f));
    scroll.AddComponent<Engine::UI::Mask>().SetShowMaskGraphic(false);
    auto& scrolling = scroll.AddComponent<Engine::UI::ScrollRect>();
    auto& content = Engine::UI::RectTransform::Create(scroll, "Content");
    // The strip starts one card in size, narrower than the viewport of 1080. Any movement type
    // that holds the content to the viewport's bounds would pull it back from the further cards,
    // hence the unrestricted one below.
    content.SetSizeDelta({CardWidth, CardHeight});
    scrolling.SetContent(&content);
    scrolling.SetVertical(false);
    scrolling.SetMovementType(Engine::UI::ScrollRect::MovementType::Unrestricted);
    auto& snap = scroll.AddComponent<UI::ScrollRectSnap>();
    // The snap and the ScrollRect have to move the same strip, so both are given this content.
    snap.contentTransform = content;
    // Despite the field's name, this is the snap component and not the ScrollRect beside it.
    selector.scrollRect = snap;
    selector.content = content.transform();
    selector.cardSpacing = CardSpacing;

    // The arrows hang from the selector, not from the scroll area, so the mask does not cut them
    // and they stay put while the strip moves. They cover only the outer edges, from 415 outwards,
    // clear of the centred card that ends at 350.
    selector.prevWorld = NewButton(object, "PrevWorld", {-470.0f, -40.0f}, {110.0f, 160.0f}, "ArrowLeft");
    selector.nextWorld = NewButton(object, "NextWorld", {470.0f, -40.0f}, {110.0f, 160.0f}, "ArrowRight");
    selector.closeButton = NewButton(object, "CloseButton", {460.0f, 800.0f}, {110.0f, 110.0f}, "CloseButton");
    selector.gemButton = NewButton(object, "GemButton", {-380.0f, 800.0f}, {260.0f, 100.0f}, "ButtonBlue");
    selector.gemButtonText = NewText(selector.gemButton->gameObject(), "Text", {30.0f, 0.0f}, {200.0f, 90.0f}, 40);
    selector.badgeCollectionButton =
        NewButton(object, "BadgeCollectionButton", {0.0f, -780.0f}, {160.0f, 120.0f}, "badge_button");

    // The info button is a child of this panel, so it comes and goes with the label and the count.
    Engine::GameObject& panel = NewGroup(object, "MergePointPanel", {0.0f, 680.0f}, {700.0f, 100.0f});
    AddImage(panel, "", {1.0f, 1.0f, 1.0f, 0.85f});
    selector.MergePointLabel = NewText(panel, "MergePointLabel", {-120.0f, 0.0f}, {360.0f, 90.0f}, 40);
    selector.MergePointCount = NewText(panel, "MergePointCount", {150.0f, 0.0f}, {200.0f, 90.0f}, 44);
    selector.mergePointInfoButton = NewButton(panel, "MergePointInfoButton", {300.0f, 0.0f}, {80.0f, 80.0f}, "InfoButton");
    selector.MergePointPanel = panel;
    // Shown only while a merge-point unlock is under way; hidden, it takes no taps.
    panel.SetActive(false);
}

} // namespace Zoravel::Scenes
