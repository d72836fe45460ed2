#pragma once

#include "board/celebrations/FancyUnlockView.h"
#include "board/celebrations/IShowFancyUnlockCommand.h"
#include "platform/di/Deps.h"

namespace Engine
{
class GameObject;
}

namespace Zoravel::Commands
{

// Takes an overlay from the pool and queues it as a reward celebration.
class ShowFancyUnlockCommand final : public IShowFancyUnlockCommand
{
public:
    using Interfaces = Di::Implements<IShowFancyUnlockCommand>;
    using Inject = Di::Deps<Game::FancyUnlockView::Pool&>;
    explicit ShowFancyUnlockCommand(Game::FancyUnlockView::Pool& pool) : pool_(pool) {}

    void Invoke(const std::string& title, const std::string& description, Engine::SpritePtr icon, int priority,
                bool autoDismiss) override;
    // With a prepared object in the middle in place of an icon.
    void Invoke(const std::string& title, const std::string& description, Engine::GameObject& subject, int priority,
                bool autoDismiss) override;

private:
    Game::FancyUnlockView::Pool& pool_;
};

} // namespace Zoravel::Commands
