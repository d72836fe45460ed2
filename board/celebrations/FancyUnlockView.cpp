/*
 * Builds the full-screen celebration overlay in code and takes it from the pool to the screen and
 * back. A spawned view is moved under the camera canvas and waits inactive; SetupUnlock then
 * selects a celebration by the name of its type, which is also the key to its timeline. When the
 * view is shown it fades in and the end of the fade starts the timeline, except for shares, which
 * start directly. From there the controller on the timeline's object handles taps, and Despawn
 * cancels pending animations and gives the view back to its pool.
 */
#include "board/celebrations/FancyUnlockView.h"

#include "board/celebrations/AnimalUnlockAnimController.h"
#include "board/celebrations/BiomeUnlockAnimController.h"
#include "board/celebrations/DefaultFancyAnimController.h"
#include "board/celebrations/LevelUpAnimController.h"
#include "board/celebrations/ShareAnimController.h"
#include "core/data/worlds/WorldSet.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/util/lifecycle/AnimationManager.h"
#include "core/views/IconSprite.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/PlayableDirector.h"
#include "platform/render/TimelineAsset.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>

namespace Zoravel::Game
{

namespace
{

// Timeline lengths of the template: each runs on past its controller's last jump and close time.
constexpr float CritterSeconds = 3.5f;
constexpr float LevelUpSeconds = 4.5f;
// Also the moment of self-closing: with AutoDismiss set, the reward controller closes once the
// time reaches this length.
constexpr float BuyItemSeconds = 2.0f;
constexpr float BiomeUnlockSeconds = 2.0f;
constexpr float ShareSeconds = 0.5f;

// Anchors at opposite corners with no size difference make the child fill its parent at any screen
// size.
Engine::UI::RectTransform& Stretched(Engine::GameObject& parent, std::string name)
{
    auto& rect = Engine::UI::RectTransform::Create(parent, std::move(name));
    rect.SetAnchors(Engine::Vector2::zero(), Engine::Vector2::one());
    rect.SetSizeDelta(Engine::Vector2::zero());
    return rect;
}

// A child of fixed size; the anchors stay as Create leaves them, and position is the offset from
// them.
Engine::UI::RectTransform& Placed(Engine::GameObject& parent, std::string name, Engine::Vector2 position,
                                  Engine::Vector2 size)
{
    auto& rect = Engine::UI::RectTransform::Create(parent, std::move(name));
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

Engine::UI::Text& Label(Engine::GameObject& parent, std::string name, Engine::Vector2 position, int fontSize)
{
    auto& text = Placed(parent, std::move(name), position, {900.0f, 120.0f}).gameObject().AddComponent<Engine::UI::Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    return text;
}

// Gives each timeline an object of its own. Its controller must be added to that same object,
// because StartTimeline looks for it there with GetComponent.
Engine::PlayableDirector& Timeline(Engine::GameObject& root, const char* name, float seconds)
{
    Engine::GameObject& object = Stretched(root, name).gameObject();
    auto& director = object.AddComponent<Engine::PlayableDirector>();
    auto asset = std::make_shared<Engine::TimelineAsset>();
    asset->name = name;
    asset->duration = seconds;
    director.SetPlayableAsset(std::move(asset));
    // The timeline objects are active children of the overlay, so playing on awake would start
    // them together, before the fade and before one has been chosen.
    director.SetPlayOnAwake(false);
    // Holding keeps the time at the end. The controllers compare time with their limits, so a
    // timeline that fell back to 0 would make a late tap count as an early one.
    director.SetExtrapolationMode(Engine::PlayableDirector::WrapMode::Hold);
    return director;
}

} // namespace

// The base spawn supplies the view; the pool pointer and the flag then tell Despawn where to
// return it and that it is out.
FancyUnlockView& FancyUnlockView::Pool::Spawn()
{
    FancyUnlockView& view = Di::Pool<FancyUnlockView>::Spawn();
    view.pool_ = this;
    view.spawned_ = true;
    view.PlaceUnderCameraCanvas();
    return view;
}

// Children are created from back to front, since later siblings draw over earlier ones:
// background, timelines, title and description, close button. Moving a block changes what covers
// what.
void FancyUnlockView::BuildTemplate(Engine::GameObject& root)
{
    Engine::UI::RectTransform& frame = Engine::UI::RectTransform::Of(root);
    frame.SetAnchors(Engine::Vector2::zero(), Engine::Vector2::one());
    frame.SetSizeDelta(Engine::Vector2::zero());
    auto& view = root.AddComponent<FancyUnlockView>();
    // The fade-in works on this group; a view without one starts its timeline with no fade.
    view.rootCanvasGroup = root.AddComponent<Engine::UI::CanvasGroup>();
    auto& background = Stretched(root, "Background").gameObject().AddComponent<Engine::UI::Image>();
    // As a raycast target, the full-screen background takes touches that hit no other control.
    background.SetRaycastTarget(true);
    view.imgBackground = background;

    view.critterTimeline = Timeline(root, "Critter", CritterSeconds);
    view.levelUpWithUnlockTimeline = Timeline(root, "LevelUpWithUnlock", LevelUpSeconds);
    view.levelUpNoUnlockTimeline = Timeline(root, "LevelUpNoUnlock", LevelUpSeconds);
    view.buyItemTimeline = Timeline(root, "BuyItem", BuyItemSeconds);
    view.biomeUnlockTimeline = Timeline(root, "BiomeUnlock", BiomeUnlockSeconds);
    view.shareTimeline = Timeline(root, "Share", ShareSeconds);

    auto& unlock = view.critterTimeline->gameObject().AddComponent<AnimalUnlockAnimController>();
    auto& bundle = Placed(view.critterTimeline->gameObject(), "Bundle", {0.0f, 0.0f}, {300.0f, 300.0f})
                       .gameObject()
                       .AddComponent<Engine::UI::Image>();
    // Needs a sprite from the start: the controller replaces the art for the current world only if
    // the image already has one.
    bundle.SetSprite(Kestrix::Views::IconSprite("NewCritterBundle"));
    bundle.SetPreserveAspect(true);
    unlock.bundleImage = bundle;

    // The two level-up kinds have separate timeline objects, so each gets its own controller,
    // labels and gem panel.
    for (Engine::PlayableDirector* director : {view.levelUpWithUnlockTimeline.Get(), view.levelUpNoUnlockTimeline.Get()})
    {
        Engine::GameObject& object = director->gameObject();
        auto& levelUp = object.AddComponent<LevelUpAnimController>();
        levelUp.prevLevelText = Label(object, "PrevLevel", {-200.0f, 300.0f}, 96);
        levelUp.newLevelText = Label(object, "NewLevel", {200.0f, 300.0f}, 120);
        Engine::GameObject& gems = Placed(object, "GemPanel", {0.0f, -420.0f}, {400.0f, 140.0f}).gameObject();
        gems.AddComponent<Engine::UI::Image>().SetSprite(Kestrix::Views::IconSprite("Gem"));
        levelUp.gemPanel = gems;
        // A child of the gem panel, so it disappears with the panel when no gems are awarded.
        levelUp.gemText = Label(gems, "GemAmount", {60.0f, 0.0f}, 64);
    }

    // This controller serves bought items and claimed achievements, as both names lead to the same
    // timeline.
    auto& reward = view.buyItemTimeline->gameObject().AddComponent<DefaultFancyAnimController>();
    Engine::GameObject& dismiss =
        Placed(view.buyItemTimeline->gameObject(), "Dismiss", {0.0f, -760.0f}, {360.0f, 120.0f}).gameObject();
    dismiss.AddComponent<Engine::UI::Image>().SetSprite(Kestrix::Views::IconSprite("CloseButton"));
    auto& dismissButton = dismiss.AddComponent<Engine::UI::Button>();
    // A reference that can be tested, not a bare pointer, so the listener can check that the view
    // still exists before using it.
    const Engine::Ref<FancyUnlockView> owner(view);
    // The button is part of the overlay and goes with it, so its listener needs no connection kept.
    dismissButton.onClick()
        .Add(
            [owner]
            {
                if (owner && !owner->IsClosing())
                    owner->TapToClose();
            })
        .Release();
    reward.dismissButton = dismiss;

    view.biomeUnlockTimeline->gameObject().AddComponent<BiomeUnlockAnimController>();
    ShareAnimController::BuildParts(view.shareTimeline->gameObject());

    view.txtTitle = Label(root, "Title", {0.0f, 620.0f}, 88);
    Engine::GameObject& panel = Placed(root, "pnlDescription", {0.0f, -300.0f}, {900.0f, 160.0f}).gameObject();
    // Stored on the view and given to the panel from there, so the two start with the same colour.
    view.descBackgroundColor = Engine::Color(0.0f, 0.0f, 0.0f, 0.35f);
    panel.AddComponent<Engine::UI::Image>().SetColor(view.descBackgroundColor);
    view.pnlDescription = panel;
    view.txtDescription = Label(panel, "Description", Engine::Vector2::zero(), 56);
    view.subjectParent = Placed(root, "Subject", {0.0f, 80.0f}, {300.0f, 300.0f}).gameObject();

    // The overlay's own close button, last so it sits above the timelines; the base wires it to
    // the tap-to-close. Scripted runs press it by this name.
    Engine::GameObject& ok = Placed(root, "okButton", {430.0f, 820.0f}, {110.0f, 110.0f}).gameObject();
    ok.AddComponent<Engine::UI::Image>().SetSprite(Kestrix::Views::IconSprite("CloseButton"));
    view.btnClose = ok.AddComponent<Engine::UI::Button>();
}

void FancyUnlockView::Construct(Services services)
{
    // Must come before the move below, which may leave services.fancy empty.
    AbstractFancyUnlockView::Construct(services.fancy);
    services_.emplace(std::move(services));
}

// Links type names to timelines: seven names, six timelines. A type added to the enum needs an
// entry here, or StartTimeline finds no controller for it. Calling this again only rewrites the
// same entries.
void FancyUnlockView::SetDirectors()
{
    directors[std::string(*Engine::EnumName(FancyUnlockType::Critter))] = critterTimeline;
    directors[std::string(*Engine::EnumName(FancyUnlockType::LevelUpWithUnlock))] = levelUpWithUnlockTimeline;
    directors[std::string(*Engine::EnumName(FancyUnlockType::LevelUpNoUnlock))] = levelUpNoUnlockTimeline;
    directors[std::string(*Engine::EnumName(FancyUnlockType::BuyItem))] = buyItemTimeline;
    directors[std::string(*Engine::EnumName(FancyUnlockType::BiomeUnlock))] = biomeUnlockTimeline;
    directors[std::string(*Engine::EnumName(FancyUnlockType::Share))] = shareTimeline;
    directors[std::string(*Engine::EnumName(FancyUnlockType::ClaimAchievement))] = buyItemTimeline;
}

// The typed overloads turn the enum into its registered name and pass on to the overloads that
// take a string. The name is dereferenced unchecked, so the type must be one listed in KX_ENUM.
Kestrix::Views::PlayableDirectorController* FancyUnlockView::SetupUnlock(FancyUnlockType type, const std::string& title,
                                                                         const std::string& description,
                                                                         Engine::SpritePtr sprite, Engine::Color bgColor,
                                                                         Parameters parameters)
{
    return SetupUnlock(std::string(*Engine::EnumName(type)), title, description, std::move(sprite), bgColor,
                       std::move(parameters));
}

Kestrix::Views::PlayableDirectorController* FancyUnlockView::SetupUnlock(FancyUnlockType type, const std::string& title,
                                                                         const std::string& description,
                                                                         Engine::GameObject& subject,
                                                                         Engine::Color bgColor, Parameters parameters)
{
    return SetupUnlock(std::string(*Engine::EnumName(type)), title, description, subject, bgColor,
                       std::move(parameters));
}

Kestrix::Views::PlayableDirectorController* FancyUnlockView::SetupUnlock(FancyUnlockType type, const std::string& title,
                                                                         const std::string& description,
                                                                         Engine::Color bgColor, Parameters parameters)
{
    return SetupUnlock(std::string(*Engine::EnumName(type)), title, description, bgColor, std::move(parameters));
}

// A world without a colour in the set gives white, so callers need no check of their own.
Engine::Color FancyUnlockView::ColorForWorld(const Data::WorldSet& worlds, WorldId world)
{
    return worlds.GetUnlockBackgroundColor(world).value_or(Engine::Color::white());
}

Engine::Color FancyUnlockView::ActiveWorldColor() const
{
    // Before injection there is no save to ask for the current world, so white is used here too.
    if (!services_)
        return Engine::Color::white();
    return ColorForWorld(services_->worlds, services_->saveManager.Settings().CurrentWorld());
}

void FancyUnlockView::PlaceUnderCameraCanvas()
{
    Engine::Scene* scene = &gameObject().scene();
    Engine::GameObject* canvas = scene != nullptr ? scene->Find("CameraCanvas") : nullptr;
    // Skipped when the view is already there or the scene has no such canvas; in the second case
    // it stays under its present parent. Passing false keeps the local layout values, so the
    // stretched frame fits the canvas instead of holding its old world position.
    if (canvas != nullptr && transform().parent() != &canvas->transform())
        transform().SetParent(&canvas->transform(), false);
}

void FancyUnlockView::OnSpawned()
{
    Reinitialize();
    // A pooled view is used again, so closing must not destroy its object.
    SetDestroyOnClose(false);
    // Waits hidden in the display queue until its turn.
    gameObject().SetActive(false);
}

// Three cases: a view that is out goes back to its pool, one already returned is left alone, and
// one that came from no pool is destroyed.
void FancyUnlockView::Despawn()
{
    // Cancelled first, because the fade's completion captures this and would otherwise start a
    // timeline on a view that has been put away.
    if (services_)
        services_->fancy.animationManager.Cancel(this);
    if (pool_ != nullptr && spawned_)
    {
        // Cleared before the pool is called, so a second call, even one made during the return,
        // does not hand the same view back twice.
        spawned_ = false;
        pool_->Despawn(*this);
        return;
    }
    if (pool_ == nullptr)
        runtime().Destroy(gameObject());
}

// Sends a request to destroy through Despawn, so a pooled view is returned and not lost to the
// pool.
void FancyUnlockView::Destroy()
{
    Despawn();
}

bool FancyUnlockView::IsShare() const
{
    return unlockType == *Engine::EnumName(FancyUnlockType::Share);
}

// Handles the faded start, while PostShow tests the same condition and handles the direct one. The
// two conditions must stay alike, or the timeline would start twice or not at all.
void FancyUnlockView::PreShow()
{
    if (IsShare() || !rootCanvasGroup || !services_)
        return;
    // Set before the tween is made, so the overlay is not seen at full strength ahead of the fade.
    rootCanvasGroup->SetAlpha(0.0f);
    Tweens::Tween fade = services_->fancy.tweens.Fade(*rootCanvasGroup, 1.0f, fadeTime);
    fade.OnComplete([this] { StartTimeline(); });
    // Registered under this, the same key Despawn cancels by.
    services_->fancy.animationManager.AddAnimation(this, fade);
}

void FancyUnlockView::PostShow()
{
    if (IsShare() || !rootCanvasGroup || !services_)
        StartTimeline();
}

// Plays the chosen timeline first and then shows its controller. A type with no entry, an empty
// entry or an object without a controller ends here quietly, with no controller shown.
void FancyUnlockView::StartTimeline()
{
    PlayActiveDirector();
    const auto found = directors.find(unlockType);
    if (found == directors.end() || !found->second)
        return;
    if (auto* controller = found->second->GetComponent<Kestrix::Views::PlayableDirectorController>())
        controller->Show();
}

} // namespace Zoravel::Game
