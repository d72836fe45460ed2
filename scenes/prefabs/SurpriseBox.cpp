/*
 * Builds the opened-gift dialog under the camera canvas and hands its parts to one
 * SurpriseBoxView. A single builder serves all three layouts: title, labels, notices, the two
 * upgrade buttons and the close button are common, while two branches on the layout choose the
 * animal's place, the upgrade preview and the parts for an animal at the cap. A view field whose
 * part the chosen layout lacks is not assigned here. The finished panel is switched off at its
 * root and the view returned, so the caller holds a wired but hidden dialog.
 */
#include "core/util/ads/RewardedButtonGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/gifts/SurpriseBoxView.h"
#include "scenes/SceneParts.h"
#include "scenes/prefabs/ViewPrefabs.h"

namespace Zoravel::Scenes
{

namespace
{
const Engine::Color Shade{0.0f, 0.0f, 0.0f, 0.7f};
const Engine::Color Ink{0.25f, 0.2f, 0.3f};

// The text ignores raycasts, so a label lying over a button, as GemsLabel does, leaves the press
// to the button.
Engine::UI::Text& Label(Engine::GameObject& parent, const char* name, Engine::Vector2 position,
                        Engine::Vector2 size, int fontSize, const std::string& token = {})
{
    auto& text = AddLabel(NewRect(parent, name, position, size).gameObject(), fontSize, token);
    text.SetColor(Ink);
    text.SetRaycastTarget(false);
    return text;
}

// The size is a box to fit into: with the aspect preserved, a sprite that is not square is scaled
// down inside it instead of being stretched.
Engine::UI::Image& Picture(Engine::GameObject& parent, const char* name, Engine::Vector2 position,
                           Engine::Vector2 size, const char* sprite)
{
    auto& image = AddImage(NewRect(parent, name, position, size).gameObject(), sprite);
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

// The advert and gem buttons side by side, in the row the remote layout may reorder.
void UpgradeButtons(Engine::GameObject& frame, Views::SurpriseBoxView& view, float y)
{
    // Both buttons pass a zero position because the layout group places them. Two widths of 380
    // and the spacing of 40 take 800 of the row's 820, so a wider button or gap needs a wider row.
    Engine::GameObject& row = NewRect(frame, "Buttons", {0.0f, y}, {820.0f, 150.0f}).gameObject();
    row.AddComponent<Engine::UI::HorizontalLayoutGroup>().SetSpacing(40.0f);
    auto& watch = NewButton(row, "UpgradeButton", {0.0f, 0.0f}, {380.0f, 150.0f}, "button_video");
    Picture(watch.gameObject(), "Icon", {0.0f, 0.0f}, {100.0f, 100.0f}, "icon_ad");
    auto& gems = NewButton(row, "GemsUpgradeButton", {0.0f, 0.0f}, {380.0f, 150.0f}, "button_gems");
    Picture(gems.gameObject(), "GemIcon", {-60.0f, 0.0f}, {80.0f, 80.0f}, "icon_gem");
    view.gemsLabel = Label(gems.gameObject(), "GemsLabel", {40.0f, 0.0f}, {140.0f, 100.0f}, 48);
    view.upgradeButton = watch;
    view.gemsUpgradeButton = gems;
    // The group refers to the same two buttons as the view, but by their rects. Whoever replaces a
    // button has to update both.
    auto& group = row.AddComponent<Kestrix::Util::Ads::RewardedButtonGroup>();
    group.type = UI::RewardedButtonType::UpgradeGift;
    group.VideoButton = Engine::UI::RectTransform::Of(watch.gameObject());
    group.GemButton = Engine::UI::RectTransform::Of(gems.gameObject());
}
} // namespace

// "Old": the animal and the advert notice, without a preview of the upgrade; OK once at the cap.
// "New": the found animal beside the arrow and the animal it would become. "New2": as "New",
// with the close button the only way out and no separate cap panel.
Views::SurpriseBoxView& BuildSurpriseBoxView(Engine::GameObject& cameraCanvas, SurpriseBoxLayout layout)
{
    // Each layout gets its own object name, so the variants can be told apart by name under the
    // same canvas.
    const char* name = layout == SurpriseBoxLayout::Old   ? "pnlSurpriseBox"
                       : layout == SurpriseBoxLayout::New ? "pnlSurpriseBoxNew"
                                                          : "pnlSurpriseBoxNew2";
    Engine::GameObject& panel = NewPanel(cameraCanvas, name);
    AddImage(panel, "", Shade); // the board takes no presses while the dialog shows
    auto& view = panel.AddComponent<Views::SurpriseBoxView>();
    Engine::GameObject& frame = NewRect(panel, "Frame", {0.0f, 0.0f}, {900.0f, 1100.0f}).gameObject();
    AddImage(frame, "dialogue_frame");
    Label(frame, "Title", {0.0f, 450.0f}, {800.0f, 110.0f}, 60, "FREE_GIFT");

    auto& effect = frame.CreateChild("Particles").AddComponent<Engine::ParticleSystem>();
    view.particles = effect;
    view.animalNameLabel = Label(frame, "AnimalName", {0.0f, 340.0f}, {800.0f, 90.0f}, 52);
    view.animalLevelText = Label(frame, "AnimalLevel", {0.0f, 270.0f}, {600.0f, 60.0f}, 36);
    view.bestBasketsNotice =
        Label(frame, "BestBasketsNotice", {0.0f, -130.0f}, {800.0f, 70.0f}, 34, "SETTINGS_BEST_BASKETS")
            .gameObject();

    // Without a preview the animal stands centred at 320 across. With one it shrinks to 280 and
    // moves left: it spans -370 to -90, the arrow -60 to 60 and the upgrade group 80 to 380, all
    // inside the frame's half width of 450.
    if (layout == SurpriseBoxLayout::Old)
    {
        view.animalImage = Picture(frame, "AnimalImage", {0.0f, 60.0f}, {320.0f, 320.0f}, "");
    }
    else
    {
        view.animalImage = Picture(frame, "AnimalImage", {-230.0f, 60.0f}, {280.0f, 280.0f}, "");
        Engine::GameObject& upgrade =
            NewRect(frame, "UpgradeGroup", {230.0f, 60.0f}, {300.0f, 300.0f}).gameObject();
        AddImage(upgrade, "upgrade_glow").SetRaycastTarget(false);
        // The arrow hangs from the frame, not from the upgrade group, so hiding the group alone
        // leaves the arrow standing. The view has a field of its own for it.
        view.upgradeArrow =
            Picture(frame, "UpgradeArrow", {0.0f, 60.0f}, {120.0f, 120.0f}, "icon_arrow_right");
        view.upgradeAnimal = Picture(upgrade, "UpgradeAnimal", {0.0f, 0.0f}, {280.0f, 280.0f}, "");
        view.UpgradeGroup.emplace_back(upgrade);
    }
    view.watchAdNotice = Label(frame, "WatchAdNotice", {0.0f, -210.0f}, {800.0f, 90.0f}, 38);
    UpgradeButtons(frame, view, -350.0f);

    // OK takes the middle of the upgrade buttons' row at -350, and the stars take the advert
    // notice's exact rect at -210. Each pair would overlap if shown together, which is why OK and
    // the stars start inactive.
    if (layout != SurpriseBoxLayout::New2)
    {
        view.okButton =
            NewButton(frame, "OkButton", {0.0f, -350.0f}, {380.0f, 150.0f}, "button_green", "COLLECT");
        Engine::GameObject& maxLevel =
            NewRect(frame, "MaxLevelGroup", {0.0f, -210.0f}, {800.0f, 90.0f}).gameObject();
        // Stars 90 wide at steps of 110 leave gaps of 20 and span -155 to 155.
        for (float x : {-110.0f, 0.0f, 110.0f})
            Picture(maxLevel, "Star", {x, 0.0f}, {90.0f, 90.0f}, "icon_star");
        view.MaxLevelGroup.emplace_back(maxLevel);
        view.okButton->gameObject().SetActive(false);
        maxLevel.SetActive(false);
    }
    view.closeButton = NewButton(frame, "CloseButton", {400.0f, 500.0f}, {110.0f, 110.0f}, "button_close");
    // Only the root is switched off here; OK and the stars keep their own inactive state when the
    // panel is activated later.
    panel.SetActive(false);
    return view;
}

} // namespace Zoravel::Scenes
