#include "scenes/MainScene.h"

#include "board/celebrations/ShinyButtonSetting.h"
#include "board/economy/DoubleCurrencyButton.h"
#include "board/economy/DoubleCurrencyTopBarButton.h"
#include "board/economy/PowerupIndicator.h"
#include "board/economy/WelcomeBackView.h"
#include "board/hud/TopBarView.h"
#include "board/hud/ViewportAnchor.h"
#include "board/spawning/TileSpawnProgress.h"
#include "board/worlds/WorldSelectorView.h"
#include "board/tutorial/TutorialManager.h"
#include "board/tutorial/TutorialObjects.h"
#include "board/tutorial/boost/BoostTutorialManager.h"
#include "board/store/ShopButton.h"
#include "board/store/StoreView.h"
#include "composition/scene/DataFixInstaller.h"
#include "composition/world/GameInstaller.h"
#include "core/data/worlds/SpriteManager.h"
#include "core/views/AudioClips.h"
#include "core/views/SharedOverlayView.h"
#include "core/views/dialogs/PopupDialogView.h"
#include "platform/di/SceneContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/input/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ShineEffect.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "scenes/SavePicker.h"
#include "scenes/SceneParts.h"
#include "scenes/SettingsScreen.h"
#include "monetisation/ads/DoubleCurrencyView.h"
#include "monetisation/store/SaleGraphic.h"
#include "scenes/prefabs/AdViews.h"
#include "scenes/prefabs/DebugMenu.h"
#include "scenes/prefabs/PackViews.h"
#include "scenes/prefabs/StoreViews.h"
#include "scenes/prefabs/ViewPrefabs.h"
#include "progression/gifts/SurpriseBoxView.h"
#include "progression/journal/TabbedJournalView.h"

namespace Zoravel::Scenes
{

namespace
{

constexpr Engine::Color SpawnerLabel{0.3f, 0.15f, 0.05f};
constexpr Engine::Color BarBackground{1.0f, 0.97f, 0.88f, 0.92f};
constexpr Engine::Color BarRim{0.56f, 0.36f, 0.2f, 1.0f};
constexpr Engine::Color BarLabel{0.208f, 0.118f, 0.09f, 1.0f};
constexpr Engine::Color ProgressTrack{0.56f, 0.36f, 0.2f, 0.35f};
constexpr Engine::Color ProgressFill{1.0f, 0.72f, 0.15f, 1.0f};
constexpr Engine::Color BadgeColor{0.887f, 0.038f, 0.049f, 1.0f};
constexpr float BarHeight = 200.0f;
// The bar's rest position is 25 units above the top edge; its art starts that far down.
constexpr float BarTopMargin = 25.0f;

// A rectangle of the bar, placed from one anchor point of its parent.
Engine::UI::RectTransform& NewRectAt(Engine::GameObject& parent, std::string name, Engine::Vector2 anchor,
                                     Engine::Vector2 position, Engine::Vector2 size)
{
    Engine::UI::RectTransform& rect = NewRect(parent, std::move(name), position, size);
    rect.SetAnchors(anchor, anchor);
    return rect;
}

Engine::UI::Text& AddBarText(Engine::GameObject& object, int fontSize, Engine::UI::TextAnchor alignment)
{
    auto& text = AddLabel(object, fontSize);
    text.SetAlignment(alignment);
    text.SetColor(BarLabel);
    text.SetRaycastTarget(false);
    return text;
}

Engine::UI::Image& NewIcon(Engine::GameObject& parent, std::string name, Engine::Vector2 anchor,
                           Engine::Vector2 position, float size, const std::string& spriteId)
{
    auto& image =
        AddImage(NewRectAt(parent, std::move(name), anchor, position, {size, size}).gameObject(), spriteId);
    image.SetRaycastTarget(false);
    return image;
}

struct TopBarParts
{
    Engine::GameObject& bar;
    UI::DoubleCurrencyButton& boostButton;
};

// The HUD strip along the top of the screen: gems (a button to the gem shop) on the left, hearts
// and hearts per second in the middle, the level and its progress on the right; below it the
// multiplier badge and the running boosts' icons on the left and the boost button on the right.
// Everything hangs from the top edge, so wider or taller screens only spread it out.
TopBarParts BuildTopBar(Engine::GameObject& canvas)
{
    Engine::UI::RectTransform& rect = Engine::UI::RectTransform::Create(canvas, "TopBarView");
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, BarHeight});
    Engine::GameObject& bar = rect.gameObject();
    auto& view = bar.AddComponent<Views::TopBarView>();

