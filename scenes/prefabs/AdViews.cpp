/*
 * Builds the advert screens, overlay panels and advert templates as object trees in code. A
 * builder makes a panel, puts the view component on it, creates the children and writes references
 * to them into the view's fields, so the parts are wired by assignment. Dialogs under the camera
 * canvas are switched off as the last step, once that wiring is done. The banner and the promotion
 * panel are also handed to the shared overlay, while the template builders fill a root object
 * passed to them. Labels whose text varies are built without a token and handed to their view or
 * component.
 */
#include "scenes/prefabs/AdViews.h"

#include "board/economy/DoubleCurrencyTimer.h"
#include "core/util/ads/RewardedButtonGroup.h"
#include "core/views/SharedOverlayView.h"
#include "core/views/tabs/Tab.h"
#include "monetisation/ads/AdLoadingView.h"
#include "monetisation/ads/AdPassBanner.h"
#include "monetisation/ads/DisableIfNoAds.h"
#include "monetisation/ads/DoubleButterflyBonusView.h"
#include "monetisation/ads/DoubleCurrencyView.h"
#include "monetisation/ads/FreeCurrencyView.h"
#include "monetisation/ads/FreePlatformButton.h"
#include "monetisation/ads/HoldAdsView.h"
#include "monetisation/ads/MegaBundleTab.h"
#include "monetisation/ads/MegaBundleView.h"
#include "monetisation/ads/MediationDebugItemView.h"
#include "monetisation/ads/MediationDebugView.h"
#include "monetisation/promo/PromoComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/input/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneParts.h"
#include "scenes/prefabs/ViewPrefabs.h"

