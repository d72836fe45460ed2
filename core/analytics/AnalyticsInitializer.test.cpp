/*
 * Drives the analytics starter through a stub save manager and counts the start calls that reach
 * the analytics fake. The settings hold the agreement flag, and the tests raise the change event
 * by hand after editing it. Together they show that a start needs both the flag and a starter that
 * is already listening.
 */
#include "core/analytics/AnalyticsInitializer.h"

#include "core/save/PlayerData.h"
#include "core/save/PlayerSettings.h"
#include "core/testing/FakeAnalyticsProvider.h"

#include <gtest/gtest.h>

namespace Kestrix::Analytics
{
namespace
{

// A save manager whose only behaviour here is its settings record and change event.
class SettingsOnlySaveManager final : public SaveData::ISaveManager
{
public:
    SaveData::IPlayerData& PlayerData() override { return data; }
    SaveData::IPlayerSettings& Settings() override { return settings; }
    void RequestSave() override {}
    void RequestSaveSettings() override {}
    void SwitchWorld(Zoravel::Game::WorldId) override {}
    Engine::Sink<SaveData::IPlayerData&> OnPlayerDataChanged() override { return dataChanged; }
    Engine::Sink<SaveData::IPlayerSettings&> OnPlayerSettingsChanged() override { return settingsChanged; }
    std::string GetDataFilePath(int) const override { return {}; }
    std::string GetSettingsFilePath() const override { return {}; }
    void ReplaceData(const std::map<std::string, std::string>&) override {}
    void ForceSave() override {}
    void Reset() override {}

    void ChangeSettings() { settingsChanged.Invoke(settings); }

    SaveData::PlayerData data;
    SaveData::PlayerSettings settings;
    Engine::Event<SaveData::IPlayerData&> dataChanged;
    Engine::Event<SaveData::IPlayerSettings&> settingsChanged;
};

TEST(AnalyticsInitializer, StartsAnalyticsOnceTheAgreementIsRecordedAndOnlyOnce)
{
    // Declared before the starter and so destroyed after it, since the starter listens to an event
    // this object owns.
    SettingsOnlySaveManager saves;
    FakeAnalyticsProvider analytics;
    AnalyticsInitializer starter(saves, analytics);
    starter.Initialize();
    saves.ChangeSettings();
    EXPECT_EQ(analytics.initCalls, 0) << "nothing starts before the agreement";

    saves.settings.AgreedToPrivacyPolicy = true;
    saves.ChangeSettings();
    EXPECT_EQ(analytics.initCalls, 1);
    saves.ChangeSettings();
    EXPECT_EQ(analytics.initCalls, 1);
    EXPECT_TRUE(starter.Inited());

    // A later scene's starter sees the agreement at once; the front ignores its second start.
    AnalyticsInitializer later(saves, analytics);
    // The count rises on construction alone, without Initialize or a change event, because the
    // flag is already set. The fake counts each call, so the second one shows here.
    EXPECT_EQ(analytics.initCalls, 2);
}

TEST(AnalyticsInitializer, ListensOnlyFromItsInitialiseHook)
{
    SettingsOnlySaveManager saves;
    FakeAnalyticsProvider analytics;
    AnalyticsInitializer starter(saves, analytics);
    saves.settings.AgreedToPrivacyPolicy = true;
    saves.ChangeSettings();
    EXPECT_EQ(analytics.initCalls, 0);
    starter.Initialize();
    saves.ChangeSettings();
    // Checked after both Initialize and a further change, so it fixes the total at one without
    // telling which of the two caused the start.
    EXPECT_EQ(analytics.initCalls, 1);
}

} // namespace
} // namespace Kestrix::Analytics
