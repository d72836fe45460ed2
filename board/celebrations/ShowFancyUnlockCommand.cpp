/*
 * Both overloads take a view from the pool, set it up as a BuyItem celebration and queue it; they
 * differ in showing an icon or a prepared object. Neither waits for the view or reports its end.
 */
#include "board/celebrations/ShowFancyUnlockCommand.h"

#include "board/celebrations/DefaultFancyAnimController.h"

namespace Zoravel::Commands
{

void ShowFancyUnlockCommand::Invoke(const std::string& title, const std::string& description,
                                    Engine::SpritePtr icon, int priority, bool autoDismiss)
{
    Game::FancyUnlockView& view = pool_.Spawn();
    // Nothing here holds on to the view after the call, so it has to clean up after itself when it
    // closes.
    view.SetDestroyOnClose(true);
    view.SetupUnlock(Game::FancyUnlockType::BuyItem, title, description, std::move(icon), view.ActiveWorldColor(),
                     {{Game::DefaultFancyAnimController::Parameters::AutoDismiss, autoDismiss}});
    view.SetPriority(priority);
    view.QueueForDisplay();
}

void ShowFancyUnlockCommand::Invoke(const std::string& title, const std::string& description,
                                    Engine::GameObject& subject, int priority, bool autoDismiss)
{
    Game::FancyUnlockView& view = pool_.Spawn();
    view.SetDestroyOnClose(true);
    view.SetupUnlock(Game::FancyUnlockType::BuyItem, title, description, subject, view.ActiveWorldColor(),
                     {{Game::DefaultFancyAnimController::Parameters::AutoDismiss, autoDismiss}});
    // Set before queueing, so the view enters the queue with its own priority.
    view.SetPriority(priority);
    view.QueueForDisplay();
}

} // namespace Zoravel::Commands
