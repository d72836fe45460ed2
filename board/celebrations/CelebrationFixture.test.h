/*
 * Sets up a board world in which celebration overlays can be spawned, queued, tapped and closed,
 * with fakes that record what the code under test asks for. CelebrationWorld owns the fakes and
 * puts two hooks into the board setup: one creates the canvas and shared sprites, the other binds
 * the fakes, the templates and the pools. The board world is built last from those hooks and
 * destroyed first, since its container refers to the fakes. A test then changes fields or raises
 * events on a fake, steps the harness and reads the recorded lists.
 */
#pragma once

#include "board/celebrations/FancyUnlockView.h"
#include "board/economy/GemRewardReason.h"
#include "board/economy/ICurrencyGranter.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/economy/IExperienceTracker.h"
#include "board/grid/BoardFixture.test.h"
#include "board/hud/CommonUISprites.h"
#include "board/accessories/AnimalBrowserItemView.h"
#include "board/tutorial/boost/BoostTutorialManager.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/data/worlds/WorldSet.h"
#include "core/util/ads/IInterstitialController.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/images/ScreenShot.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "core/views/ViewDisplayManager.h"
#include "core/views/dialogs/PopupDialogView.h"
#include "core/views/dialogs/UserPromptDialogView.h"
#include "platform/render/PlayableDirector.h"
#include "platform/services/share/IShareSheet.h"
#include "platform/testing/UiObjects.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Zoravel::Game::Tests
{

// The interstitial breaks asked for; each goes on at once, as when no advert is loaded.
class RecordingInterstitials final : public Kestrix::Util::Ads::IInterstitialController
{
public:
    void InsertInterstitialIfNecessary(Kestrix::Util::Ads::AdPlacementType placement,
                                       std::function<void()> onComplete) override
    {
        // Recorded before the callback runs, so code called from it already finds this placement
        // in the list.
        placements.push_back(placement);
        // With a journal attached, the break is logged among the other steps a test writes there,
        // which lets the test check their order.
        if (journal != nullptr)
            journal->push_back("interstitial");
        // Callers may pass an empty function, as the new-animal controller does, and calling an
        // empty std::function throws.
        if (onComplete)
            onComplete();
    }

    std::vector<Kestrix::Util::Ads::AdPlacementType> placements;
    // Not owned: the test supplies the vector and must keep it alive as long as breaks may be
    // asked for. Null means no logging.
    std::vector<std::string>* journal = nullptr;
};

// The shares handed to the sheet; a share fails when told to.
class RecordingShareSheet final : public Services::IShareSheet
{
public:
    bool Share(const Services::ShareRequest& request) override
    {
        // Stored before the result is chosen, so a share that fails is listed too.
        requests.push_back(request);
        return !failing;
    }

    std::vector<Services::ShareRequest> requests;
    bool failing = false;
};

// A wallet with a gem balance that the gem rewards raise.
class GemWallet final : public ICurrencyTracker
{
public:
    struct GemReward
    {
        std::int64_t amount;
        GemRewardReason reason;
        // Lets a test compare the whole rewards list with an expected one.
        bool operator==(const GemReward&) const = default;
    };

    // The methods here change the numbers without raising this event; a test that needs listeners
    // to react raises updated itself.
    Engine::Sink<> OnBalanceUpdated() override { return updated; }
    void RewardGems(std::int64_t amount, GemRewardReason reason) override
    {
        // Balance and log move together: from the starting 10, a reward of 5 leaves gems at 15 and
        // adds one entry with amount 5 and its reason.
        gems += amount;
        rewards.push_back({amount, reason});
    }
    // Coins are only logged; they have no balance here and do not touch the gems.
    void AddCoins(float amount) override { coins.push_back(amount); }
    void AddMergePoints(std::int64_t) override {}
    std::int64_t GemBalance() override { return gems; }

    std::int64_t gems = 10;
    std::vector<GemReward> rewards;
    std::vector<float> coins;
    Engine::Event<> updated;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace that
// encloses GemWallet. A reason without a registered name prints as "?", so 5 gems would read "5
// for ?".
inline void PrintTo(const GemWallet::GemReward& reward, std::ostream* out)
{
    *out << reward.amount << " for " << Engine::EnumName(reward.reason).value_or("?");
}

// The experience events raised by the test; the advert-opened level set by it.
class ScriptedExperience final : public IExperienceTracker
{
public:
    // Independent of the events below: raising levelUp does not change this field, so a test that
    // needs both sets the level first and then raises the event.
    int level = 1;
    int extendedLevel = 0;
    int CurrentLevel() const override { return level; }
    int ExperiencePoints() const override { return 0; }
    int ExtendedLevel() const override { return extendedLevel; }
    bool ExtendedLevelsAvailable() const override { return false; }
    // The same answer for every level, so progress figures do not shift when a test changes the
    // level.
    int GetXpForNextLevel(int) const override { return 37; }
    // Adding points changes nothing and raises nothing; a test drives pointsAdded directly.
    void AddExperiencePoints(int) override {}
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

// An income fixed by the test.
class FixedIncome final : public ICurrencyGranter
{
public:
    // May be changed in mid-test; the next query returns the new figure, but rate is not raised by
    // the change.
    float perSecond = 2.0f;
    Engine::Sink<float> OnCoinRateUpdated() override { return rate; }
    float GetCurrencyMultiplier() override { return 1.0f; }
    float GetCurrencyPerSecond() override { return perSecond; }
    Engine::Event<float> rate;
};

// The board world with the celebration overlay: the camera canvas, the overlay's pool and the
// display queue, the texts, the shared sprites and the fakes of the loop around the rewards.
// `bind` adds the services under test.
// The boost tutorial as the level-up reward asks it, by the tutorial's own rule.
class BoostTutorialRule final : public Tutorial::IBoostTutorial
{
public:
    using Inject = Di::Deps<Kestrix::SaveData::ISaveManager&, Kestrix::Util::IServerSettings&>;
    BoostTutorialRule(Kestrix::SaveData::ISaveManager& saves, Kestrix::Util::IServerSettings& settings)
        : saves_(saves), settings_(settings)
    {
    }
    bool ShouldShowTutorial() const override
    {
        // Reads the saved settings at each call instead of caching an answer, so a change made to
        // the save during a test counts at the next question.
        return Tutorial::Boost::BoostTutorialManager::ShouldShowTutorial(saves_.Settings(), settings_);
    }

private:
    Kestrix::SaveData::ISaveManager& saves_;
    Kestrix::Util::IServerSettings& settings_;
};

// Must stay at one address for its whole life: the hooks capture this, and the container is bound
// to members of this object. A test can therefore alter a fake after construction and the services
// see the change.
class CelebrationWorld
{
public:
    // The caller's scene hook is kept and run after the fixture's own. The bindLoop hook is
    // replaced, so extra services go in through bind.
    explicit CelebrationWorld(BoardSetup setup = BoardSetup(),
                              std::function<void(CelebrationWorld&, Di::Container&)> bind = {})
    {
        // Copied out first because the next statement overwrites setup.scene, and the new hook
        // still has to call the old one.
        auto scene = setup.scene;
        setup.scene = [this, scene](Engine::Scene& s)
        {
            // The name must match the one FancyUnlockView looks up when it is spawned. Under
            // another name the overlay would not be moved here, and Shown() would not find it.
            cameraCanvas = &Engine::Testing::CreateCanvas(s, "CameraCanvas").gameObject();
            Engine::GameObject& holder = s.CreateGameObject("CommonSprites");
            Views::CommonUISprites::BuildTemplate(holder);
            // Kept for the bind hook, which dereferences it; the scene hook therefore has to run
            // before the bindings are made.
            sprites = holder.GetComponent<Views::CommonUISprites>();
            if (scene)
                scene(s);
        };
        setup.bindLoop = [this, bind](BoardWorld& w, Di::Container& c)
        {
            // Templates are registered ahead of the pools and factories, since a pool with an
            // initial size needs its template path to resolve when it fills.
            w.harness->runtime().resources().RegisterTemplate(FancyUnlockView::TemplatePath,
                                                              &FancyUnlockView::BuildTemplate);
            w.harness->runtime().resources().RegisterTemplate(Views::AnimalBrowserItemView::TemplatePath,
                                                              &Views::AnimalBrowserItemView::BuildTemplate);
            c.Bind<Services::IShareSheet>().FromInstance(shareSheet);
            c.Bind<Kestrix::Util::ScreenShot>().AsSingle();
            c.BindPool<Views::AnimalBrowserItemView::Pool>()
                .WithInitialSize(1)
                .FromComponentInNewPrefabResource(Views::AnimalBrowserItemView::TemplatePath)
                .UnderTransformGroup(Views::AnimalBrowserItemView::Group);
            c.Bind<ICurrencyTracker>().FromInstance(wallet);
            c.Bind<IExperienceTracker>().FromInstance(experience);
            c.Bind<ICurrencyGranter>().FromInstance(income);
            c.Bind<Kestrix::Util::Ads::IInterstitialController>().FromInstance(interstitials);
            c.Bind<Kestrix::Localization::ILocalizedTextProvider>().FromInstance(texts);
            c.Bind<Kestrix::Util::NumberFormatter>().FromInstance(formatter);
            c.Bind<Data::WorldSet>().FromInstance(worlds);
            c.Bind<Views::CommonUISprites>().FromInstance(*sprites);
            // Uses the real rule class rather than a fixed answer, so the level-up reward sees the
            // tutorial state that the save and server settings give.
            c.Bind<Tutorial::IBoostTutorial>().To<BoostTutorialRule>().AsSingle();
            c.BindFactory<Kestrix::Views::PopupDialogView::Factory>().FromComponentInNewPrefabResource(
                Kestrix::Views::PopupDialogView::TemplatePath);
            c.BindFactory<Kestrix::Views::UserPromptDialogView::Factory>().FromComponentInNewPrefabResource(
                Kestrix::Views::UserPromptDialogView::TemplatePath);
            c.Bind<Kestrix::Views::IViewDisplayManager>().To<Kestrix::Views::ViewDisplayManager>().AsSingle();
            c.BindPool<FancyUnlockView::Pool>()
                .WithInitialSize(FancyUnlockView::InitialPoolSize)
                .FromComponentInNewPrefabResource(FancyUnlockView::TemplatePath)
                .UnderTransformGroup(FancyUnlockView::Group);
            // Runs last, when the fixture's own bindings are in place for the test's services to
            // depend on. The container is passed in because container() reads world, which is
            // still empty while BoardWorld is being constructed.
            if (bind)
                bind(*this, c);
        };
        // One world with a known colour, added before the board world is built. It lets a test
        // tell a colour found in the set, dayColor, from the white used for a world without one.
        Data::WorldData day;
        day.WorldId = WorldId::World1;
        day.UnlockBackgroundColor = dayColor;
        worlds.Worlds.push_back(day);
        world.emplace(std::move(setup));
    }

    // Ends the board world while the fakes, texts and events it refers to still exist.
    ~CelebrationWorld() { world.reset(); }

    BoardWorld& board() { return *world; }
    Engine::Testing::Harness& harness() { return *world->harness; }
    Di::Container& container() { return world->container; }
    FancyUnlockView::Pool& pool() { return container().Resolve<FancyUnlockView::Pool>(); }
    Kestrix::Views::IViewDisplayManager& display() { return container().Resolve<Kestrix::Views::IViewDisplayManager>(); }

    // The overlay on screen, or null.
    FancyUnlockView* Shown() const
    {
        // Inactive objects are left out, so an overlay waiting in the display queue does not count
        // as shown. With several active, the first one found is returned.
        for (FancyUnlockView* view : cameraCanvas->GetComponentsInChildren<FancyUnlockView>(false))
            return view;
        return nullptr;
    }

    // A tap far from the board, in the top corner of the screen.
    void TapScreen() { world->finger->Tap({40.0f, 1880.0f}); }

    // Steps until the shown overlay's timeline reaches the time (the fade-in comes first).
    void PlayTo(const Engine::PlayableDirector& timeline, double seconds)
    {
        // A timeline that does not get there within the limit of 2000 fails the test, but
        // ASSERT_TRUE leaves only this helper; the calling test carries on with its next line.
        ASSERT_TRUE(harness().StepUntil([&] { return timeline.time() >= seconds; }, 2000));
    }

    const Engine::Color dayColor{0.9f, 0.6f, 0.2f, 1.0f};
    GemWallet wallet;
    ScriptedExperience experience;
    FixedIncome income;
    RecordingInterstitials interstitials;
    RecordingShareSheet shareSheet;
    Kestrix::Localization::Tests::FakeTextProvider texts{{
        {"LEVEL_UP", "Level up!"},
        {"MORE_SPACE_UNLOCKED", "More space!"},
        {"FREE_PLATFORM", "Free platform!"},
        {"MAX_LEVEL_MERGE", "Top merge!"},
        {"MAX_LEVEL_MERGE_HEART_GIFT", "XX hearts"},
        {"MAX_LEVEL_MERGE_GEM_GIFT", "XX gems"},
        {"NEW_CRITTER_TITLE", "New critter!"},
        {"THOUSAND_LONG", "thousand"},
        {"THOUSAND_SHORT", "K"},
    }};
    // Built from texts, so it has to be declared after it: members are initialised in declaration
    // order.
    Kestrix::Util::NumberFormatter formatter{texts};
    Data::WorldSet worlds;
    Engine::GameObject* cameraCanvas = nullptr;
    Views::CommonUISprites* sprites = nullptr;
    // Declared last because it depends on the members above, and optional because the hooks must
    // be ready before it can be built.
    std::optional<BoardWorld> world;
};

} // namespace Zoravel::Game::Tests