namespace Zoravel::Scenes
{

namespace
{
// Darker than the 0.6 shade behind the offers and dialogs below; only the loading cover uses it.
constexpr Engine::Color Shade{0.0f, 0.0f, 0.0f, 0.75f};
// Above the dialogs, below the splash of a world switch.
constexpr int AdCanvasOrder = 90;
} // namespace

// Only the cover is switched off at the end. Its canvas stays active, so showing or hiding the
// loading screen means toggling the cover, which carries the view. The sorting order belongs to
// this separate canvas and leaves the camera canvas as it is.
void BuildAdLoadingView(Engine::Scene& scene)
{
    Engine::GameObject& canvas = NewCanvas(scene, "AdCanvas", AdCanvasOrder).gameObject();
    Engine::GameObject& cover = NewPanel(canvas, "AdLoadingView");
    AddImage(cover, "", Shade); // takes every press while it covers the game
    auto& view = cover.AddComponent<Kestrix::Util::Ads::AdLoadingView>();
    Engine::GameObject& icon = NewRect(cover, "PopUpAdIcon", {0.0f, 0.0f}, {220.0f, 220.0f}).gameObject();
    // Leaves presses to the cover behind it, which is the object meant to take them.
    AddImage(icon, "icon_ad").SetRaycastTarget(false);
    auto& close = NewButton(cover, "CloseButton", {430.0f, 800.0f}, {120.0f, 120.0f}, "button_close");
    AddLabel(NewRect(close.gameObject(), "Text", {0.0f, 0.0f}, {120.0f, 120.0f}).gameObject(), 64)
        .SetText("X");
    view.CloseButton = close.gameObject();
    view.PopUpAdIcon = icon;
    // Has a switch of its own, apart from the cover's: activating the cover shows the shade and
    // the icon, but the close button stays hidden until it is activated itself.
    close.gameObject().SetActive(false);
    cover.SetActive(false);
}

void BuildAdPassBanner(Kestrix::Views::SharedOverlayView& overlay)
{
    Engine::GameObject& area =
        NewArea(overlay.gameObject(), "AdPassBanner", {0.0f, 1.0f}, {1.0f, 1.0f}).gameObject();
    // The anchors span the top edge from left to right, so a zero width delta means as wide as the
    // overlay, and 180 is the plain height. With the pivot at the top the strip hangs down from
    // that edge: on an overlay 1920 high it covers 1740 to 1920.
    Engine::UI::RectTransform::Of(area).SetSizeDelta({0.0f, 180.0f});
    Engine::UI::RectTransform::Of(area).SetPivot({0.5f, 1.0f});
    auto& banner = area.AddComponent<Kestrix::Util::Ads::AdPassBanner>();
    Engine::GameObject& content = NewPanel(area, "Content");
    AddImage(content, "", {0.16f, 0.1f, 0.35f, 0.95f});
    AddLabel(NewRect(content, "Title", {-120.0f, 0.0f}, {700.0f, 120.0f}).gameObject(), 40, "AD_PASS_BANNER");
    auto& buy =
        NewButton(content, "BuyButton", {380.0f, 0.0f}, {240.0f, 110.0f}, "button_green", "AD_PASS_BUY");
    banner.Content = content;
    banner.BuyButton = buy;
    // Only the content goes off. The area with the banner component stays active, so the component
    // is not deactivated along with what it shows.
    content.SetActive(false);
    // The overlay gets the banner by its panel interface and not by its concrete type; the
    // promotion panel is handed over the same way.
    overlay.BannerPanel = Engine::Ref<Kestrix::Views::ISharedOverlayPanel>(banner);
}

void BuildPromoPanel(Kestrix::Views::SharedOverlayView& overlay)
{
    Engine::GameObject& area =
        NewArea(overlay.gameObject(), "PromoPanel", {0.0f, 0.0f}, {1.0f, 0.0f}).gameObject();
    // Mirrors the ad-pass banner: anchored along the bottom edge with the pivot at its foot, so
    // the 300 units of height go upward and the width follows the overlay.
    Engine::UI::RectTransform::Of(area).SetSizeDelta({0.0f, 300.0f});
    Engine::UI::RectTransform::Of(area).SetPivot({0.5f, 0.0f});
    auto& panel = area.AddComponent<Kestrix::Util::Promo::PromoComponent>();
    // The whole panel is the link; the texts and the video only show.
    auto& yes = NewButton(area, "YesAction", {0.0f, 150.0f}, {1000.0f, 280.0f}, "panel");
    Engine::GameObject& video = NewRect(yes.gameObject(), "Content", {-340.0f, 0.0f}, {256.0f, 256.0f}).gameObject();
    auto& content = video.AddComponent<Engine::UI::RawImage>();
    content.SetRaycastTarget(false);
    // Title and caption are left without text and go to the panel component, while the "PROMO_GET"
    // label is fixed and needs no reference.
    auto& title = AddLabel(NewRect(yes.gameObject(), "Title", {140.0f, 70.0f}, {640.0f, 80.0f}).gameObject(), 44);
    title.SetRaycastTarget(false);
    auto& caption = AddLabel(NewRect(yes.gameObject(), "Caption", {140.0f, -10.0f}, {640.0f, 80.0f}).gameObject(), 32);
    caption.SetRaycastTarget(false);
    AddLabel(NewRect(yes.gameObject(), "Get", {300.0f, -90.0f}, {300.0f, 70.0f}).gameObject(), 36, "PROMO_GET")
        .SetRaycastTarget(false);
    panel.Title = title;
    panel.Caption = caption;
    panel.Content = content;
    panel.YesAction = yes;
    panel.PromotionId = "CrossPromo";
    overlay.PromoPanel = Engine::Ref<Kestrix::Views::ISharedOverlayPanel>(panel);
}

void BuildHoldAdsView(Engine::GameObject& cameraCanvas)
{
    Engine::GameObject& panel = NewPanel(cameraCanvas, "pnlHoldAds");
    AddImage(panel, "", {0.0f, 0.0f, 0.0f, 0.6f});
    // Sits on the panel and not on the frame, so one switch hides the shade, the frame and the
    // view together.
    auto& view = panel.AddComponent<Kestrix::Util::Ads::HoldAdsView>();
    Engine::GameObject& frame = NewRect(panel, "Frame", {0.0f, 0.0f}, {900.0f, 900.0f}).gameObject();
    AddImage(frame, "dialogue_frame");
    AddLabel(NewRect(frame, "Title", {0.0f, 330.0f}, {800.0f, 110.0f}).gameObject(), 60, "HOLD_ADS_TITLE");
    // The body and the gem line have no token: their text is the view's to set, unlike the title
    // and the watch button's caption.
    auto& body = AddLabel(NewRect(frame, "Body", {0.0f, 120.0f}, {780.0f, 260.0f}).gameObject(), 40);
    auto& gems = AddLabel(NewRect(frame, "GemsLabel", {0.0f, -80.0f}, {600.0f, 100.0f}).gameObject(), 52);
    auto& watch = NewButton(frame, "WatchAdButton", {0.0f, -280.0f}, {460.0f, 140.0f}, "button_green",
                            "HOLD_ADS_WATCH");
    auto& close = NewButton(frame, "CloseButton", {400.0f, 400.0f}, {110.0f, 110.0f}, "button_close");
    view.watchAdBody = body;
    view.gemsLabel = gems;
    view.watchAdButton = watch;
    view.closeButton = close;
    // Switched off only after the four references are set, so the view is fully wired before
    // anything can activate it.
    panel.SetActive(false);
}

namespace
{

// Makes a new sprite object on each call, described as 256 by 256 whatever the id. The sprite is
// const, so a view that keeps it can show it but not alter it.
Engine::SpritePtr OfferSprite(const char* id)
{
    return std::make_shared<const Engine::Sprite>(id, Engine::Vector2{256, 256}, 1.0f);
}

// An offer's framed card on its shade, the object named as the screen reports it.
Engine::GameObject& NewOfferCard(Engine::GameObject& cameraCanvas, const char* name, Engine::GameObject*& panel)
{
    // Two results leave here: the full-screen panel through the reference parameter and the frame
    // as the return value. Callers put the view component on the panel and switch the panel off,
    // and hang the card's contents on the frame. The pointer's earlier value is overwritten, so it
    // may be null on entry.
    panel = &NewPanel(cameraCanvas, name);
    AddImage(*panel, "", {0.0f, 0.0f, 0.0f, 0.6f});
    // Positions on the card count from its centre, with edges at 450 across and 500 up. A close
    // button of 110 at (400, 450) therefore reaches 455 and 505, just over the corner.
    Engine::GameObject& frame = NewRect(*panel, "Frame", {0.0f, 0.0f}, {900.0f, 1000.0f}).gameObject();
    AddImage(frame, "dialogue_frame");
    return frame;
}

// The advert and gem buttons of an offer side by side in a row the remote layout may reorder:
// the gem button shows its price, each its own reward when given a label.
struct OfferButtons
{
    // Borrowed pointers into the object tree; the struct owns nothing. They are null only until
    // NewOfferButtons fills them, and it sets all three before it returns, so callers dereference
    // them directly.
    Engine::UI::Button* watch = nullptr;
    Engine::UI::Button* gems = nullptr;
    Engine::UI::Text* gemCost = nullptr;
};
// Makes the row at height y in the frame and returns its parts for the caller to wire into its own
// view. The type is passed on unchanged to the button group, which is how the group knows whose
// offer it arranges.
OfferButtons NewOfferButtons(Engine::GameObject& frame, Zoravel::UI::RewardedButtonType type, float y)
{
    Engine::GameObject& row = NewRect(frame, "Buttons", {0.0f, y}, {820.0f, 150.0f}).gameObject();
    auto& layout = row.AddComponent<Engine::UI::HorizontalLayoutGroup>();
    // Two buttons of 380 and this gap make 800, which fits the row's 820 with 20 to spare. A wider
    // button or gap has to stay within that.
    layout.SetSpacing(40.0f);
    OfferButtons buttons;
    // The zero positions of both buttons do not matter: the row's layout group places them side by
    // side.
    buttons.watch = &NewButton(row, "WatchAdButton", {0.0f, 0.0f}, {380.0f, 150.0f}, "button_video");
    // Icons and texts on the two buttons take no presses themselves, so a tap on them counts for
    // the button underneath.
    AddImage(NewRect(buttons.watch->gameObject(), "Icon", {-120.0f, 0.0f}, {90.0f, 90.0f}).gameObject(),
             "icon_ad")
        .SetRaycastTarget(false);
    AddLabel(NewRect(buttons.watch->gameObject(), "Text", {40.0f, 0.0f}, {240.0f, 120.0f}).gameObject(), 40,
             "HOLD_ADS_WATCH")
        .SetRaycastTarget(false);
    buttons.gems = &NewButton(row, "GemsButton", {0.0f, 0.0f}, {380.0f, 150.0f}, "button_gems");
    AddImage(NewRect(buttons.gems->gameObject(), "GemIcon", {-60.0f, 0.0f}, {80.0f, 80.0f}).gameObject(),
             "icon_gem")
        .SetRaycastTarget(false);
    buttons.gemCost = &AddLabel(
        NewRect(buttons.gems->gameObject(), "GemCostText", {40.0f, 0.0f}, {140.0f, 100.0f}).gameObject(), 48);
    buttons.gemCost->SetRaycastTarget(false);
    auto& group = row.AddComponent<Kestrix::Util::Ads::RewardedButtonGroup>();
    group.type = type;
    // The group is given the rectangles that the row lays out, not the Button components; the
    // views get the buttons separately through the returned struct.
    group.VideoButton = Engine::UI::RectTransform::Of(buttons.watch->gameObject());
    group.GemButton = Engine::UI::RectTransform::Of(buttons.gems->gameObject());
    return buttons;
}

} // namespace

// Unlike the other offer builders it returns its view, so the caller can go on wiring it. The
// reference is to a component on the panel and is good only as long as that panel exists.
Zoravel::Views::DoubleCurrencyView& BuildDoubleCurrencyView(Engine::GameObject& cameraCanvas)
{
    Engine::GameObject* panel = nullptr;
    Engine::GameObject& frame = NewOfferCard(cameraCanvas, "pnlDoubleCurrencyView", panel);
    auto& view = panel->AddComponent<Zoravel::Views::DoubleCurrencyView>();
    AddLabel(NewRect(frame, "Title", {0.0f, 400.0f}, {800.0f, 110.0f}).gameObject(), 60, "FREE_DOUBLER");
    AddImage(NewRect(frame, "BoostIcon", {0.0f, 190.0f}, {240.0f, 240.0f}).gameObject(), "double_hearts")
        .SetRaycastTarget(false);

    // The doubler's countdown: the time left, the cap's fill and what one more advert adds.
    Engine::GameObject& countdown = NewRect(frame, "DoubleCurrencyTimer", {0.0f, -20.0f}, {760.0f, 200.0f}).gameObject();
    // The countdown runs as a component of its own: the timer gets the bar and the two labels, the
    // view gets the buttons, and no reference between the two is set here.
    auto& timer = countdown.AddComponent<Zoravel::UI::DoubleCurrencyTimer>();
    Engine::GameObject& track = NewRect(countdown, "Track", {0.0f, 50.0f}, {700.0f, 44.0f}).gameObject();
    AddImage(track, "", {0.56f, 0.36f, 0.2f, 0.35f}).SetRaycastTarget(false);
    auto& fill = AddImage(NewPanel(track, "ProgressBar"), "", {1.0f, 0.72f, 0.15f, 1.0f});
    // A filled image draws just the share given by its fill amount: at 0.25 a quarter of its width
    // shows. The bar can therefore move without its rectangle being resized.
    fill.SetType(Engine::UI::Image::Type::Filled);
    fill.SetFillMethod(Engine::UI::Image::FillMethod::Horizontal);
    // Starts empty, so the bar does not look full before a real value is set.
    fill.SetFillAmount(0.0f);
    fill.SetRaycastTarget(false);
    timer.progressBar = fill;
    timer.timerLabel = AddLabel(NewRect(track, "TimerLabel", {0.0f, 0.0f}, {700.0f, 44.0f}).gameObject(), 32);
    timer.watchAdText =
        AddLabel(NewRect(countdown, "WatchAdText", {0.0f, -50.0f}, {760.0f, 90.0f}).gameObject(), 34);

    const OfferButtons buttons =
        NewOfferButtons(frame, Zoravel::UI::RewardedButtonType::CurrencyMultiplier, -300.0f);
    // The view ends up holding the same two buttons that the group in the row arranges, so
    // reordering the row does not disturb these references.
    view.doItButton = *buttons.watch;
    view.doItWithGemsButton = *buttons.gems;
    view.gemCostLabel = *buttons.gemCost;
    view.closeButton = NewButton(frame, "CloseButton", {400.0f, 450.0f}, {110.0f, 110.0f}, "button_close");
    // Separate from the picture near the top of the card, which names the same id on its own: new
    // art for the doubler means changing both places.
    view.BoostIcon = OfferSprite("double_hearts");
    panel->SetActive(false);
    return view;
}

void BuildDoubleButterflyBonusView(Engine::GameObject& cameraCanvas)
{
    Engine::GameObject* panel = nullptr;
    Engine::GameObject& frame = NewOfferCard(cameraCanvas, "pnlDoubleButterflyBonusView", panel);
    auto& view = panel->AddComponent<Zoravel::Views::DoubleButterflyBonusView>();
    AddLabel(NewRect(frame, "Title", {0.0f, 400.0f}, {800.0f, 110.0f}).gameObject(), 56, "DOUBLE_BONUS_TITLE");
    AddImage(NewRect(frame, "Hearts", {0.0f, 200.0f}, {220.0f, 220.0f}).gameObject(), "bunch_of_hearts")
        .SetRaycastTarget(false);
    view.bonusText = AddLabel(NewRect(frame, "BonusText", {0.0f, 30.0f}, {700.0f, 100.0f}).gameObject(), 64);
    // The row has to exist before the two bonus labels below, because each becomes a child of its
    // button and so moves with it when the row is reordered.
    const OfferButtons buttons =
        NewOfferButtons(frame, Zoravel::UI::RewardedButtonType::DoubleButterflyBonus, -200.0f);
    // Sits above the button's face: centred 110 up and 60 high, it starts at 80, while the
    // 150-high button ends at 75. The row therefore needs free space over it: at -200 the labels
    // reach up to -60, and the bonus text's lower edge is at -20.
    view.videoBonusText =
        AddLabel(NewRect(buttons.watch->gameObject(), "VideoBonusText", {0.0f, 110.0f}, {380.0f, 60.0f}).gameObject(), 36);
    view.gemBonusText =
        AddLabel(NewRect(buttons.gems->gameObject(), "GemBonusText", {0.0f, 110.0f}, {380.0f, 60.0f}).gameObject(), 36);
    view.doItButton = *buttons.watch;
    view.doItWithGemsButton = *buttons.gems;
    view.gemCostLabel = *buttons.gemCost;
    // No close button is built on this card; taking the plain bonus is the choice offered beside
    // the advert and the gems.
    view.claimBaseButton =
        NewButton(frame, "ClaimButton", {0.0f, -400.0f}, {420.0f, 120.0f}, "button_green", "COLLECT");
    panel->SetActive(false);
}

void BuildFreeCurrencyView(Engine::GameObject& cameraCanvas)
{
    Engine::GameObject* panel = nullptr;
    Engine::GameObject& frame = NewOfferCard(cameraCanvas, "pnlFreeCurrencyView", panel);
    // One card serves both rewards. Title, headline and amount have no fixed text, and the view
    // gets a heart and a gem sprite for the award image, which starts out as the heart.
    auto& view = panel->AddComponent<Zoravel::Views::FreeCurrencyView>();
    view.TitleText = AddLabel(NewRect(frame, "TitleText", {0.0f, 400.0f}, {800.0f, 110.0f}).gameObject(), 60);
    view.HeadlineText =
        AddLabel(NewRect(frame, "HeadlineText", {0.0f, 270.0f}, {780.0f, 120.0f}).gameObject(), 36);
    view.ImgAward = AddImage(NewRect(frame, "ImgAward", {0.0f, 60.0f}, {240.0f, 240.0f}).gameObject(), "icon_heart");
    view.ImgAward->SetRaycastTarget(false);
    view.TxtAward = AddLabel(NewRect(frame, "TxtAward", {0.0f, -130.0f}, {700.0f, 110.0f}).gameObject(), 72);
    auto& watch = NewButton(frame, "WatchAdButton", {0.0f, -330.0f}, {460.0f, 150.0f}, "button_video",
                            "HOLD_ADS_WATCH");
    // The guard sits on the button's own object and is told which button it governs. It gets no
    // loading indicator here, unlike the guard on the platform button further down.
    auto& guard = watch.gameObject().AddComponent<Kestrix::Util::Ads::DisableIfNoAds>();
    guard.button = watch;
    view.WatchAdButton = watch;
    view.CloseButton = NewButton(frame, "CloseButton", {400.0f, 450.0f}, {110.0f, 110.0f}, "button_close");
    view.HeartSprite = OfferSprite("icon_heart");
    view.GemSprite = OfferSprite("icon_gem");
    panel->SetActive(false);
}

void BuildMediationDebugView(Engine::GameObject& cameraCanvas)
{
    using Kestrix::Util::Ads::Mediation::MediationDebugView;
    Engine::GameObject& panel = NewPanel(cameraCanvas, "pnlMediationDebugView");
    AddImage(panel, "", {0.1f, 0.1f, 0.12f, 0.95f});
    auto& view = panel.AddComponent<MediationDebugView>();
    view.SetPriority(10);
    // Captions on this screen are literal strings set with SetText; no tokens are used.
    AddLabel(NewRect(panel, "Title", {0.0f, 860.0f}, {900.0f, 90.0f}).gameObject(), 56)
        .SetText("Ad Mediation");
    view.closeButton = NewButton(panel, "CloseButton", {460.0f, 860.0f}, {110.0f, 110.0f}, "button_close");
    // Holds the panel by reference, so it must not outlive this function. The buttons are 320 wide
    // in columns 350 apart and 100 high in rows 120 apart, which leaves gaps of 30 and 20.
    auto action = [&panel](const char* name, float x, float y, const char* caption)
    {
        auto& button = NewButton(panel, name, {x, y}, {320.0f, 100.0f}, "button_blue");
        AddLabel(NewRect(button.gameObject(), "Text", {0.0f, 0.0f}, {320.0f, 100.0f}).gameObject(), 32)
            .SetText(caption);
        return Engine::Ref<Engine::UI::Button>(button);
    };
    view.failLoadButton = action("FailLoadButton", -350.0f, 740.0f, "Fail loads");
    view.failImpressionButton = action("FailImpressionButton", 0.0f, 740.0f, "Fail shows");
    view.sdkDebugButton = action("SdkDebugButton", 350.0f, 740.0f, "SDK debugger");
    view.showBannerButton = action("ShowBannerButton", -350.0f, 620.0f, "Banner");
    view.showInterButton = action("ShowInterButton", 0.0f, 620.0f, "Interstitial");
    view.showRewardButton = action("ShowRewardButton", 350.0f, 620.0f, "Rewarded");
    // Left empty here, as the parent for rows whose built width of 1000 it matches. Centred at
    // -100 and 1300 high, it spans 550 down to -750, clear of the lower buttons that end at 570.
    // Ten rows of 120 with gaps of 10 take 1290, so an eleventh would run past the foot.
    Engine::GameObject& rows =
        NewRect(panel, "TypeContainer", {0.0f, -100.0f}, {1000.0f, 1300.0f}).gameObject();
    auto& layout = rows.AddComponent<Engine::UI::VerticalLayoutGroup>();
    layout.SetSpacing(10.0f);
    view.TypeContainer = rows.transform();
    panel.SetActive(false);
}

void BuildMegaBundleView(Engine::GameObject& cameraCanvas)
{
    Engine::GameObject& panel = NewPanel(cameraCanvas, "pnlMegaBundleView");
    AddImage(panel, "", {0.0f, 0.0f, 0.0f, 0.6f});
    auto& view = panel.AddComponent<Views::MegaBundleView>();
    // Built directly and not through NewOfferCard, whose frame is fixed at 1000 high; this one is
    // 1100.
    Engine::GameObject& frame = NewRect(panel, "Frame", {0.0f, 0.0f}, {900.0f, 1100.0f}).gameObject();
    AddImage(frame, "dialogue_frame");
    AddLabel(NewRect(frame, "Title", {0.0f, 440.0f}, {800.0f, 110.0f}).gameObject(), 60, "MEGA_DROP_TITLE");
    AddImage(NewRect(frame, "Bundles", {0.0f, 250.0f}, {300.0f, 240.0f}).gameObject(), "bundle")
        .SetRaycastTarget(false);
    AddLabel(NewRect(frame, "Body", {0.0f, 60.0f}, {780.0f, 140.0f}).gameObject(), 40, "MEGA_DROP_BODY");
    // A child of the frame and not of the watch panel below, so hiding that panel leaves this
    // button in place.
    view.btnWatchAd = NewButton(frame, "WatchAdButton", {0.0f, -70.0f}, {460.0f, 130.0f}, "button_green",
                                "MEGA_DROP_WATCH");

    // The watches counted toward the gem gift, and its claim.
    Engine::GameObject& watches = NewRect(frame, "AdWatchPanel", {0.0f, -320.0f}, {820.0f, 300.0f}).gameObject();
    // Track and gift share one line: the track covers -360 to 120 and the gift 180 to 380, inside
    // the panel's 410 to either side.
    Engine::GameObject& track = NewRect(watches, "Progress", {-120.0f, 60.0f}, {480.0f, 60.0f}).gameObject();
    AddImage(track, "", {0.56f, 0.36f, 0.2f, 0.35f}).SetRaycastTarget(false);
    Engine::GameObject& fill = NewPanel(track, "Fill");
    auto& fillImage = AddImage(fill, "", {1.0f, 0.72f, 0.15f, 1.0f});
    fillImage.SetType(Engine::UI::Image::Type::Filled);
    fillImage.SetFillMethod(Engine::UI::Image::FillMethod::Horizontal);
    fillImage.SetRaycastTarget(false);
    view.imgAdWatchCount = fillImage;
    view.txtAdWatchCount = AddLabel(NewRect(track, "Count", {0.0f, 0.0f}, {480.0f, 60.0f}).gameObject(), 36);
    Engine::GameObject& gift = NewRect(watches, "Gift", {280.0f, 60.0f}, {200.0f, 100.0f}).gameObject();
    view.imgGiftIcon = AddImage(NewRect(gift, "Icon", {-50.0f, 0.0f}, {90.0f, 90.0f}).gameObject(), "icon_gem");
    view.txtGiftAmount = AddLabel(NewRect(gift, "Amount", {50.0f, 0.0f}, {100.0f, 90.0f}).gameObject(), 48);
    view.btnClaimGift =
        NewButton(watches, "ClaimGiftButton", {0.0f, -80.0f}, {400.0f, 120.0f}, "button_blue", "CLAIM_BUTTON");
    // Handing over the parent lets the view switch the bar, the count, the gift and the claim
    // button together.
    view.adWatchPanel = watches;

    view.btnClose = NewButton(frame, "CloseButton", {400.0f, 500.0f}, {110.0f, 110.0f}, "button_close");
    panel.SetActive(false);
}

void BuildMegaBundleTab(Engine::GameObject& root)
{
    // Has to come first: the next line relies on finding the Tab component on the root.
    BuildGenericTab(root);
    auto& tab = *root.GetComponent<Kestrix::Views::Tab>();
    // Refers to the same image as the generic tab's icon, not to a second one, so a change made
    // through either component shows on the one icon.
    root.AddComponent<UI::MegaBundleTab>().tabImage = tab.IconImage;
}

void BuildMediationDebugItem(Engine::GameObject& root)
{
    using Kestrix::Util::Ads::Mediation::MediationDebugItemView;
    Engine::UI::RectTransform& frame = Engine::UI::RectTransform::Of(root);
    // Children are placed by hand from the row's centre, so the left edge is at -500 and the state
    // pip, 40 wide at -470, starts 10 units in.
    frame.SetSizeDelta({1000.0f, 120.0f});
    AddImage(root, "", {0.2f, 0.2f, 0.24f, 1.0f});
    auto& row = root.AddComponent<MediationDebugItemView>();
    // Makes one text column; the fixed height of 110 keeps it inside the row's 120. The returned
    // reference goes straight into the row's field.
    auto text = [&root](const char* name, float x, float width, int size)
    {
        auto& label = AddLabel(NewRect(root, name, {x, 0.0f}, {width, 110.0f}).gameObject(), size);
        label.SetRaycastTarget(false);
        return Engine::Ref<Engine::UI::Text>(label);
    };
    row.statePip = AddImage(NewRect(root, "StatePip", {-470.0f, 0.0f}, {40.0f, 40.0f}).gameObject(), "");
    row.txtType = text("TxtType", -350.0f, 180.0f, 28);
    row.txtValue = text("TxtValue", -170.0f, 180.0f, 28);
    row.txtState = text("TxtState", 20.0f, 200.0f, 28);
    row.txtErrorState = text("TxtErrorState", 150.0f, 160.0f, 24);
    row.txtMediationClass = text("TxtMediationClass", 20.0f, 300.0f, 20);
    Engine::GameObject& retry = NewRect(root, "RetryTime", {280.0f, 0.0f}, {90.0f, 90.0f}).gameObject();
    auto& fill = AddImage(retry, "", {1.0f, 0.92f, 0.02f, 1.0f});
    // No fill method is chosen, so the image keeps its default, unlike the horizontal bars of the
    // doubler and the mega-drop.
    fill.SetType(Engine::UI::Image::Type::Filled);
    row.imgRetryTimer = fill;
    row.txtRetryTime =
        AddLabel(NewRect(retry, "TxtRetryTime", {0.0f, 0.0f}, {90.0f, 90.0f}).gameObject(), 24);
    row.retryTime = retry;
    // The label is a child of this object, so one switch hides the timer image and its text
    // together. The row itself is left active.
    retry.SetActive(false);
    row.resetButton = NewButton(root, "ResetButton", {380.0f, 0.0f}, {100.0f, 90.0f}, "button_blue", "");
    row.showButton = NewButton(root, "ShowButton", {480.0f, 0.0f}, {100.0f, 90.0f}, "button_green", "");
}

void BuildFreePlatformButton(Engine::GameObject& root)
{
    root.AddComponent<Engine::SpriteRenderer>().SetSprite(
        std::make_shared<const Engine::Sprite>("ad_watch_platform", Engine::Vector2{200, 200}, 1.0f));
    // Matches the 200 by 200 sprite above; the two sizes have to change together for the collider
    // to fit the picture.
    root.AddComponent<Engine::BoxCollider2D>().SetSize({200.0f, 200.0f});
    auto& platformButton = root.AddComponent<Kestrix::Util::Ads::FreePlatformButton>();

    // The advert badge, pressable only while an advert can play.
    Engine::GameObject& canvasObject = root.CreateChild("Canvas");
    Engine::UI::RectTransform::Of(canvasObject).SetSizeDelta({200.0f, 200.0f});
    // A UI button needs a canvas above it, and the root is a world object drawn by a sprite
    // renderer. The badge therefore brings its own canvas in world space, which as a child follows
    // the root.
    auto& canvas = canvasObject.AddComponent<Engine::UI::Canvas>();
    canvas.SetRenderMode(Engine::UI::RenderMode::WorldSpace);
    canvas.SetSortingOrder(3);
    auto& button = NewButton(canvasObject, "WatchAdButton", {0.0f, 0.0f}, {150.0f, 150.0f}, "icon_ad");
    // Child of the button and of the same size, so it covers the whole badge while active.
    Engine::GameObject& loading =
        NewRect(button.gameObject(), "Loading", {0.0f, 0.0f}, {150.0f, 150.0f}).gameObject();
    AddImage(loading, "icon_loading").SetRaycastTarget(false);
    auto& guard = button.gameObject().AddComponent<Kestrix::Util::Ads::DisableIfNoAds>();
    guard.button = button;
    guard.loadingIndicator = loading;
    // The guard and the platform component hold the same button, so what the guard does to it also
    // affects the component's button.
    platformButton.button = button;
}

// Hands over the builder functions without running them. Two paths come from the classes' own
// constants, so code asking by those constants stays in step; the tab's path is a literal and has
// to match the text used to request it.
void RegisterAdTemplates(Engine::Resources& resources)
{
    resources.RegisterTemplate(Kestrix::Util::Ads::FreePlatformButton::TemplatePath, BuildFreePlatformButton);
    resources.RegisterTemplate(Kestrix::Util::Ads::Mediation::MediationDebugItemView::TemplatePath,
                               BuildMediationDebugItem);
    resources.RegisterTemplate("Prefabs/Tabs/MegaBundleTab", BuildMegaBundleTab);
}

} // namespace Zoravel::Scenes