    Engine::GameObject& strip = NewPanel(bar, "Strip");
    Engine::UI::RectTransform::Of(strip).SetOffsetMax({0.0f, -BarTopMargin});
    Engine::UI::RectTransform::Of(strip).SetOffsetMin({0.0f, 25.0f});
    AddImage(strip, "", BarBackground).SetRaycastTarget(false);
    Engine::GameObject& rim = NewPanel(strip, "Rim");
    Engine::UI::RectTransform::Of(rim).SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    Engine::UI::RectTransform::Of(rim).SetSizeDelta({0.0f, 6.0f});
    AddImage(rim, "", BarRim).SetRaycastTarget(false);

    const Engine::Vector2 left{0.0f, 0.5f};
    const Engine::Vector2 middle{0.5f, 0.5f};
    const Engine::Vector2 right{1.0f, 0.5f};

    // Gems: the whole group is the button to the gem shop, with a plus on its end.
    Engine::GameObject& gems =
        NewRectAt(strip, "GemsButton", left, {190.0f, 0.0f}, {330.0f, 110.0f}).gameObject();
    auto& gemsBackground = AddImage(gems, "", {0.56f, 0.36f, 0.2f, 0.18f});
    auto& gemsButton = gems.AddComponent<Engine::UI::Button>();
    gemsButton.SetTargetGraphic(&gemsBackground);
    NewIcon(gems, "GemIcon", left, {55.0f, 0.0f}, 90.0f, "icon_gem");
    auto& gemLabel =
        AddBarText(NewRectAt(gems, "GemBalanceLabel", left, {175.0f, 0.0f}, {150.0f, 80.0f}).gameObject(), 48,
                   Engine::UI::TextAnchor::MiddleLeft);
    auto& plus = AddImage(NewRectAt(gems, "Plus", right, {-35.0f, 0.0f}, {56.0f, 56.0f}).gameObject(), "",
                          {0.35f, 0.75f, 0.4f, 1.0f});
    plus.SetRaycastTarget(false);
    auto& plusText =
        AddBarText(NewRectAt(plus.gameObject(), "Text", middle, {0.0f, 2.0f}, {56.0f, 56.0f}).gameObject(),
                   44, Engine::UI::TextAnchor::MiddleCenter);
    plusText.SetText("+");
    plusText.SetColor(Engine::Color::white());
    // The sale badge over the gem button shows while the remote sale switch is on.
    Engine::GameObject& sale =
        NewRectAt(gems, "SaleBadge", {1.0f, 1.0f}, {-20.0f, -5.0f}, {120.0f, 50.0f}).gameObject();
    AddImage(sale, "", {0.86f, 0.18f, 0.2f, 1.0f}).SetRaycastTarget(false);
    AddLabel(NewRectAt(sale, "Text", middle, {0.0f, 0.0f}, {120.0f, 50.0f}).gameObject(), 30, "SALE")
        .SetColor(Engine::Color::white());
    sale.AddComponent<Views::SaleGraphic>();

