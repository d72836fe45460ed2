#pragma once

#include "board/economy/GemRewardReason.h"
#include "board/economy/ICurrencyGranter.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/grid/BoardSignals.h"
#include "core/analytics/FacebookWrapper.h"
#include "core/data/worlds/AnimalSet.h"
#include "core/save/NotificationsData.h"
#include "core/testing/FakeClock.h"
#include "core/testing/FakePlayerSessionData.h"
#include "core/testing/NoDynamicLinks.h"
#include "core/testing/RecordingRecordSaveManager.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/testing/TestRemoteSettings.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/testing/FakeSocialSdk.h"
#include "platform/testing/Harness.h"
#include "platform/testing/ScopedWallClock.h"
#include "platform/testing/ScriptedRandomSource.h"
#include "progression/achievements/AchievementClaimedCommand.h"
#include "progression/achievements/AchievementCompletedCommand.h"
#include "progression/achievements/AchievementData.h"
#include "progression/achievements/AchievementEnabledCommand.h"
#include "progression/achievements/AchievementNotifier.h"
#include "progression/achievements/AchievementProcessorFactory.h"
#include "progression/achievements/AchievementRefreshedCommand.h"
#include "progression/achievements/AchievementRequirementsProcessor.h"
#include "progression/achievements/AchievementRewarder.h"
#include "progression/achievements/AchievementSelector.h"
#include "progression/achievements/AchievementState.h"
#include "progression/achievements/AchievementStateUpdater.h"
#include "progression/achievements/AchievementTracker.h"
#include "progression/achievements/AchievementUnlockedCommand.h"
#include "progression/achievements/IAchievementView.h"
#include "progression/journal/ITabbedJournalView.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Kestrix::Achievement::Testing
{

// The wallet and the board's income as the rewards use them.
class RecordingWallet final : public Zoravel::Game::ICurrencyTracker, public Zoravel::Game::ICurrencyGranter
{
public:
    Engine::Sink<> OnBalanceUpdated() override { return balance_; }
    // Adds up the gems and keeps one reason per call, so a test can check the total and also how
    // often a reward was paid.
    void RewardGems(std::int64_t amount, Zoravel::Game::GemRewardReason reason) override
    {
        gems += amount;
        reasons.push_back(reason);
    }
    // What the interface calls coins is counted as hearts here.
    void AddCoins(float amount) override { hearts += amount; }
    void AddMergePoints(std::int64_t) override {}
    std::int64_t GemBalance() override { return gems; }
    Engine::Sink<float> OnCoinRateUpdated() override { return rate_; }
    // Fixed at 1, so the income a reward sees is exactly the heartsPerSecond that the test sets.
    float GetCurrencyMultiplier() override { return 1.0f; }
    float GetCurrencyPerSecond() override { return heartsPerSecond; }

    std::int64_t gems = 0;
    float hearts = 0.0f;
    float heartsPerSecond = 0.0f;
    std::vector<Zoravel::Game::GemRewardReason> reasons;

private:
    Engine::Event<> balance_;
    Engine::Event<float> rate_;
};

class RecordingJournal final : public Zoravel::Views::ITabbedJournalView
{
public:
    void QueueForDisplay() override {}
    bool DestroyOnClose() const override { return false; }
    void SetDestroyOnClose(bool) override {}
    void Destroy() override {}
    // Keeps each call's value in order, so a repeated or missing call shows up as well as a wrong
    // value.
    void SetAchievementToggleEnabled(bool enabled) override { toggles.push_back(enabled); }
    std::vector<bool> toggles;
};

// Counts rebuilds and notes them in the shared order of what happened.
class RecordingListView final : public IAchievementView
{
public:
    // Keeps a reference to the caller's list, which must outlive the view.
    explicit RecordingListView(std::vector<std::string>& order) : order_(order) {}
    void Refresh() override
    {
        ++rebuilds;
        // The count tells how often the list was rebuilt; the shared entry tells when, relative to
        // other things noted there.
        order_.push_back("rebuild");
    }
    int rebuilds = 0;

private:
    std::vector<std::string>& order_;
};

// A record of the set, of any kind.
template <class T>
T& AddRecord(AchievementSet& set, AchievementId id, AchievementType type, AchievementRefresh refresh,
             AchievementCategory category = AchievementCategory::Engagement,
             Zoravel::Game::WorldId world = Zoravel::Game::WorldId::None)
{
    // T can be any default-constructible record class. Type is passed separately, so a test can
    // make a record whose class and Type differ on purpose.
    auto record = std::make_unique<T>();
    record->AchievementId = id;
    record->Type = type;
    record->Refresh = refresh;
    record->Category = category;
    record->WorldId = world;
    // Taken before the move, which leaves record null. The object stays where it is on the heap,
    // so the reference remains good after the set takes ownership.
    T& kept = *record;
    set.Achievements.push_back(std::move(record));
    return kept;
}

// A short way to get a record whose target is one plain number, for tests where the kind does not
// matter.
inline ButterflyAchievementData& AddButterflies(AchievementSet& set, AchievementId id,
                                                AchievementRefresh refresh, AchievementCategory category,
                                                int target,
                                                Zoravel::Game::WorldId world = Zoravel::Game::WorldId::None)
{
    auto& record = AddRecord<ButterflyAchievementData>(set, id, AchievementType::ButterflyAchievement,
                                                       refresh, category, world);
    record.NumberOfButterfliesToCatch = target;
    return record;
}

// A container whose bus carries the stat signals and the five command signals.
struct AchievementSignals
{
    // The signals are declared as soon as the container exists, before Build makes the commands;
    // AchievementEnabledCommand, for one, subscribes in its constructor.
    AchievementSignals()
    {
        container.InstallSignalBus();
        Zoravel::Game::DeclareBoardSignals(container);
        Zoravel::Game::DeclareProjectBoardSignals(container);
        container.DeclareSignal<AchievementEnabledCommand::Signal>();
        container.DeclareSignal<AchievementUnlockedCommand::Signal>();
        container.DeclareSignal<AchievementRefreshedCommand::Signal>();
        container.DeclareSignal<AchievementCompletedCommand::Signal>();
        container.DeclareSignal<AchievementClaimedCommand::Signal>();
    }
    Di::Container container;
};

// The achievement services of a world scene on a bus of their own, with a fixed wall clock and
// a scripted draw (each draw picks the candidate at that fraction of the list). The services are
// made by Build, once the test has filled the set and the records.
struct AchievementWorld
{
    // The default is noon local time, well away from a change of day; a test that needs another
    // moment passes it in.
    explicit AchievementWorld(Engine::DateTime localNow = Engine::DateTime(2026, 12, 28, 12, 0, 0,
                                                                           Engine::DateTimeKind::Local))
        : wallClock(localNow)
    {
        player.settings.SetCurrentWorld(Zoravel::Game::WorldId::World1);
        // Makes "Animal1" to "Animal12" in order, so the animal of level n is at index n - 1:
        // level 7 is at index 6.
        for (int level = 1; level <= 12; ++level)
        {
            Zoravel::Data::AnimalData animal;
            animal.AnimalName = "Animal" + std::to_string(level);
            animals.Animals.push_back(animal);
        }
    }

    // Creates the services from the bottom up, because constructors take references to services
    // made earlier. Moving a line above one it depends on would dereference a null pointer.
    void Build()
    {
        updater = std::make_unique<AchievementStateUpdater>(saves, bus, clock);
        factory = std::make_unique<AchievementProcessorFactory>(saves, animals, player);
        selector = std::make_unique<AchievementSelector>(set, player, random);
        // Needs the factory, the selector and the updater, which is why they are made first.
        tracker =
            std::make_unique<AchievementTracker>(set, *factory, bus, *selector, saves, player, *updater);
        requirements = std::make_unique<AchievementRequirementsProcessor>(set, saves, bus);
        notifier = std::make_unique<AchievementNotifier>(saves, set, player, notifications);
        // The wallet is passed twice because it stands in for both the tracker and the granter of
        // currency.
        rewarder = std::make_unique<AchievementRewarder>(set, wallet, wallet);
        // The commands come last, since they refer to the services above.
        enabled = std::make_unique<AchievementEnabledCommand>(bus, *tracker, *requirements, journal, *updater,
                                                              *notifier, saves);
        unlocked = std::make_unique<AchievementUnlockedCommand>(bus, *tracker, set, analytics());
        refreshed =
            std::make_unique<AchievementRefreshedCommand>(bus, view, analytics(), saves, set, *notifier);
        completed =
            std::make_unique<AchievementCompletedCommand>(bus, view, analytics(), saves, set, *notifier);
        claimed = std::make_unique<AchievementClaimedCommand>(bus, *tracker, view, *rewarder, analytics(),
                                                              *requirements, saves, set, session, social,
                                                              *notifier);
    }

    // Goes through the bus rather than calling Execute, so the subscription is tested too.
    void Enable() { bus.Fire(AchievementEnabledCommand::Signal{true}); }
    // Game time moves on 3 seconds and the updater ticks.
    void Pass()
    {
        // The clock moves before the tick, so the updater sees one full save interval gone by.
        clock.gameTime += AchievementStateUpdater::AchievementStateSaveInterval;
        updater->Tick();
    }
    // Reads the saved state and not the tracker, so it shows what has been recorded.
    AchievementStatus Status(AchievementId id) const { return saves.data.GetAchievementStatus(id); }
    Analytics::FakeAnalyticsProvider& analytics() { return remote.analytics; }
    // Reads the count from the same notification data that the notifier was given.
    int RedDot() { return notifications.GetStatus(Data::NotificationType::AchievementCompleted).Count; }

    // First, so the fixed time is in place before the other members are made and is lifted after
    // they are gone.
    Engine::Testing::ScopedWallClock wallClock;
    Engine::Testing::Harness harness;
    // From here the order of members matters: remote takes the harness, and social below takes
    // remote, links and socialSdk.
    Kestrix::Testing::TestRemoteSettings remote{harness};
    Engine::Testing::FakeSocialSdk socialSdk;
    Kestrix::Testing::NoDynamicLinks links;
    Analytics::FacebookWrapper social{remote.settings(), remote.analytics, links, socialSdk};
    AchievementSignals signals;
    // A reference into the container held by signals, which must therefore be declared above it.
    Di::SignalBus& bus = signals.container.Resolve<Di::SignalBus>();
    AchievementSet set;
    Kestrix::Testing::RecordingRecordSaveManager<SaveData::AchievementState> saves;
    Kestrix::Testing::RecordingSaveManager player;
    // Game time, which Pass moves on; the calendar time comes from wallClock and is not changed by
    // it.
    Kestrix::Testing::FakeClock clock;
    Zoravel::Data::AnimalSet animals;
    // The script holds 200 draws of 0.0; a test that wants another candidate has to supply other
    // fractions.
    Engine::Testing::ScriptedRandomSource random{std::vector<double>(200, 0.0)}; // the first candidate
    Data::NotificationsData notifications{player};
    RecordingWallet wallet;
    RecordingJournal journal;
    // Must stay above view, which keeps a reference to it.
    std::vector<std::string> order;
    RecordingListView view{order};
    Kestrix::Testing::FakePlayerSessionData session;

    // The services stand below everything they refer to and in the order Build makes them.
    // Destruction runs backwards, so the commands go before the services, and the services before
    // the fakes and the bus.
    std::unique_ptr<AchievementStateUpdater> updater;
    std::unique_ptr<AchievementProcessorFactory> factory;
    std::unique_ptr<AchievementSelector> selector;
    std::unique_ptr<AchievementTracker> tracker;
    std::unique_ptr<AchievementRequirementsProcessor> requirements;
    std::unique_ptr<AchievementNotifier> notifier;
    std::unique_ptr<AchievementRewarder> rewarder;
    std::unique_ptr<AchievementEnabledCommand> enabled;
    std::unique_ptr<AchievementUnlockedCommand> unlocked;
    std::unique_ptr<AchievementRefreshedCommand> refreshed;
    std::unique_ptr<AchievementCompletedCommand> completed;
    std::unique_ptr<AchievementClaimedCommand> claimed;
};

} // namespace Kestrix::Achievement::Testing
