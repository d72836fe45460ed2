/*
 * Turns taps on a celebration into a jump forward or a request to close, by comparing the
 * timeline's current time with limits set per controller. PrepareToPlay stores the director and
 * the view before it connects the tap handler, which uses both pointers without a check. Requests
 * to close go through the view's TapToClose and are skipped once it is closing, so repeated taps
 * ask once. The reward controller also watches the time each frame, since it can close without a
 * tap.
 */
#include "board/celebrations/AnimalUnlockAnimController.h"
#include "board/celebrations/BiomeUnlockAnimController.h"
#include "board/celebrations/DefaultFancyAnimController.h"
#include "board/celebrations/LevelUpAnimController.h"
#include "core/data/worlds/SpriteManager.h"
#include "core/data/worlds/SpriteSet.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/util/ads/IInterstitialController.h"
#include "core/views/IconSprite.h"
#include "core/views/celebration/IFancyUnlockView.h"
#include "platform/engine/GameObject.h"
#include "platform/render/PlayableDirector.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

// The timeline controllers of the celebration overlay. Each subscribes to the overlay's taps when
// its timeline is about to play; a jump sets the time and shows that frame at once.
namespace Zoravel::Game
{

namespace
{

void JumpTo(Engine::PlayableDirector& director, double seconds)
{
    director.SetTime(seconds);
    director.Evaluate();
}

} // namespace

void DefaultFancyAnimController::PrepareToPlay(Engine::PlayableDirector& director,
                                               Kestrix::Views::IFancyUnlockView& view)
{
    director_ = &director;
    view_ = &view;
    // Hidden again at each start, because a pooled overlay may come back with the button still
    // showing from its last use.
    if (dismissButton)
        dismissButton->SetActive(false);
    tap_ = view.TapAction().Add(
        [this](Engine::Vector2)
        {
            // The limit is exclusive: a tap at 0.25 s is ignored, one at 0.3 s closes.
            if (director_->time() > MinTime && !view_->IsClosing())
                view_->TapToClose();
        });
}

void DefaultFancyAnimController::Update()
{
    // Frames can pass before PrepareToPlay has supplied the pointers.
    if (director_ == nullptr || view_ == nullptr)
        return;
    const bool autoDismiss = GetBoolParam(Parameters::AutoDismiss);
    // Follows the same limit as the tap, so the button does not appear before a tap would work.
    if (dismissButton)
        dismissButton->SetActive(!autoDismiss && director_->time() > MinTime);
    if (director_->time() < director_->duration())
        return;
    // The timeline holds its last frame, so time stays at the duration and this point is reached
    // again on later frames; the director is paused just once.
    if (director_->isPlaying())
        director_->Pause();
    // Needs the closing check because it runs on each frame after the end, not only on the first.
    if (autoDismiss && !view_->IsClosing())
        view_->TapToClose();
}

void AnimalUnlockAnimController::Construct(Services services)
{
    services_.emplace(services);
    const Kestrix::Data::SpriteSet* set = services.sprites.CurrentSpriteSet.get();
    // The art is swapped only when a sprite set is loaded and the image already has a sprite,
    // whose id goes into the lookup. Otherwise the template's picture stays.
    if (bundleImage && set != nullptr && bundleImage->sprite())
    {
        const Game::WorldId world = services.saveManager.Settings().CurrentWorld();
        const std::string chosen =
            set->GetSprite(Kestrix::Data::SpriteId::NewCritterBundle, world, std::string(bundleImage->sprite()->id()));
        // An unchanged id means there is nothing to swap, so no new sprite is made.
        if (chosen != bundleImage->sprite()->id())
            bundleImage->SetSprite(Kestrix::Views::IconSprite(chosen));
    }
}

void AnimalUnlockAnimController::PrepareToPlay(Engine::PlayableDirector& director,
                                               Kestrix::Views::IFancyUnlockView& view)
{
    director_ = &director;
    view_ = &view;
    tap_ = view.TapAction().Add([this](Engine::Vector2) { OnTap(); });
}

// Three ranges: a tap at 1.0 s jumps to 1.89 s, one at 2.0 s does nothing, one at 2.6 s closes.
// The idle stretch keeps a quick double tap from skipping the reveal and closing it at once.
void AnimalUnlockAnimController::OnTap()
{
    if (director_->time() < RevealTime)
        JumpTo(*director_, RevealTime);
    else if (director_->time() > CloseAfter && !view_->IsClosing())
        view_->TapToClose();
}

void AnimalUnlockAnimController::Hide()
{
    // Disconnected first, so a late tap cannot reach this controller while the overlay goes away.
    tap_.Disconnect();
    // Without injected services there is no record to count in and no advert to offer, so only the
    // disconnect happens.
    if (!services_)
        return;
    services_->saveManager.PlayerData().NewUnlockDismissedCount += 1;
    services_->interstitials.InsertInterstitialIfNecessary(
        Kestrix::Util::Ads::AdPlacementType::AnimalUnlockInterstitial, {});
}

void LevelUpAnimController::PrepareToPlay(Engine::PlayableDirector& director, Kestrix::Views::IFancyUnlockView& view)
{
    director_ = &director;
    view_ = &view;
    const int gems = GetIntParam(Parameters::GemAward);
    // An award of 0 hides the whole panel, so the "0" written below is not seen.
    if (gemPanel)
        gemPanel->SetActive(gems > 0);
    if (gemText)
        gemText->SetText(std::to_string(gems));
    if (newLevelText)
        newLevelText->SetText(std::to_string(GetIntParam(Parameters::NewLevel)));
    if (prevLevelText)
        prevLevelText->SetText(std::to_string(GetIntParam(Parameters::PrevLevel)));
    tap_ = view.TapAction().Add([this](Engine::Vector2) { OnTap(); });
}

void LevelUpAnimController::OnTap()
{
    // Read once, so both limits are tested against the same moment.
    const double t = director_->time();
    if (t > CloseAfter)
    {
        if (!view_->IsClosing())
            view_->TapToClose();
    }
    else if (t > MinTime && director_->isPlaying())
    {
        JumpTo(*director_, SummaryTime);
    }
}

void BiomeUnlockAnimController::PrepareToPlay(Engine::PlayableDirector& director,
                                              Kestrix::Views::IFancyUnlockView& view)
{
    director_ = &director;
    view_ = &view;
    tap_ = view.TapAction().Add([this](Engine::Vector2) { OnTap(); });
}

// A tap at 0.2 s jumps to 0.5 s, one at 0.8 s is ignored, one at 1.3 s closes.
void BiomeUnlockAnimController::OnTap()
{
    if (director_->time() < SkipTo)
        JumpTo(*director_, SkipTo);
    else if (director_->time() > CloseAfter && !view_->IsClosing())
        view_->TapToClose();
}

} // namespace Zoravel::Game
