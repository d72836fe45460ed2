#pragma once

#include "board/celebrations/FancyUnlockView.h"
#include "platform/di/Deps.h"
#include "platform/engine/Event.h"
#include "platform/render/Sprite.h"

#include <functional>
#include <string>

namespace Zoravel::Views
{

// The celebration of a claimed daily bonus; whoever shows it hears when it hides for as long as
// it holds the connection.
class IDailyBonusCelebration
{
public:
    virtual ~IDailyBonusCelebration() = default;
    [[nodiscard]] virtual Engine::ScopedConnection Show(const std::string& title, const std::string& description,
                                                        Engine::SpritePtr icon, std::function<void()> onHidden) = 0;
};

// A pooled celebration overlay under "CameraCanvas", auto-dismissed, destroyed on close, in the
// active world's colour.
class DailyBonusCelebration final : public IDailyBonusCelebration
{
public:
    using Inject = Di::Deps<Game::FancyUnlockView::Pool&>;
    explicit DailyBonusCelebration(Game::FancyUnlockView::Pool& pool) : pool_(pool) {}

    Engine::ScopedConnection Show(const std::string& title, const std::string& description, Engine::SpritePtr icon,
                                  std::function<void()> onHidden) override;

private:
    Game::FancyUnlockView::Pool& pool_;
};

} // namespace Zoravel::Views
