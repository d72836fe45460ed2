/*
 * Turns each badge signal into a changed list entry, a log line, an analytics event and sometimes
 * a celebration, in that order. The entry is settled before anything is reported or shown.
 * Initialize opens the subscription and Dispose closes it, so Invoke is driven by the signal bus
 * between the two. No tier is compared here: the signal's tier is taken as it comes, and
 * BadgeAwarder makes the comparison before it fires.
 */
#include "progression/badges/AwardBadgeCommand.h"

#include "board/badges/IBadgeItemViewFactory.h"
#include "board/celebrations/IShowFancyUnlockCommand.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Format.h"

#include <string>

namespace Zoravel::Badge
{

AwardBadgeCommand::AwardBadgeCommand(Di::SignalBus& signals, Kestrix::Analytics::IAnalyticsProvider& analytics,
                                     Kestrix::SaveData::ISaveManager& saveManager,
                                     Kestrix::Localization::ILocalizedTextProvider& texts,
                                     Commands::IShowFancyUnlockCommand& celebrations,
                                     Views::IBadgeItemViewFactory& badgeViews)
    : signals_(signals), analytics_(analytics), saveManager_(saveManager), texts_(texts),
      celebrations_(celebrations), badgeViews_(badgeViews)
{
}

void AwardBadgeCommand::Initialize()
{
    subscription_ = signals_.Subscribe<Signal>([this](const Signal& signal) { Invoke(signal); });
}

void AwardBadgeCommand::Dispose()
{
    subscription_.Disconnect();
}

void AwardBadgeCommand::Invoke(const Signal& signal)
{
    const WorldBadge& badge = signal.Badge;
    auto& held = saveManager_.Settings().WorldBadges;
    bool raised = false;
    // The list keeps one entry per world and type. With Tier2 held for a world and type, a signal
    // for Tier3 changes that entry in place and the list does not grow.
    for (WorldBadge& entry : held)
        if (entry.WorldId == badge.WorldId && entry.Type == badge.Type)
        {
            // Overwrites without comparing, so a signal with a lower tier would lower the held
            // one.
            entry.Tier = badge.Tier;
            raised = true;
            break;
        }
    if (!raised)
        held.push_back(badge);

    const std::string world = Engine::EnumToString(badge.WorldId);
    const std::string type = Engine::EnumToString(badge.Type);
    const std::string tier = Engine::EnumToString(badge.Tier);
    Engine::Debug::Log(Engine::Format("Awarded badge {0} {1} {2}", world, type, tier));
    analytics_.LogEvent("BadgeAwarded", {{"WorldId", world}, {"Type", type}, {"Tier", tier}});

    // The first tier is already recorded and reported by now; it just goes without the
    // celebration.
    if (badge.Tier == BadgeTier::Tier1)
        return;
    Engine::GameObject& icon = badgeViews_.Create(&badge);
    icon.transform().SetLocalScale({CelebrationIconScale, CelebrationIconScale, CelebrationIconScale});
    celebrations_.Invoke(texts_.GetLocalString("NEW_BADGE"), std::string(), icon, CelebrationPriority, false);
}

} // namespace Zoravel::Badge