    // Hearts and hearts per second.
    NewIcon(strip, "HeartIcon", middle, {-170.0f, 0.0f}, 100.0f, "icon_heart");
    auto& heartLabel =
        AddBarText(NewRectAt(strip, "CoinBalanceLabel", middle, {30.0f, 22.0f}, {280.0f, 70.0f}).gameObject(),
                   56, Engine::UI::TextAnchor::MiddleLeft);
    auto& rateLabel =
        AddBarText(NewRectAt(strip, "CoinRateLabel", middle, {30.0f, -38.0f}, {280.0f, 46.0f}).gameObject(),
                   34, Engine::UI::TextAnchor::MiddleLeft);

    // The level in a star, its progress in a bar beside it.
    Engine::GameObject& track =
        NewRectAt(strip, "ExperienceTrack", right, {-270.0f, 0.0f}, {200.0f, 34.0f}).gameObject();
    AddImage(track, "", ProgressTrack).SetRaycastTarget(false);
    Engine::GameObject& fill = NewPanel(track, "ExperiencePointsProgress");
    Engine::UI::RectTransform::Of(fill).SetSizeDelta(Engine::Vector2::zero());
    auto& progress = AddImage(fill, "", ProgressFill);
    progress.SetType(Engine::UI::Image::Type::Filled);
    progress.SetFillMethod(Engine::UI::Image::FillMethod::Horizontal);
    progress.SetRaycastTarget(false);
    progress.SetFillAmount(0.0f);
    NewIcon(strip, "LevelStar", right, {-95.0f, 0.0f}, 130.0f, "icon_star");
    auto& level =
        AddBarText(NewRectAt(strip, "ExperienceLevel", right, {-95.0f, -4.0f}, {120.0f, 70.0f}).gameObject(),
                   44, Engine::UI::TextAnchor::MiddleCenter);

    // Below the strip: the multiplier badge, the running boosts and the boost button.
    const Engine::Vector2 below{0.0f, 0.0f};
    Engine::GameObject& badge =
        NewRectAt(bar, "DoubleImage", below, {100.0f, -60.0f}, {160.0f, 100.0f}).gameObject();
    auto& badgeImage = AddImage(badge, "", BadgeColor);
    badgeImage.SetRaycastTarget(false);
    auto& multiplier =
        AddBarText(NewRectAt(badge, "MultiplierText", middle, {0.0f, 18.0f}, {150.0f, 56.0f}).gameObject(),
                   44, Engine::UI::TextAnchor::MiddleCenter);
    multiplier.SetColor(Engine::Color::white());
    auto& time = AddBarText(
        NewRectAt(badge, "MultiplierTimeText", middle, {0.0f, -28.0f}, {150.0f, 40.0f}).gameObject(), 16,
        Engine::UI::TextAnchor::MiddleCenter);
    time.SetColor(Engine::Color::white());
    badge.SetActive(false);

    auto boostIcon = [&bar](const char* name, int slot, const std::string& sprite)
    {
        auto& icon = NewIcon(bar, name, {0.0f, 0.0f}, {230.0f + 90.0f * static_cast<float>(slot), -60.0f},
                             80.0f, sprite);
        icon.gameObject().SetActive(false);
        return Engine::Ref<Engine::UI::Image>(icon);
    };
    view.ActiveBoostAd2x = boostIcon("ActiveBoostAd2x", 0, "boost_ad_2x");
    view.ActiveBoost2x = boostIcon("ActiveBoost2x", 1, "boost_2x");
    view.ActiveBoost4x = boostIcon("ActiveBoost4x", 2, "boost_4x");
    view.ActiveBoost10x = boostIcon("ActiveBoost10x", 3, "boost_10x");
    view.ActiveBoost50x = boostIcon("ActiveBoost50x", 4, "boost_50x");
    view.ActiveBoost100x = boostIcon("ActiveBoost100x", 5, "boost_100x");

