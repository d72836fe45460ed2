/*
 * Compares the experience level with the unlock level at start and again on level-ups, until the
 * first success ends the subscription and fires the enabling signal. With the setting off, it
 * neither subscribes nor fires.
 */
#include "progression/achievements/AchievementInitializer.h"

#include "board/economy/IExperienceTracker.h"
#include "core/save/NotificationsData.h"
#include "core/settings/IServerSettings.h"
#include "platform/di/SignalBus.h"
#include "progression/achievements/AchievementEnabledCommand.h"

namespace Kestrix::Achievement
{

AchievementInitializer::AchievementInitializer(Util::IServerSettings& settings,
                                               Zoravel::Game::IExperienceTracker& experience,
                                               Di::SignalBus& signals, Data::NotificationsData& notifications)
    : settings_(settings), experience_(experience), signals_(signals), notifications_(notifications)
{
}

void AchievementInitializer::Initialize()
{
    if (!settings_.AchievementsEnabled())
        return;
    // Subscribed before the first check, so CheckTrigger can drop the connection at once if the
    // level is already high enough. In the other order it would stay connected and fire again at
    // the next level-up.
    levelUp_ = experience_.OnLevelUp().Add([this](int level) { CheckTrigger(level); });
    CheckTrigger(experience_.CurrentLevel());
}

void AchievementInitializer::CheckTrigger(int level)
{
    if (level < settings_.AchievementsUnlockLevel())
    {
        notifications_.SetCount(Data::NotificationType::AchievementCompleted, 0);
        return;
    }
    levelUp_.Disconnect();
    signals_.Fire(AchievementEnabledCommand::Signal{true});
}

} // namespace Kestrix::Achievement
