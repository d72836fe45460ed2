/*
 * Fills the share card for one animal and runs a single capture of it. PrepareToPlay clears the
 * previous use, dresses a pooled figure and subscribes to the view's show and hide. Showing
 * triggers Capture, which takes the picture, hides the view and passes the file path to
 * onCaptured; hiding returns the figure to its pool. Construct has to run first: without services
 * only the background is coloured and no capture is hooked up.
 */
#include "board/celebrations/ShareAnimController.h"

#include "board/celebrations/FancyUnlockView.h"
#include "core/data/AccessoryData.h"
#include "core/data/AccessoryLookup.h"
#include "core/data/worlds/AnimalData.h"
#include "core/save/IPlayerSettings.h"
#include "core/views/IconSprite.h"
#include "core/views/celebration/IFancyUnlockView.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <any>
#include <exception>
#include <utility>

namespace Zoravel::Game
{

void ShareAnimController::BuildParts(Engine::GameObject& timeline)
{
    auto& share = timeline.AddComponent<ShareAnimController>();
    auto& back = Engine::UI::RectTransform::Create(timeline, "ShareBackground");
    // Anchors from zero to one with no size delta stretch the background over the whole timeline
    // rect.
    back.SetAnchors(Engine::Vector2::zero(), Engine::Vector2::one());
    back.SetSizeDelta(Engine::Vector2::zero());
    share.background = back.gameObject().AddComponent<Engine::UI::Image>();
    auto& logo = Engine::UI::RectTransform::Create(timeline, "ShareLogo");
    logo.SetAnchoredPosition({0.0f, 380.0f});
    logo.SetSizeDelta({600.0f, 200.0f});
    share.titleImage = logo.gameObject().AddComponent<Engine::UI::Image>();
    auto& title = Engine::UI::RectTransform::Create(timeline, "ShareTitle");
    title.SetAnchoredPosition({0.0f, -380.0f});
    title.SetSizeDelta({900.0f, 140.0f});
    share.titleText = title.gameObject().AddComponent<Engine::UI::Text>();
    share.titleText->SetFontSize(80);
    share.titleText->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    auto& holderParent = Engine::UI::RectTransform::Create(timeline, "AnimalFrame");
    holderParent.SetSizeDelta({400.0f, 400.0f});
    share.animalHolder = Engine::UI::RectTransform::Create(holderParent.gameObject(), "Animal").gameObject();
}

void ShareAnimController::Construct(Services services)
{
    services_.emplace(services);
}

void ShareAnimController::PrepareToPlay(Engine::PlayableDirector&, Kestrix::Views::IFancyUnlockView& view)
{
    // Clears first, so a figure from an earlier use goes back to its pool and old subscriptions
    // cannot fire again.
    CleanUp();
    ScreenShotFile.clear();
    if (background)
        background->SetColor(view.ActiveWorldColor());
    if (!services_)
        return;
    const Services& s = *services_;
    const Kestrix::SaveData::IPlayerSettings& settings = s.saveManager.Settings();
    if (titleImage)
        titleImage->SetSprite(Kestrix::Views::IconSprite(s.worlds.GetShareLogo(settings.CurrentWorld())));

    // A square as wide as the card's parent, at the parent's origin.
    auto& rect = Engine::UI::RectTransform::Of(gameObject());
    if (Engine::Transform* parent = transform().parent())
    {
        const float side = Engine::UI::RectTransform::Of(parent->gameObject()).rect().width;
        // Both anchors meet at the centre, so the size delta is the real size: a parent 1080 wide
        // gives a 1080 by 1080 card.
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta({side, side});
        rect.SetAnchoredPosition(Engine::Vector2::zero());
    }

    const std::any* value = GetParam(Parameters::AnimalNum);
    // The pointer form of any_cast gives null on a wrong type instead of throwing, so a missing
    // and a mistyped parameter both reach the error branch.
    const auto* animal = value != nullptr ? std::any_cast<Data::AnimalData>(value) : nullptr;
    if (animal == nullptr)
    {
        Engine::Debug::LogError("Share card without an animal");
    }
    else
    {
        Views::AnimalBrowserItemView& figure = s.figures.Spawn(*animal);
        figure_ = figure;
        figure.SetDimmer(false);
        const auto& worn = settings.AccessoriesActive;
        // Worn accessories are keyed by world and 0-based animal index, so an animal of level 1 is
        // looked up as 0.
        const auto found = worn.find(AccessoryLookup{settings.CurrentWorld(), animal->Level - 1});
        const Data::AccessoryData* accessory =
            found != worn.end() ? s.gameData.GetAccessoryData(found->second) : nullptr;
        float alpha = 1.0f;
        if (accessory != nullptr)
        {
            // The animal is held as const, so the accessory's transform is fetched from a local
            // copy.
            Data::AnimalData placement = *animal;
            figure.SetAccessory(placement.AccessoryData.GetTransform(*accessory), *accessory);
            if (accessory->IsSkin())
                alpha = 0.0f;
        }
        else
        {
            figure.ClearAccessory();
        }
        // A skin hides the animal's own picture with alpha 0. Otherwise alpha 1 is written back,
        // which matters for a pooled figure that last wore a skin.
        if (figure.AnimalImage)
            figure.AnimalImage->SetColor(figure.AnimalImage->color().WithAlpha(alpha));
        if (animalHolder)
        {
            figure.transform().SetParent(&animalHolder->transform(), false);
            figure.transform().SetLocalPosition(Engine::Vector3::zero());
            figure.transform().SetLocalScale(Engine::Vector3::one());
            if (Engine::Transform* holderParent = animalHolder->transform().parent())
                holderParent->SetLocalScale(Engine::Vector3::one());
        }
        if (titleText)
            titleText->SetText(animal->AnimalName + "!");
    }
    // Hooked up even when the animal is missing, so the view still closes and onCaptured still
    // runs.
    show_ = view.ShowAction().Add([this] { Capture(); });
    hide_ = view.HideAction().Add([this] { CleanUp(); });
}

void ShareAnimController::Capture()
{
    // Disconnected first, so one preparation leads to one capture.
    show_.Disconnect();
    try
    {
        ScreenShotFile = services_ ? services_->screenShot.TakeScreenshot() : std::string();
    }
    catch (const std::exception& error)
    {
        // A failure is logged and leaves an empty path, and the code carries on to hide the view
        // and tell the waiting caller.
        Engine::Debug::LogError(std::string("The share picture could not be taken: ") + error.what());
        ScreenShotFile.clear();
    }
    if (auto* view = GetComponentInParent<FancyUnlockView>())
        view->Hide();
    // The member is emptied before the call, so the callback runs once and may set a new one
    // without losing it.
    if (auto callback = std::exchange(onCaptured, nullptr))
        callback(ScreenShotFile);
}

// Runs both before a new preparation and on hide. The cleared reference keeps a figure from being
// returned twice.
void ShareAnimController::CleanUp()
{
    show_.Disconnect();
    hide_.Disconnect();
    if (figure_ && services_)
        services_->figures.Despawn(*figure_);
    figure_ = nullptr;
}

// The handlers capture this, so they are dropped before the object goes away.
void ShareAnimController::OnDestroy()
{
    show_.Disconnect();
    hide_.Disconnect();
}

} // namespace Zoravel::Game