    Engine::GameObject& boost =
        NewRectAt(bar, "BoostButton", {1.0f, 0.0f}, {-95.0f, -65.0f}, {110.0f, 110.0f}).gameObject();
    boost.SetTag(Tutorial::TutorialObjects::Tag);
    auto& boostButton = boost.AddComponent<Engine::UI::Button>();
    boostButton.SetTargetGraphic(&AddImage(boost, "", Engine::Color(1.0f, 1.0f, 1.0f, 0.0f)));
    // Locked until a world reaches the doubler's level.
    auto& doubleCurrency = boost.AddComponent<UI::DoubleCurrencyButton>();
    Engine::GameObject& enabled = NewPanel(boost, "EnabledIcon");
    AddImage(enabled, "speed_boost").SetRaycastTarget(false);
    Engine::GameObject& disabled = NewPanel(boost, "DisabledIcon");
    AddImage(disabled, "speed_boost", {0.5f, 0.5f, 0.5f, 1.0f}).SetRaycastTarget(false);
    enabled.SetActive(false);
    doubleCurrency.enabledIcon = enabled;
    doubleCurrency.disabledIcon = disabled;

    // A power-up's time left under the boost button; nothing sets one yet.
    Engine::GameObject& indicator =
        NewRectAt(bar, "PowerupIndicator", {1.0f, 0.0f}, {-95.0f, -150.0f}, {160.0f, 60.0f}).gameObject();
    auto& powerup = indicator.AddComponent<UI::PowerupIndicator>();
    powerup.Sprite = AddImage(indicator, "speed_boost");
    powerup.Sprite->SetRaycastTarget(false);
    powerup.TimeRemaining = AddBarText(
        NewRectAt(indicator, "TimeRemaining", middle, {0.0f, 0.0f}, {160.0f, 60.0f}).gameObject(), 24,
        Engine::UI::TextAnchor::MiddleCenter);
    indicator.SetActive(false);

    view.GemBalanceLabel = gemLabel;
    view.CoinBalanceLabel = heartLabel;
    view.CoinRateLabel = rateLabel;
    view.ExperienceLevel = level;
    view.ExperiencePointsProgress = progress;
    view.DoubleImage = badgeImage;
    view.MultiplierText = multiplier;
    view.MultiplierTimeText = time;
    view.GemsButton = gemsButton;
    view.BoostButton = boostButton;
    return {bar, doubleCurrency};
}

// The top bar's doubler button beside the boost button, with its shine: it opens the doubler
// offer, and shows only while the remote switch allows it and another purchase fits.
void BuildTopBarDoublerButton(Engine::GameObject& bar, Views::IDoubleCurrencyView& offer)
{
    Engine::GameObject& object =
        NewRectAt(bar, "DoubleCurrencyTopBarButton", {1.0f, 0.0f}, {-225.0f, -65.0f}, {110.0f, 110.0f})
            .gameObject();
    auto& button = object.AddComponent<Engine::UI::Button>();
    button.SetTargetGraphic(&AddImage(object, "double_hearts"));
    object.CreateChild("Shine").AddComponent<Engine::ShineEffect>();
    object.AddComponent<Views::ShinyButtonSetting>();
    object.AddComponent<UI::DoubleCurrencyTopBarButton>();
    Views::IDoubleCurrencyView* target = &offer;
    const Engine::Ref<Engine::GameObject> owner(object);
    button.onClick()
        .Add(
            [target, owner]
            {
                // The offer lives in the same scene as the button.
                if (owner)
                    target->QueueForDisplay();
            })
        .Release(); // wiring of the scene: it lives as long as the button
}

