#pragma once

#include "core/data/badges/WorldBadge.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"

namespace Di
{
class SignalBus;
}

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Zoravel::Commands
{
class IShowFancyUnlockCommand;
}

namespace Zoravel::Views
{
class IBadgeItemViewFactory;
}

namespace Zoravel::Badge
{

// Records a badge tier in the global record (raising the held tier of that world and type),
// reports it, and celebrates every tier above the first with the badge's icon. It asks for no
// save: the record carries the list at its next write.
class AwardBadgeCommand final : public Di::IInitializable, public Di::IDisposable
{
public:
    struct Signal
    {
        WorldBadge Badge;
    };

    static constexpr float CelebrationIconScale = 1.5f;
    static constexpr int CelebrationPriority = -1;

    using Interfaces = Di::Implements<Di::IInitializable, Di::IDisposable>;
    using Inject = Di::Deps<Di::SignalBus&, Kestrix::Analytics::IAnalyticsProvider&, Kestrix::SaveData::ISaveManager&,
                            Kestrix::Localization::ILocalizedTextProvider&, Commands::IShowFancyUnlockCommand&,
                            Views::IBadgeItemViewFactory&>;

    AwardBadgeCommand(Di::SignalBus& signals, Kestrix::Analytics::IAnalyticsProvider& analytics,
                      Kestrix::SaveData::ISaveManager& saveManager, Kestrix::Localization::ILocalizedTextProvider& texts,
                      Commands::IShowFancyUnlockCommand& celebrations, Views::IBadgeItemViewFactory& badgeViews);

    void Initialize() override;
    void Dispose() override;
    void Invoke(const Signal& signal);

private:
    Di::SignalBus& signals_;
    Kestrix::Analytics::IAnalyticsProvider& analytics_;
    Kestrix::SaveData::ISaveManager& saveManager_;
    Kestrix::Localization::ILocalizedTextProvider& texts_;
    Commands::IShowFancyUnlockCommand& celebrations_;
    Views::IBadgeItemViewFactory& badgeViews_;
    Engine::ScopedConnection subscription_;
};

} // namespace Zoravel::Badge
