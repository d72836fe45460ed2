/*
 * Initialize checks the definitions, lets each prompt pick up its own, sorts them and only then
 * starts the looping timer, so the first Check already walks a sorted list.
 */
#include "services/prompts/UserPrompts.h"

#include "core/views/ISharedOverlayView.h"
#include "platform/timer/TimerManager.h"
#include "services/prompts/IUserPromptAction.h"
#include "services/prompts/UserPromptSettings.h"

#include <algorithm>

namespace Kestrix::Util::Prompt
{

UserPrompts::UserPrompts(Views::ISharedOverlayView& overlay, std::vector<IUserPromptAction*> prompts,
                         Timers::TimerManager& timers, const Data::IUserPromptSettings& promptSettings)
    : overlay_(overlay), prompts_(std::move(prompts)), timers_(timers), promptSettings_(promptSettings)
{
}

void UserPrompts::Initialize()
{
    promptSettings_.Validate();
    for (IUserPromptAction* prompt : prompts_)
        prompt->Initialize();
    // Sorted after the prompts are initialized, since a priority belongs to the definition. The
    // stable sort leaves prompts of equal priority in the order they were passed in.
    std::stable_sort(prompts_.begin(), prompts_.end(),
                     [](const IUserPromptAction* a, const IUserPromptAction* b) { return a->Priority() < b->Priority(); });
    checkTimer_ = timers_.Register(CheckIntervalSeconds, [this] { Check(); }, {.looped = true});
}

void UserPrompts::Check()
{
    if (overlay_.IsActive())
        return;
    for (IUserPromptAction* prompt : prompts_)
        prompt->ShowPromptIfNeeded();
}

} // namespace Kestrix::Util::Prompt