// The spawner below the board: a round button that counts down to the next bundle, held near the
// bottom of the camera's view (in the margin the camera fit leaves below the slots). Its art is
// at one pixel per world unit, the scale of the board.
void BuildSpawnerButton(Engine::Scene& scene)
{
    Engine::GameObject& dock = scene.CreateGameObject("SpawnerDock");
    dock.AddComponent<Game::ViewportAnchor>().ViewportPoint = {0.5f, 0.11f};
    Engine::GameObject& button = dock.CreateChild("TileSpawner");
    button.SetTag(Tutorial::TutorialObjects::Tag);
    button.AddComponent<Engine::SpriteRenderer>().SetSprite(
        std::make_shared<const Engine::Sprite>("spawner_button", Engine::Vector2{260, 260}, 1.0f));
    button.AddComponent<Engine::BoxCollider2D>().SetSize({260.0f, 260.0f});

    // Its face: a pie that fills as the countdown runs, the seconds left, or "FULL".
    Engine::GameObject& canvasObject = button.CreateChild("Canvas");
    Engine::UI::RectTransform::Of(canvasObject).SetSizeDelta({260.0f, 260.0f});
    auto& canvas = canvasObject.AddComponent<Engine::UI::Canvas>();
    canvas.SetRenderMode(Engine::UI::RenderMode::WorldSpace);
    canvas.SetSortingOrder(1);
    Engine::GameObject& progress = NewPanel(canvasObject, "Progress");
    auto& bar =
        AddImage(NewRect(progress, "ProgressBar", Engine::Vector2::zero(), {216.0f, 216.0f}).gameObject(),
                 "spawner_progress");
    bar.SetType(Engine::UI::Image::Type::Filled);
    bar.SetRaycastTarget(false);
    auto& label = AddLabel(
        NewRect(progress, "ProgressText", Engine::Vector2::zero(), {220.0f, 160.0f}).gameObject(), 110);
    label.SetColor(SpawnerLabel);
    label.SetRaycastTarget(false);
    Engine::GameObject& full = NewPanel(canvasObject, "Full");
    auto& fullText =
        AddLabel(NewRect(full, "Text", Engine::Vector2::zero(), {240.0f, 120.0f}).gameObject(), 64, "FULL");
    fullText.SetColor(SpawnerLabel);
    fullText.SetRaycastTarget(false);
    full.SetActive(false);

    Engine::GameObject& hand = button.CreateChild("TapHand");
    hand.transform().SetLocalPosition({110.0f, -90.0f, 0.0f});
    auto& handArt = hand.AddComponent<Engine::SpriteRenderer>();
    handArt.SetSprite(
        std::make_shared<const Engine::Sprite>("tutorial_hand", Engine::Vector2{128, 128}, 1.0f));
    handArt.SetSortingOrder(2);
    hand.SetActive(false);

    auto& spawner = button.AddComponent<Game::TileSpawnProgress>();
    spawner.ProgressBar = bar;
    spawner.ProgressText = label;
    spawner.Progress = progress;
    spawner.Full = full;
    spawner.TapHand = hand;
}

} // namespace

