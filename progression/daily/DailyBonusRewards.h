#pragma once

#include "core/views/tabs/TabId.h"
#include "platform/di/Deps.h"
#include "platform/render/Sprite.h"
#include "progression/daily/IDailyBonusReward.h"

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Kestrix::Views
{
class IAbstractQueuedView;
class ITabManager;
} // namespace Kestrix::Views

namespace Zoravel::Data
{
class GameData;
}

namespace Zoravel::Game::DailyReward
{

// A daily reward flow with a side tab: the tab comes in, with the flow's icon and its screen on
// a tap, while the reward is unlocked and due, and goes out otherwise.
class AbstractDailyBonusReward : public IDailyBonusReward
{
public:
    struct Services
    {
        Kestrix::SaveData::ISaveManager& saveData;
        Kestrix::Views::ITabManager& tabManager;
        Kestrix::Util::IServerSettings& serverSettings;
        const Data::GameData& gameData;
        // The screen a tap on the tab queues.
        Kestrix::Views::IAbstractQueuedView& view;
    };

    void Setup() override;

    // A new player in the starting world at experience level 1 has none.
    virtual bool IsUnlocked();
    virtual void HandleClick();
    virtual bool TimeElapsed() = 0;
    virtual Kestrix::Views::TabId GetTab() const { return Kestrix::Views::TabId::RewardCalendar; }
    virtual Engine::SpritePtr GetIcon() = 0;

protected:
    explicit AbstractDailyBonusReward(Services services) : services_(services) {}

    const Services& services() const { return services_; }

private:
    Services services_;
};

// The reward calendar: due once per calendar day of the device's clock, for MaxCalendarDays days.
class CalendarDailyBonusReward final : public AbstractDailyBonusReward
{
public:
    using Inject = Di::Deps<Kestrix::SaveData::ISaveManager&, Kestrix::Views::ITabManager&,
                            Kestrix::Util::IServerSettings&, const Data::GameData&,
                            Di::Named<"Calendar", Kestrix::Views::IAbstractQueuedView&>>;
    CalendarDailyBonusReward(Kestrix::SaveData::ISaveManager& saveData, Kestrix::Views::ITabManager& tabManager,
                             Kestrix::Util::IServerSettings& serverSettings, const Data::GameData& gameData,
                             Kestrix::Views::IAbstractQueuedView& view);

    DailyRewardType ForType() const override { return DailyRewardType::Calendar; }
    bool IsUnlocked() override;
    bool TimeElapsed() override;
    Engine::SpritePtr GetIcon() override;

private:
    Engine::SpritePtr icon_;
};

// The pick-a-card bonus: due BonusGiftIntervalHours after the last pick in this world.
class ChanceDailyBonusReward final : public AbstractDailyBonusReward
{
public:
    using Inject = Di::Deps<Kestrix::SaveData::ISaveManager&, Kestrix::Views::ITabManager&,
                            Kestrix::Util::IServerSettings&, const Data::GameData&,
                            Di::Named<"DailyBonus", Kestrix::Views::IAbstractQueuedView&>>;
    ChanceDailyBonusReward(Kestrix::SaveData::ISaveManager& saveData, Kestrix::Views::ITabManager& tabManager,
                           Kestrix::Util::IServerSettings& serverSettings, const Data::GameData& gameData,
                           Kestrix::Views::IAbstractQueuedView& view);

    DailyRewardType ForType() const override { return DailyRewardType::Chance; }
    bool IsUnlocked() override;
    bool TimeElapsed() override;
    Engine::SpritePtr GetIcon() override;

private:
    Engine::SpritePtr icon_;
};

} // namespace Zoravel::Game::DailyReward
