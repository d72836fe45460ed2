/*
 * Gives daily reward tests a small world whose collaborators are in-memory doubles. The doubles
 * either write down what they are told or return values the test has set, and they keep both in
 * public fields that a test reads and writes directly. DailyWorld owns one of each beside a
 * harness with a loaded scene and a fixed clock, so code under test can be wired to its members.
 * The doubles raise no events by themselves: a test that needs listeners to react has to raise the
 * public event itself.
 */
#pragma once

#include "board/economy/ExperienceTracker.h"
#include "board/economy/GemRewardReason.h"
#include "board/economy/ICurrencyGranter.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/economy/IExperienceTracker.h"
#include "core/data/DailyBonusSettings.h"
#include "core/data/GameData.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/testing/TestRemoteSettings.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "core/views/IAbstractQueuedView.h"
#include "core/views/tabs/ITabManager.h"
#include "platform/runtime/DateTime.h"
#include "platform/testing/Harness.h"
#include "platform/timer/TimerManager.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Zoravel::Game::DailyReward::Testing
{

using Kestrix::Data::DailyBonusType;
using Kestrix::Data::DailyBonusValueType;

// Which tabs are in, with their handlers, images and countdowns.
class RecordingTabs final : public Kestrix::Views::ITabManager
{
public:
    using TabId = Kestrix::Views::TabId;
    void ShowTab(TabId id) override { shown.insert(id); }
    // Hiding drops only the shown mark. The handler, image and countdown stay recorded, so a test
    // can still inspect them or click afterwards.
    void HideTab(TabId id) override { shown.erase(id); }
    void ClearClickHandler(TabId id) override { clicks.erase(id); }
    // A tab holds one handler here: adding a second replaces the first, so a click runs just the
    // latest.
    void AddClickHandler(TabId id, std::function<void()> handler) override { clicks[id] = std::move(handler); }
    void SetTimeRemaining(TabId id, const Engine::TimeSpan& remaining) override { times[id] = remaining; }
    // A null sprite is stored as an empty string, which keeps "set to no image" apart from "never
    // set", where the map has no entry.
    void SetTabImage(TabId id, Engine::SpritePtr sprite) override { images[id] = sprite ? sprite->id() : ""; }
    void UpdateLayout(TabId) override {}

    bool IsShown(TabId id) const { return shown.contains(id); }
    // Does not look at IsShown. A tab without a handler makes at() throw std::out_of_range, so a
    // missing registration fails the test instead of passing quietly.
    void Click(TabId id) { clicks.at(id)(); }

    std::set<TabId> shown;
    std::map<TabId, std::function<void()>> clicks;
    std::map<TabId, Engine::TimeSpan> times;
    std::map<TabId, std::string> images;
};

// A screen that counts how often it was queued.
class CountingView final : public Kestrix::Views::IAbstractQueuedView
{
public:
    void QueueForDisplay() override { ++queued; }
    bool DestroyOnClose() const override { return false; }
    void SetDestroyOnClose(bool) override {}
    void Destroy() override {}
    int queued = 0;
};

// The wallet: gems with their reasons, hearts added.
class Wallet final : public ICurrencyTracker
{
public:
    Engine::Sink<> OnBalanceUpdated() override { return updated; }
    void RewardGems(std::int64_t amount, GemRewardReason reason) override
    {
        // The balance and the list move together: rewards of 5 and then 10 from a fresh wallet
        // leave gems at 15 and two entries in order. The updated event is not raised here.
        gems += amount;
        rewards.emplace_back(amount, reason);
    }
    // Coins are logged one entry per call and never summed, so a test can check the separate
    // amounts.
    void AddCoins(float amount) override { coins.push_back(amount); }
    void AddMergePoints(std::int64_t) override {}
    std::int64_t GemBalance() override { return gems; }

    std::int64_t gems = 0;
    std::vector<std::pair<std::int64_t, GemRewardReason>> rewards;
    std::vector<float> coins;
    Engine::Event<> updated;
};

// A heart income the test sets: the boosts' multiplier and the rate that already holds it.
class Income final : public ICurrencyGranter
{
public:
    Engine::Sink<float> OnCoinRateUpdated() override { return rate; }
    float GetCurrencyMultiplier() override { return multiplier; }
    float GetCurrencyPerSecond() override { return perSecond; }
    // The two values are independent fields: setting multiplier to 2 leaves perSecond at 1, so a
    // test that wants a boosted rate must set both.
    float multiplier = 1.0f;
    float perSecond = 1.0f;
    Engine::Event<float> rate;
};

// The experience of a level the test sets, with the game's level table; points are recorded.
class Experience final : public IExperienceTracker
{
public:
    int level = 1;
    std::vector<int> added;
    int CurrentLevel() const override { return level; }
    int ExperiencePoints() const override { return 0; }
    int ExtendedLevel() const override { return 0; }
    bool ExtendedLevelsAvailable() const override { return false; }
    // Asks the real tracker's table, so expected amounts follow the game's own numbers and not a
    // copy kept here.
    int GetXpForNextLevel(int currentLevel) const override { return ExperienceTracker::XpForNextLevel(currentLevel); }
    // Points are only listed. They change neither level nor ExperiencePoints, which stays 0, so a
    // test raises level by hand.
    void AddExperiencePoints(int points) override { added.push_back(points); }
    void AddFreePlatform() override {}
    Engine::Sink<int> OnLevelUp() override { return levelUp; }
    Engine::Sink<int, int> OnExperiencePointsAdded() override { return pointsAdded; }
    Engine::Sink<int, int> OnFreePlatformAdded() override { return freePlatform; }
    Engine::Sink<> OnUpdatePlatforms() override { return updatePlatforms; }
    Engine::Event<int> levelUp;
    Engine::Event<int, int> pointsAdded;
    Engine::Event<int, int> freePlatform;
    Engine::Event<> updatePlatforms;
};

// Builds a prize from its type and value type; the fields not set here keep the defaults of
// DailyBonusData.
inline Kestrix::Data::DailyBonusData Prize(DailyBonusType type, DailyBonusValueType value, std::string icon = "")
{
    Kestrix::Data::DailyBonusData prize;
    prize.bonusType = type;
    prize.valueType = value;
    // Without an icon the name is derived from the type, which gives prizes of different types
    // different icons with no effort from the test.
    prize.icon = icon.empty() ? "icon_" + Engine::EnumToString(type) : std::move(icon);
    return prize;
}

// The records, the remote settings, the game's timers and the device's clock at 10:00 on
// 1 March 2026, in a running scene (the harness also keeps the log).
struct DailyWorld
{
    // Year and month are fixed, so tests name only the day and time: At(2, 9, 0) is 23 hours after
    // the starting At(1, 10, 0).
    static Engine::DateTime At(int day, int hour, int minute)
    {
        return Engine::DateTime(2026, 3, day, hour, minute, 0, Engine::DateTimeKind::Local);
    }

    DailyWorld()
    {
        // The scene is registered before it is loaded, since loading finds it by this name. Its
        // setup callback is empty because the tests need only a running scene.
        harness.RegisterScene("World", 1, [](Engine::Scene&) {});
        harness.LoadScene("World");
        harness.SetWallClock(At(1, 10, 0));
        // Held by pointer so that it can be made here, after the scene is loaded and the clock is
        // set, instead of during member initialisation.
        remote = std::make_unique<Kestrix::Testing::TestRemoteSettings>(harness);
        saves.settings.SetCurrentWorld(WorldId::World1);
        saves.settings.StartingWorld = WorldId::World1;
    }

    // Declared first because members are built in this order and destroyed in reverse: timers
    // takes the harness's runtime, and remote refers to the harness. The lambda is there to change
    // an option before the harness is constructed; with it off, running frames does not carry the
    // wall clock along, so the date changes only when a test sets it.
    Engine::Testing::Harness harness{[]
                                     {
                                         Engine::Testing::Harness::Options options;
                                         options.wallClockFollowsFrames = false;
                                         return options;
                                     }()};
    std::unique_ptr<Kestrix::Testing::TestRemoteSettings> remote;
    Kestrix::Testing::RecordingSaveManager saves;
    Kestrix::Data::DailyBonusSettings bonusSettings;
    Data::GameData gameData;
    Kestrix::Analytics::FakeAnalyticsProvider analytics;
    Kestrix::Localization::Tests::FakeTextProvider texts;
    Timers::TimerManager timers{harness.runtime()};
    Wallet wallet;
    Income income;
    Experience experience;
    RecordingTabs tabs;
};

} // namespace Zoravel::Game::DailyReward::Testing