void BuildMainScene(Engine::Scene& scene)
{
    Engine::GameObject& context = scene.CreateGameObject("SceneContext");
    auto& sceneContext = context.AddComponent<Di::SceneContext>();
    auto& installer = context.AddComponent<Installer::GameInstaller>();
    auto& dataFixes = context.AddComponent<Installer::DataFixInstaller>();
    sceneContext.AddInstaller(installer);
    sceneContext.AddInstaller(dataFixes);

    Engine::GameObject& camera = scene.CreateGameObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({0.0f, 0.0f, -200.0f});
    camera.AddComponent<Engine::Camera>().SetOrthographicSize(960.0f);

    installer.AudioClips = NewAudioClips(scene);
    installer.TutorialManager =
        scene.CreateGameObject("TutorialManager").AddComponent<Tutorial::TutorialManager>();
    auto& boostTutorial =
        scene.CreateGameObject("BoostTutorialManager").AddComponent<Tutorial::Boost::BoostTutorialManager>();
    BuildSpawnerButton(scene);
    BuildButterflySpawner(scene);
    scene.CreateGameObject("SpriteManager").AddComponent<Kestrix::Util::SpriteManager>();

    Engine::GameObject& cameraCanvas = NewCanvas(scene, "CameraCanvas", 0).gameObject();
    // The bar first, so that the overlay and the dialogs draw over it.
    const TopBarParts topBar = BuildTopBar(cameraCanvas);
    installer.DoubleCurrencyButton = topBar.boostButton;
    installer.SharedOverlayView = NewSharedOverlayView(cameraCanvas);
    BuildAdPassBanner(*installer.SharedOverlayView);
    BuildPromoPanel(*installer.SharedOverlayView);
    Engine::GameObject& popup = NewPanel(cameraCanvas, "PopupDialogView");
    BuildPopupDialog(popup);
    installer.PopupDialogView = popup.GetComponent<Kestrix::Views::PopupDialogView>();
    popup.SetActive(false);
    // The opened-gift dialog in its three layouts, hidden until a gift opens.
    installer.SurpriseBoxView = static_cast<Views::ISurpriseBoxView&>(BuildSurpriseBoxView(cameraCanvas, SurpriseBoxLayout::Old));
    installer.SurpriseBoxViewNew = static_cast<Views::ISurpriseBoxView&>(BuildSurpriseBoxView(cameraCanvas, SurpriseBoxLayout::New));
    installer.SurpriseBoxViewNew2 =
        static_cast<Views::ISurpriseBoxView&>(BuildSurpriseBoxView(cameraCanvas, SurpriseBoxLayout::New2));
    installer.WelcomeBackView = BuildWelcomeBackView(cameraCanvas);
    BuildFeedView(cameraCanvas);
    installer.StoreView = BuildStoreView(cameraCanvas);
    installer.ShopButton = BuildShopButton(cameraCanvas, *installer.StoreView);
    BuildSwitchBiomeButton(cameraCanvas);
    BuildSavePicker(cameraCanvas);
    BuildSettingsView(cameraCanvas);
    // The world selector opens from the world switch button; hidden until then.
    NewWorldSelectorView(cameraCanvas).gameObject().SetActive(false);
    BuildTabManager(cameraCanvas);
    BuildReferralCodeView(cameraCanvas);
    BuildSurveyView(cameraCanvas);

    // Over the HUD's buttons.
    BuildButterflyHud(cameraCanvas);
    BuildBoostView(cameraCanvas);
    BuildHoldAdsView(cameraCanvas);
    BuildTopBarDoublerButton(topBar.bar, BuildDoubleCurrencyView(cameraCanvas));
    BuildDoubleButterflyBonusView(cameraCanvas);
    BuildFreeCurrencyView(cameraCanvas);
    BuildDailyDeliveryView(cameraCanvas);
    BuildPurchasesView(cameraCanvas);
    BuildStarterPackView(cameraCanvas);
    BuildMediationDebugView(cameraCanvas);
    BuildMegaBundleView(cameraCanvas);
    BuildDailyBonusView(cameraCanvas);
    BuildCalendarRewardView(cameraCanvas);
    BuildPrizeTrackView(cameraCanvas);
#if KX_DEVELOPER_TOOLS
    BuildDebugMenu(cameraCanvas);
#endif
    BuildAdLoadingView(scene);
    // The journal and the badges over the HUD and its button.
    Views::TabbedJournalView& journal = BuildTabbedJournalView(cameraCanvas);
    BuildJournalButton(cameraCanvas, journal);
    journal.transform().SetAsLastSibling();
    BuildBadgeCollectionView(cameraCanvas);

    // The tutorials' steps over the HUD, with the HUD's parts they hide and hold still.
    Tutorial::TutorialManager& tutorial = *installer.TutorialManager;
    BuildTutorial(scene, tutorial, boostTutorial);
    if (Engine::Transform* journalButton = cameraCanvas.transform().Find("JournalButton"))
        tutorial.JournalButton = journalButton->gameObject();
    tutorial.StoreScrollView = installer.StoreView->GetComponentInChildren<Engine::UI::ScrollRect>(true);

    // The splash of a switch goes over everything.
    NewCanvas(scene, "ScreenCanvas", 100);
}

} // namespace Zoravel::Scenes
