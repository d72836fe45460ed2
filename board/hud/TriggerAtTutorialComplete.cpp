/*
 * Raises onTrigger_ when the saved tutorial progress is past the finished step, trying in Start
 * and on each TutorialComplete signal until an attempt succeeds.
 */
#include "board/hud/TriggerAtTutorialComplete.h"

#include "board/tutorial/TutorialComplete.h"
#include "core/save/IPlayerData.h"
#include "core/save/ISaveManager.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Zoravel::UI
{

namespace
{
constexpr int FinishedTutorialStep = 5;
}

void TriggerAtTutorialComplete::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void TriggerAtTutorialComplete::Construct(Services services)
{
    services_.emplace(services);
    tutorialComplete_ =
        services.signals.Subscribe<Tutorial::TutorialComplete>([this](const Tutorial::TutorialComplete&) { TryTrigger(); });
}

void TriggerAtTutorialComplete::Start()
{
    TryTrigger();
}

void TriggerAtTutorialComplete::TryTrigger()
{
    // Step 5 itself is not enough; 6 is the first that passes. A failed attempt keeps the
    // subscription, so a later signal can try again.
    if (!services_ || !IsEnabled || services_->saveManager.PlayerData().TutorialProgress <= FinishedTutorialStep)
        return;
    tutorialComplete_.Disconnect();
    onTrigger_.Invoke();
}

} // namespace Zoravel::UI
