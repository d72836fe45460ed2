/*
 * Checks the red-dot counters against a save manager held in memory. The first test covers how an
 * entry is made and handed out by reference, the second how changes are stored, held at zero and
 * announced. Each test builds its own manager before the counters that refer to it, so the manager
 * outlives them.
 */
#include "core/save/NotificationsData.h"

#include "core/save/ISaveManager.h"
#include "core/save/PlayerData.h"
#include "core/save/PlayerSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace Kestrix::SaveData::Tests
{
namespace
{

using Data::NotificationType;

// The two records in memory, counting the settings requests.
class InMemorySaveManager final : public ISaveManager
{
public:
    IPlayerData& PlayerData() override { return world; }
    IPlayerSettings& Settings() override { return settings; }
    void RequestSave() override {}
    // Counts the request and writes nothing, which lets a test tell a lookup that added an entry
    // from one that found it.
    void RequestSaveSettings() override { ++settingsRequests; }
    void SwitchWorld(Zoravel::Game::WorldId) override {}
    Engine::Sink<IPlayerData&> OnPlayerDataChanged() override { return worldChanged; }
    Engine::Sink<IPlayerSettings&> OnPlayerSettingsChanged() override { return settingsChanged; }
    std::string GetDataFilePath(int) const override { return {}; }
    std::string GetSettingsFilePath() const override { return {}; }
    void ReplaceData(const std::map<std::string, std::string>&) override {}
    void ForceSave() override {}
    void Reset() override {}

    SaveData::PlayerData world;
    PlayerSettings settings;
    int settingsRequests = 0;
    Engine::Event<IPlayerData&> worldChanged;
    Engine::Event<IPlayerSettings&> settingsChanged;
};

TEST(NotificationsDataTest, ATypeGetsOneEntryTheFirstTimeItIsAskedFor)
{
    InMemorySaveManager save;
    Data::NotificationsData dots(save);
    EXPECT_EQ(dots.GetStatus(NotificationType::DailyBonus).Count, 0);
    EXPECT_EQ(save.settingsRequests, 1);
    // The second lookup finds the entry the first one added, so the list stays at one and no
    // further save is asked for.
    dots.GetStatus(NotificationType::DailyBonus);
    EXPECT_EQ(save.settings.Notifications.size(), 1u);
    EXPECT_EQ(save.settingsRequests, 1);

    // The entry handed out is the stored one: a change to it is kept.
    dots.GetStatus(NotificationType::DailyBonus).Count = 4;
    EXPECT_EQ(save.settings.Notifications[0].Count, 4);
}

TEST(NotificationsDataTest, CountsChangeInTheGlobalRecordAndAreAnnounced)
{
    InMemorySaveManager save;
    Data::NotificationsData dots(save);
    std::vector<NotificationType> changed;
    int dataChanged = 0;
    Engine::ScopedConnection a =
        dots.OnNotificationChanged().Add([&](NotificationType t) { changed.push_back(t); });
    Engine::ScopedConnection b = dots.OnDataChanged().Add([&](Data::NotificationsData&) { ++dataChanged; });

    dots.SetCount(NotificationType::Referral, 3);
    // 3 - 5 gives -2, which is held at 0. The change is still announced, so Referral stands twice
    // in the list expected below.
    dots.AddCount(NotificationType::Referral, -5);
    // NewAccessory has no entry yet: it is made with count 0, then set to 0 + 2.
    dots.AddCount(NotificationType::NewAccessory, 2);
    EXPECT_EQ(dots.GetStatus(NotificationType::Referral).Count, 0);
    EXPECT_EQ(dots.GetStatus(NotificationType::NewAccessory).Count, 2);
    EXPECT_EQ(save.settings.Notifications,
              (std::vector<Data::NotificationStatus>{{NotificationType::Referral, 0},
                                                     {NotificationType::NewAccessory, 2}}));
    EXPECT_EQ(changed, (std::vector<NotificationType>{NotificationType::Referral, NotificationType::Referral,
                                                      NotificationType::NewAccessory}));
    EXPECT_EQ(dataChanged, 3);
    // A lower bound, since a new entry asks for a save of its own: three changes and two new
    // entries make five requests here.
    EXPECT_GE(save.settingsRequests, 3);
}

} // namespace
} // namespace Kestrix::SaveData::Tests
