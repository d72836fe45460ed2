/*
 * Alternates an image between two sprites by the engine's clock. Start shows the first and begins
 * the count, and Update restarts the count whenever it sets a sprite.
 */
#include "board/hud/TimedImageChanger.h"

#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "platform/di/Container.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"

namespace Zoravel::UI
{

void TimedImageChanger::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void TimedImageChanger::Construct(Services services)
{
    services_.emplace(services);
}

float TimedImageChanger::Now() const
{
    return runtime().time().time();
}

void TimedImageChanger::Start()
{
    if (target)
        target->SetSprite(source1);
    lastSwap_ = Now();
}

void TimedImageChanger::Update()
{
    // The count goes on while the level is too low, so if a full period has passed when the level
    // is reached, the next Update acts at once.
    if (!services_ || !target || services_->saveManager.PlayerData().ExperienceLevel < activateAtLevel)
        return;
    const float elapsed = Now() - lastSwap_;
    const auto frequency = static_cast<float>(frequencyInSeconds);
    // A purchase takes effect when the period runs out: with 30, one made 10 seconds after a swap
    // shows source1 about 20 seconds later.
    if (elapsed > frequency && services_->saveManager.Settings().HasPurchasedAnyItem())
    {
        target->SetSprite(source1);
        lastSwap_ = Now();
    }
    else if (elapsed >= frequency)
    {
        target->SetSprite(target->sprite() == source1 ? source2 : source1);
        lastSwap_ = Now();
    }
}

} // namespace Zoravel::UI
