#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IInitializable.h"
#include "platform/timer/Timer.h"

#include <vector>

namespace Kestrix::Data
{
class IUserPromptSettings;
}

namespace Kestrix::Views
{
class ISharedOverlayView;
}

namespace Timers
{
class TimerManager;
}

namespace Kestrix::Util::Prompt
{

class IUserPromptAction;

// The prompt scheduler of the world scene: once a second of game time, unless a queued view is
// on screen, it offers each prompt in priority order the chance to show; a showing stamps the
// shared last-prompt time, so at most one prompt shows per check.
class UserPrompts final : public Di::IInitializable
{
public:
    static constexpr float CheckIntervalSeconds = 1.0f;

    using Interfaces = Di::Implements<Di::IInitializable>;
    using Inject = Di::Deps<Views::ISharedOverlayView&, std::vector<IUserPromptAction*>, Timers::TimerManager&,
                            const Data::IUserPromptSettings&>;

    UserPrompts(Views::ISharedOverlayView& overlay, std::vector<IUserPromptAction*> prompts,
                Timers::TimerManager& timers, const Data::IUserPromptSettings& promptSettings);

    void Initialize() override;
    void PausePrompts() { checkTimer_.Pause(); }
    void ResumePrompts() { checkTimer_.Resume(); }

    // The prompts in the order they are offered.
    const std::vector<IUserPromptAction*>& prompts() const { return prompts_; }

private:
    void Check();

    Views::ISharedOverlayView& overlay_;
    std::vector<IUserPromptAction*> prompts_;
    Timers::TimerManager& timers_;
    const Data::IUserPromptSettings& promptSettings_;
    Timers::Timer checkTimer_;
};

} // namespace Kestrix::Util::Prompt
