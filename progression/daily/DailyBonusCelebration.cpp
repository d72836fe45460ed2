/*
 * Takes an overlay from the pool, fills it in and queues it for display, and hands the caller the
 * connection that keeps the hide callback alive.
 */
#include "progression/daily/DailyBonusCelebration.h"

#include "board/celebrations/DefaultFancyAnimController.h"

namespace Zoravel::Views
{

Engine::ScopedConnection DailyBonusCelebration::Show(const std::string& title, const std::string& description,
                                                     Engine::SpritePtr icon, std::function<void()> onHidden)
{
    Game::FancyUnlockView& view = pool_.Spawn();
    view.PlaceUnderCameraCanvas();
    view.SetDestroyOnClose(true);
    view.SetupUnlock(Game::FancyUnlockType::BuyItem, title, description, std::move(icon), view.ActiveWorldColor(),
                     {{Game::DefaultFancyAnimController::Parameters::AutoDismiss, true}});
    // Connected before the view is queued, so no hide that follows can be missed.
    Engine::ScopedConnection hidden = view.HideAction().Add(std::move(onHidden));
    view.QueueForDisplay();
    return hidden;
}

} // namespace Zoravel::Views
