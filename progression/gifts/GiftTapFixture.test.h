/*
 * Builds a small board world in which a test opens a gift, presses dialog buttons and answers
 * adverts, then reads back what the gift handler did. GiftTapWorld owns the handler and the
 * doubles around it: Open lines up the generator's levels and clicks the tile, the dialog doubles
 * keep the tile they were shown, and their Press methods send that tile back through the events.
 * Advert requests are recorded from the signal bus into adRequests, and Answer fires the result on
 * the same bus. A dialog can be pressed only after an UpdateView, since its tile pointer starts
 * null.
 */
#pragma once

#include "board/celebrations/RecordingCelebrations.test.h"
#include "board/gifts/IGiftStrategy.h"
#include "board/gifts/IGiftStrategySelector.h"
#include "board/grid/BoardFixture.test.h"
#include "board/purchases/IPurchasesView.h"
#include "core/testing/RecordingRecordSaveManager.h"
#include "core/util/ads/AdSignals.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "platform/testing/ScriptedRandomSource.h"
#include "progression/achievements/AchievementState.h"
#include "progression/gifts/GiftClickHandler.h"
#include "progression/gifts/IGiftTypeGenerator.h"
#include "progression/gifts/ISurpriseBoxView.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Zoravel::Gifts::Testing
{

using Game::AnimalTile;
using Game::ContainerType;

// Gift rules with a fixed lowest level and a cap per container type.
class FixedGiftStrategy final : public IGiftStrategy, public IGiftStrategySelector
{
public:
    int LowestPossible() override { return lowest; }
    int GetMaxUpgradeType(ContainerType type) override
    {
        // Deliveries have a cap of their own, 5 against 7, so a test can tell whether the right
        // container type was passed on.
        return type == ContainerType::SpecialDelivery ? deliveryCap : cap;
    }
    bool ShouldSpawnGift() override { return false; }
    GiftStrategy HandlesType() const override { return GiftStrategy::Default; }
    // Acts as its own selector, so changing lowest, cap or deliveryCap on this object takes effect
    // at the next question.
    IGiftStrategy& Select() override { return *this; }

    int lowest = 1;
    int cap = 7;
    int deliveryCap = 5;
};

// Answers the levels the test lines up, noting each question as "type lowest..highest" (highest
// -1 when the question named none).
class ScriptedGenerator final : public IGiftTypeGenerator
{
public:
    int Generate(ContainerType type) override { return Answer(type, -1, -1); }
    int Generate(ContainerType type, int lowestPossible) override { return Answer(type, lowestPossible, -1); }
    int Generate(ContainerType type, int lowestPossible, int highestPossible) override
    {
        return Answer(type, lowestPossible, highestPossible);
    }

    std::deque<int> levels;
    std::vector<std::string> asked;

private:
    int Answer(ContainerType type, int lowest, int highest)
    {
        asked.push_back(Engine::EnumToString(type) + " " + std::to_string(lowest) + ".." +
                        std::to_string(highest));
        // With no level lined up the lowest bound is the answer, which is -1 for the form that
        // names no bounds. The question has been noted by then, so it shows in asked all the same.
        if (levels.empty())
            return lowest;
        const int level = levels.front();
        levels.pop_front();
        return level;
    }
};

// What the handler asked of one dialog layout, in order; the buttons are pressed by the test.
class RecordingSurpriseBox final : public Views::ISurpriseBoxView
{
public:
    explicit RecordingSurpriseBox(std::string id) : id(std::move(id)) {}

    Engine::Sink<AnimalTile&> OnUpgradeButtonPressed() override { return upgrade_; }
    Engine::Sink<AnimalTile&> OnGemUpgradeButtonPressed() override { return gems_; }
    Engine::Sink<AnimalTile&> OnCloseButtonPressed() override { return close_; }
    void UpdateView(AnimalTile& tile, int numUpgrades) override
    {
        // For tile L3 and two levels this notes "UpdateView L3 +2". The name is read now, so a
        // later upgrade of the tile does not change the entry.
        calls.push_back("UpdateView " + tile.Data().AnimalName + " +" + std::to_string(numUpgrades));
        shown = &tile;
    }
    void SetUpgradeButtonEnabled(bool enabled) override { calls.push_back(enabled ? "Enable" : "Disable"); }
    void HideUpgrade() override { calls.push_back("HideUpgrade"); }
    void QueueForDisplay() override { calls.push_back("Queue"); }
    bool DestroyOnClose() const override { return false; }
    void SetDestroyOnClose(bool) override {}
    void Destroy() override {}

    // As the dialog does: the advert button disables the upgrade buttons first.
    void PressUpgrade()
    {
        // Goes through the recorded method, so "Disable" stands in calls ahead of whatever the
        // handler asks in reply.
        SetUpgradeButtonEnabled(false);
        upgrade_.Invoke(*shown);
    }
    void PressGems() { gems_.Invoke(*shown); }
    void PressClose() { close_.Invoke(*shown); }

    std::string id;
    std::vector<std::string> calls;
    AnimalTile* shown = nullptr;

private:
    Engine::Event<AnimalTile&> upgrade_;
    Engine::Event<AnimalTile&> gems_;
    Engine::Event<AnimalTile&> close_;
};

// Keeps the balance and a list of the changes with their reasons. The balance event can be
// subscribed to but is not raised here, so code under test hears of no change through it.
class GemWallet final : public Game::ICurrencyTracker
{
public:
    Engine::Sink<> OnBalanceUpdated() override { return updated_; }
    void RewardGems(std::int64_t amount, Game::GemRewardReason reason) override
    {
        // The amount is added with its sign and without a floor: from 10 gems, an amount of -15
        // leaves -5.
        gems += amount;
        changes.emplace_back(amount, reason);
    }
    void AddCoins(float) override {}
    void AddMergePoints(std::int64_t) override {}
    std::int64_t GemBalance() override { return gems; }

    std::int64_t gems = 0;
    std::vector<std::pair<std::int64_t, Game::GemRewardReason>> changes;

private:
    Engine::Event<> updated_;
};

// Filtering and queueing go into one list, so a test can check the order of the two; the other
// calls leave no trace.
class RecordingGemStore final : public Kestrix::Views::IPurchasesView
{
public:
    void ClearItems() override {}
    void UpdateCatalog() override {}
    void FilterGems() override { calls.push_back("FilterGems"); }
    void QueueForDisplay() override { calls.push_back("QueueForDisplay"); }
    bool DestroyOnClose() const override { return false; }
    void SetDestroyOnClose(bool) override {}
    void Destroy() override {}
    std::vector<std::string> calls;
};

// A board of four slots over twelve animals ("L0" to "L11") with the gift handler over scripted
// gift rules and dialogs, the gem wallet, the recording celebrations and the achievement record.
struct GiftTapWorld
{
    // Setup runs in the initializer list, before the other members exist; the handler is made in
    // the body, once the doubles it is given have been constructed.
    explicit GiftTapWorld(std::map<std::string, std::string> remoteValues = {})
        : world(Setup(std::move(remoteValues)))
    {
        auto& audio = world.clips->gameObject().CreateChild("reward").AddComponent<Engine::AudioSource>();
        audio.SetClip(std::make_shared<Engine::AudioClip>("reward", 0.2f));
        world.clips->reward = audio;
        handler = std::make_unique<GiftClickHandler>(
            oldView, newView, new2View, celebrations, *world.board, generator, world.analytics,
            world.container.Resolve<Game::AnimalXpAwards>(), texts, wallet, *world.remoteSettings, gemStore,
            world.saveManager, bus(), achievements, rules, *world.clips, random);
        // Recording starts before a test acts, so signals fired by the first click are already
        // caught.
        counts = &world.Record<Kestrix::Achievement::AdRewardCountsSignal>();
        adRequests = &world.Record<AdSignals::TryShowRewardedVideo>();
    }

    using AdSignals = Kestrix::Util::Ads::Mediation::AdSignals;

    static Game::Tests::BoardSetup Setup(std::map<std::string, std::string> remoteValues)
    {
        Game::Tests::BoardSetup setup;
        setup.animals = Game::Tests::NumberedAnimals(12);
        setup.remoteValues = std::move(remoteValues);
        setup.bindLoop = [](Game::Tests::BoardWorld& w, Di::Container& c)
        {
            // The container gets the board world's wallet, while the handler is handed
            // GiftTapWorld's own; checks of gems spent or won by gift taps must read the latter.
            c.Bind<Game::ICurrencyTracker>().FromInstance(w.wallet);
            c.Bind<Game::IExperienceTracker>().FromInstance(w.experience);
            c.DeclareSignal<AdSignals::TryShowRewardedVideo>().OptionalSubscriber();
            c.DeclareSignal<AdSignals::VideoCompleted>().OptionalSubscriber();
        };
        return setup;
    }

    Di::SignalBus& bus() { return world.container.Resolve<Di::SignalBus>(); }

    // A gift of the type on slot 0, opened with the level the rules draw.
    AnimalTile& Open(ContainerType type, int level, int nextTarget)
    {
        world.Load({{0, {0, type}}});
        // Assigning replaces leftovers from an earlier Open: the first question gets level, the
        // second nextTarget, and further ones fall back to their lowest bound. This has to happen
        // before the click, which asks the questions.
        generator.levels = {level, nextTarget};
        AnimalTile& tile = world.TileAt(0);
        handler->HandleClick(tile);
        return tile;
    }

    // Plays the advert service's part. The error state and the grant are passed on as given, with
    // no check that a video was asked for, so a test can also send an unexpected answer.
    void Answer(Kestrix::Util::Ads::AdPlacementType placement,
                Kestrix::Util::Ads::Mediation::AdErrorState error, bool granted)
    {
        bus().Fire(AdSignals::VideoCompleted{placement, error, granted});
    }

    std::vector<std::string> DesignEvents() const
    {
        std::vector<std::string> events;
        // Makes one text per event from its name and the value of its first parameter; an event
        // without parameters keeps the space after its name, which expected texts must include.
        for (const auto& event : world.analytics.events)
            events.push_back(event.name + " " +
                             (event.parameters.empty() ? "" : event.parameters.begin()->second));
        return events;
    }

    Game::Tests::BoardWorld world;
    RecordingSurpriseBox oldView{"Old"};
    RecordingSurpriseBox newView{"New"};
    RecordingSurpriseBox new2View{"New2"};
    Commands::Tests::RecordingCelebrations celebrations;
    ScriptedGenerator generator;
    FixedGiftStrategy rules;
    Kestrix::Localization::Tests::FakeTextProvider texts{{{"BEST_BASKETS_MAX_LEVEL", "Best of the best!"}}};
    GemWallet wallet;
    RecordingGemStore gemStore;
    Kestrix::Testing::RecordingRecordSaveManager<Kestrix::SaveData::AchievementState> achievements;
    Engine::Testing::ScriptedRandomSource random{{}};
    // Declared after the doubles it was given, so it is destroyed before them.
    std::unique_ptr<GiftClickHandler> handler;
    std::vector<Kestrix::Achievement::AdRewardCountsSignal>* counts = nullptr;
    std::vector<AdSignals::TryShowRewardedVideo>* adRequests = nullptr;
};

} // namespace Zoravel::Gifts::Testing
