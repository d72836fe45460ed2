/*
 * Plays the mega drop through its real tab, dialog and commands, with fakes around them for saves,
 * wallet, board, level and celebrations. A MegaDropWorld sets the player's state in its
 * constructor, and Start then activates the remote values and builds the container on top of it.
 * Tests press the buttons as a player would; no advert plays, so the request is only recorded and
 * the test fires the answer itself. What follows is read from the fakes: the saved count, the
 * tiles on the board, the gems paid and the celebrations shown.
 */
#include "board/economy/IExperienceTracker.h"
#include "board/grid/ISnapGrid.h"
#include "board/grid/StubSnapGrid.test.h"
#include "board/hud/CommonUISprites.h"
#include "board/spawning/ITileSpawner.h"
#include "board/spawning/TarnwickFiller.h"
#include "board/tutorial/TutorialComplete.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/NotificationsData.h"
#include "core/testing/FakeSharedOverlayView.h"
#include "core/testing/FakeViewDisplayManager.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/testing/TestRemoteSettings.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "core/views/AudioClips.h"
#include "core/views/tabs/Tab.h"
#include "core/views/tabs/TabManager.h"
#include "monetisation/ads/AdOfferFakes.test.h"
#include "monetisation/ads/AdTestKit.test.h"
#include "monetisation/ads/MegaBundleDropCommand.h"
#include "monetisation/ads/MegaBundleTab.h"
#include "monetisation/ads/MegaBundleView.h"
#include "monetisation/ads/TryShowRewardedCommand.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/testing/UiObjects.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

namespace Zoravel::Commands
{
namespace
{

using Kestrix::Util::Ads::AdPlacementType;
using Kestrix::Util::Ads::Mediation::AdErrorState;
using Kestrix::Util::Ads::Mediation::AdSignals;
using Kestrix::Views::TabId;
using ::testing::ElementsAre;

// A board of a number of seats: each spawn takes one, and the board can spawn while one is free.
class SeatBoard final : public Game::Tests::StubSnapGrid, public Game::ITileSpawner
{
public:
    bool CanSpawn() override { return tiles < seats; }
    void SpawnSpecialDelivery(const Game::SnapResult&) override {}
    // Only spawns of type -1 take a seat. A drop of any other type would leave the count short and
    // fail the checks for twelve tiles.
    void SpawnTile(Engine::Vector3, int type, bool, Game::ContainerType) override
    {
        if (tiles < seats && type == -1)
            ++tiles;
    }

    int PositionsAvailable() const override { return seats; }
    int TileCount() const override { return tiles; }
    int MaxPlatforms() const override { return seats; }
    // The exact opposite of CanSpawn, so the grid and the spawner agree on when the board is full.
    bool IsFull() const override { return tiles >= seats; }

    // With the starting values eight seats are free. Tests write tiles directly to empty the board
    // again.
    int seats = 12;
    int tiles = 4;
};

// A level the test sets by hand. Experience calls do nothing, so the level moves only through
// LevelUp, which raises the event, or through a direct write to level, which raises none.
class LevelTracker final : public Game::IExperienceTracker
{
public:
    int CurrentLevel() const override { return level; }
    int ExperiencePoints() const override { return 0; }
    int ExtendedLevel() const override { return 0; }
    bool ExtendedLevelsAvailable() const override { return false; }
    int GetXpForNextLevel(int) const override { return 10; }
    void AddExperiencePoints(int) override {}
    void AddFreePlatform() override {}
    Engine::Sink<int> OnLevelUp() override { return levelUp; }
    Engine::Sink<int, int> OnExperiencePointsAdded() override { return added; }
    // Shares the event with OnExperiencePointsAdded; these tests invoke neither, so the sharing is
    // never heard.
    Engine::Sink<int, int> OnFreePlatformAdded() override { return added; }
    Engine::Sink<> OnUpdatePlatforms() override { return updated; }

    void LevelUp()
    {
        // Raised before the event goes out, so a listener that asks CurrentLevel sees the same
        // number as the event carries: from 14 both say 15.
        ++level;
        levelUp.Invoke(level);
    }

    int level = 15;
    Engine::Event<int> levelUp;
    Engine::Event<int, int> added;
    Engine::Event<> updated;
};

// The mega drop as the world scene wires it: the side-tab strip with the mega-drop tab made from
// its template through the container, the dialog, the command and the rewarded request, over a
// board of twelve seats holding four tiles, the remote settings and the player records. Each
// world starts once, so a table of cases makes one per case.
struct MegaDropWorld
{
    // The defaults describe a player who sees the tab once it is switched on: tutorial progress 6,
    // level 15, no gems and nothing counted. The state is written here, ahead of Start, because
    // the tab and the command are made there and must find it in place.
    explicit MegaDropWorld(std::int64_t gems = 0, int count = 0, int tutorialProgress = 6, int level = 15)
    {
        text.Set("BONUS_GIFT_TITLE", "Bonus gift!");
        text.Set("MEGA_DROP_TITLE", "Mega drop!");
        // The XX is the placeholder for the amount; the claim test expects "You earned 7 gems!"
        // from it.
        text.Set("MAX_LEVEL_MERGE_GEM_GIFT", "You earned XX gems!");
        wallet.gems = gems;
        saves.settings.MegaBundleDropAdWatchCount = count;
        saves.playerData.TutorialProgress = tutorialProgress;
        experience.level = level;
        // Registered before Start, so that the template is there when the tab is made from it.
        harness.runtime().resources().RegisterTemplate("Prefabs/Tabs/MegaBundleTab", &BuildTab);
        Build(harness.activeScene());
        // Listening begins before Start, so warnings logged while the container is being built are
        // caught as well.
        logged = harness.runtime().logger().messageReceived().Add(
            [this](const std::string& message, const std::string&, Engine::LogType type)
            {
                if (type == Engine::LogType::Warning)
                    warnings.push_back(message);
            });
    }
    // Disposes the container while every member is still alive, so whatever it tears down can
    // still reach the fakes and the scene.
    ~MegaDropWorld() { container.Dispose(); }
    // The container and the callbacks hold references and pointers to this object's members, which
    // a copy would leave pointing at the old world.
    MegaDropWorld(const MegaDropWorld&) = delete;
    MegaDropWorld& operator=(const MegaDropWorld&) = delete;

    // The remote values, then the scene's container and its first frame.
    void Start(const std::map<std::string, std::string>& values = {{"MegaBundleDropEnabled", "true"}})
    {
        // Activated before anything is bound or built, so that the first read of a setting already
        // gives the test's value.
        remote.SetAndActivate(values);
        container.InstallSignalBus();
        container.DeclareSignal<Tutorial::TutorialComplete>();
        container.DeclareSignal<MegaBundleDropCommand::WatchAdAndDropSignal>();
        container.DeclareSignal<MegaBundleDropCommand::ClaimRewardSignal>();
        container.DeclareSignal<AdSignals::VideoCompleted>().OptionalSubscriber();
        container.DeclareSignal<AdSignals::TryShowRewardedVideo>();
        container.DeclareSignal<AdSignals::ShowRewardedVideo>().OptionalSubscriber();
        container.Bind<Di::Container>().FromInstance(container);
        container.Bind<Kestrix::Views::ISharedOverlayView>().FromInstance<Kestrix::Views::ISharedOverlayView>(overlay);
        container.Bind<Kestrix::Views::AudioClips>().FromInstance(*clips);
        container.Bind<Kestrix::Views::IViewDisplayManager>().FromInstance<Kestrix::Views::IViewDisplayManager>(queue);
        container.Bind<Kestrix::Analytics::IAnalyticsProvider>().FromInstance<Kestrix::Analytics::IAnalyticsProvider>(
            remote.analytics);
        container.Bind<Kestrix::Util::IServerSettings>().FromInstance(remote.settings());
        container.Bind<Kestrix::SaveData::ISaveManager>().FromInstance<Kestrix::SaveData::ISaveManager>(saves);
        container.Bind<Kestrix::Localization::ILocalizedTextProvider>()
            .FromInstance<Kestrix::Localization::ILocalizedTextProvider>(text);
        container.Bind<Kestrix::Util::NumberFormatter>().FromInstance(formatter);
        container.Bind<Kestrix::Data::NotificationsData>().FromInstance(dots);
        container.Bind<Tweens::TweenSystem>().FromInstance(tweens);
        container.Bind<Game::IExperienceTracker>().FromInstance<Game::IExperienceTracker>(experience);
        container.Bind<Game::ICurrencyTracker>().FromInstance<Game::ICurrencyTracker>(wallet);
        container.Bind<IShowFancyUnlockCommand>().FromInstance<IShowFancyUnlockCommand>(celebrations);
        container.Bind<Views::CommonUISprites>().FromInstance(*sprites);
        // The same board is bound as grid and as spawner, so each tile spawned shows at once in
        // the grid's counts.
        container.Bind<Game::ISnapGrid>().FromInstance<Game::ISnapGrid>(board);
        container.Bind<Game::ITileSpawner>().FromInstance<Game::ITileSpawner>(board);
        container.Bind<Game::TarnwickFiller>().AsSingle();
        container.BindPool<Kestrix::Views::Tab::Pool>()
            .FromComponentInNewPrefabResource(Kestrix::Views::Tab::GenericTemplatePath)
            .UnderTransformGroup("Tabs");
        container.BindInterfacesAndSelfTo<Kestrix::Views::TabManager>().FromComponentInHierarchy().AsSingle().NonLazy();
        // Looked up in the scene, so Build must already have made the dialog; it does so in the
        // constructor.
        container.Bind<Views::MegaBundleView>().FromComponentInHierarchy().AsSingle();
        container.BindInterfacesAndSelfTo<Kestrix::Util::Ads::TryShowRewardedCommand>().AsSingle().NonLazy();
        container.BindInterfacesAndSelfTo<MegaBundleDropCommand>().AsSingle();
        // The bindings have to be complete by now: attaching the scene and starting the container
        // is what puts them to use.
        container.AttachScene(harness.runtime(), &harness.activeScene());
        container.Start();
        signals = container.signals();
        // Takes the place of the advert itself. The request's type is noted and nothing is
        // answered until the test calls Answer.
        requests = signals->Subscribe<AdSignals::ShowRewardedVideo>(
            [this](const AdSignals::ShowRewardedVideo& s) { adverts.push_back(s.type); });
        harness.Step();
    }

    // Builds the tab's template in code: background, icon and button, with the MegaBundleTab
    // beside the Tab on the same object. Both components point at one icon image, so that
    // SetTabImage on the one changes what is seen through the other.
    static void BuildTab(Engine::GameObject& root)
    {
        Engine::UI::RectTransform::Of(root).SetSizeDelta({75.0f, 75.0f});
        auto& tab = root.AddComponent<Kestrix::Views::Tab>();
        tab.BackgroundImage =
            Engine::UI::RectTransform::Create(root, "Background").gameObject().AddComponent<Engine::UI::Image>();
        tab.IconImage = Engine::UI::RectTransform::Create(root, "Icon").gameObject().AddComponent<Engine::UI::Image>();
        tab.Button = root.AddComponent<Engine::UI::Button>();
        root.AddComponent<UI::MegaBundleTab>().tabImage = tab.IconImage;
    }

    // Makes by hand the objects that the container later finds in the hierarchy or gets as
    // instances. It runs from the constructor, so tests can reach the manager and the view before
    // Start.
    void Build(Engine::Scene& scene)
    {
        auto& canvas = Engine::Testing::CreateCanvas(scene, "CameraCanvas");
        canvas.gameObject().AddComponent<Engine::UI::CanvasScaler>();
        manager = &Engine::UI::RectTransform::Create(canvas.gameObject(), "TabManager")
                       .gameObject()
                       .AddComponent<Kestrix::Views::TabManager>();
        // The only tab in the registry, so nothing else on the strip can influence whether it
        // shows.
        manager->TabRegistry = {{TabId::MegaDrop, {}, Kestrix::Views::TabPos::Left, 2, "MegaBundleTab", {}}};
        clips = &scene.CreateGameObject("AudioClips").AddComponent<Kestrix::Views::AudioClips>();
        sprites = &scene.CreateGameObject("Sprites").AddComponent<Views::CommonUISprites>();
        // The celebration checks compare by sprite name: "Bundle" after a watch, "icon_gem" after
        // a claim.
        sprites->Gem = std::make_shared<const Engine::Sprite>("icon_gem", Engine::Vector2{10, 10}, 1.0f);
        sprites->Bundle = std::make_shared<const Engine::Sprite>("Bundle", Engine::Vector2{10, 10}, 1.0f);

        Engine::GameObject& dialog =
            Engine::UI::RectTransform::Create(canvas.gameObject(), "pnlMegaBundleView").gameObject();
        view = &dialog.AddComponent<Views::MegaBundleView>();
        // Adds a named child with a RectTransform and hands back its object, ready for a
        // component.
        const auto part = [](Engine::GameObject& parent, const char* name) -> Engine::GameObject&
        { return Engine::UI::RectTransform::Create(parent, name).gameObject(); };
        view->btnClose = part(dialog, "Close").AddComponent<Engine::UI::Button>();
        view->btnWatchAd = part(dialog, "Watch").AddComponent<Engine::UI::Button>();
        Engine::GameObject& panel = part(dialog, "AdWatchPanel");
        // The claim button, count, fill and gift hang under this panel and vanish with it. The
        // watch and close buttons sit on the dialog itself, so a player over the gem ceiling can
        // still watch for a full board.
        view->adWatchPanel = panel;
        view->btnClaimGift = part(panel, "Claim").AddComponent<Engine::UI::Button>();
        view->txtAdWatchCount = part(panel, "Count").AddComponent<Engine::UI::Text>();
        view->imgAdWatchCount = part(panel, "Fill").AddComponent<Engine::UI::Image>();
        view->txtGiftAmount = part(panel, "Gift").AddComponent<Engine::UI::Text>();
        view->imgGiftIcon = part(panel, "GiftIcon").AddComponent<Engine::UI::Image>();
        // Starts hidden, so that DialogShown turns true only through a tap on the tab.
        dialog.SetActive(false);
    }

    // The result of Find is used without a null check here and in TabView, so call them only after
    // Start.
    bool TabShown() const { return manager->Find(TabId::MegaDrop)->IsVisible; }
    Kestrix::Views::Tab& TabView() const { return *manager->Find(TabId::MegaDrop)->TabView; }
    int Count() const { return saves.settings.MegaBundleDropAdWatchCount; }
    bool DialogShown() const { return view->gameObject().activeSelf(); }
    bool PanelShown() const { return view->adWatchPanel->activeSelf(); }

    // The dialog, opened as a tap on the tab opens it.
    void Open()
    {
        // Goes through the real button, so the tab must exist; the step after it gives the dialog
        // a frame before the test reads it.
        TabView().Button->Press();
        harness.Step();
    }
    // Fires the completion signal directly. It does not check that an advert was asked for, which
    // lets tests send late answers and answers for another placement.
    void Answer(AdPlacementType type, AdErrorState error, bool granted)
    {
        signals->Fire(AdSignals::VideoCompleted{type, error, granted});
    }
    // A watch from the dialog, answered as a rewarded advert watched to its end answers; then the
    // player merges the board back down to four tiles.
    void Watch()
    {
        Open();
        view->btnWatchAd->Press();
        // One finished advert brings two answers, the granted one and then one without a grant.
        // The second must neither count again nor undo the first.
        Answer(AdPlacementType::MegaDrop, AdErrorState::None, true);
        Answer(AdPlacementType::MegaDrop, AdErrorState::None, false);
        // Without this the board would stay at twelve and the next watch would find no free seat.
        board.tiles = 4;
    }
    // Matches by name alone; a test that cares about the parameters has to look through the events
    // itself.
    bool EventSent(const std::string& name) const
    {
        for (const auto& event : remote.analytics.events)
            if (event.name == name)
                return true;
        return false;
    }

    // The order of these members matters. The harness comes first because remote and tweens are
    // built from it, text comes before formatter and saves before dots. Destruction runs the other
    // way, so the harness outlives them all.
    Kestrix::Util::Ads::Mediation::Testing::SceneHarness harness;
    Kestrix::Testing::TestRemoteSettings remote{harness};
    Kestrix::Testing::RecordingSaveManager saves;
    Kestrix::Testing::FakeSharedOverlayView overlay;
    Kestrix::Testing::FakeViewDisplayManager queue;
    Kestrix::Localization::Tests::FakeTextProvider text;
    Kestrix::Util::NumberFormatter formatter{text};
    Kestrix::Data::NotificationsData dots{saves};
    Tweens::TweenSystem tweens{harness.runtime()};
    Kestrix::Util::Ads::Testing::RecordingWallet wallet;
    Kestrix::Util::Ads::Testing::RecordingCelebrations celebrations;
    LevelTracker experience;
    SeatBoard board;
    Di::Container container;
    // Null until Start, unlike the four pointers after it, which Build sets in the constructor.
    Di::SignalBus* signals = nullptr;
    Kestrix::Views::TabManager* manager = nullptr;
    Kestrix::Views::AudioClips* clips = nullptr;
    Views::CommonUISprites* sprites = nullptr;
    Views::MegaBundleView* view = nullptr;
    // The placements for which a rewarded advert was requested, in order; empty means that none
    // was asked for.
    std::vector<AdPlacementType> adverts;
    std::vector<std::string> warnings;
    // Declared after the vectors their callbacks write to, so both connections are gone before the
    // vectors are destroyed.
    Engine::ScopedConnection requests;
    Engine::ScopedConnection logged;
};

// All three conditions are needed together: the switch, tutorial progress 6 and the level.
TEST(MegaBundleTab, ShowsAtStartOnlyWhenSwitchedOnPastTheTutorialAtTheLevel)
{
    struct Case
    {
        std::map<std::string, std::string> values;
        int tutorialProgress;
        int level;
        bool shown;
    };
    const std::map<std::string, std::string> on{{"MegaBundleDropEnabled", "true"}};
    // Without a remote level the bar is 15, so 14 fails by one. Level 30 helps neither a player at
    // progress 5 nor one without the switch. A remote level of 3 moves the bar, and 3 passes where
    // 2 fails.
    for (const Case& c : {Case{on, 6, 15, true}, Case{on, 6, 14, false}, Case{on, 5, 30, false},
                          Case{{}, 6, 30, false}, Case{{{"MegaBundleDropEnabled", "true"}, {"MegaBundleDropLevel", "3"}}, 6, 3, true},
                          Case{{{"MegaBundleDropEnabled", "true"}, {"MegaBundleDropLevel", "3"}}, 6, 2, false}})
    {
        SCOPED_TRACE(::testing::Message() << c.values.size() << " values, tutorial " << c.tutorialProgress << ", level "
                                          << c.level);
        MegaDropWorld w(0, 0, c.tutorialProgress, c.level);
        w.Start(c.values);
        EXPECT_EQ(w.TabShown(), c.shown);
    }
}

TEST(MegaBundleTab, ALevelUpOrTheTutorialsEndBringsItInAndNothingTakesItOut)
{
    MegaDropWorld w(0, 0, 6, 14);
    w.Start();
    ASSERT_FALSE(w.TabShown());
    w.experience.LevelUp();
    EXPECT_TRUE(w.TabShown()) << "the level-up to 15";
    // The next level-up goes from 1 to 2, far under 15. A tab that simply followed the condition
    // would disappear here.
    w.experience.level = 1;
    w.experience.LevelUp();
    EXPECT_TRUE(w.TabShown()) << "never hidden again";

    MegaDropWorld tutorial(0, 0, 3, 20);
    tutorial.Start();
    ASSERT_FALSE(tutorial.TabShown());
    // The progress is saved before the signal goes out, because the signal carries no value and
    // the listener has to find 6 in the save.
    tutorial.saves.playerData.TutorialProgress = 6;
    tutorial.signals->Fire(Tutorial::TutorialComplete{});
    EXPECT_TRUE(tutorial.TabShown());
}

TEST(MegaBundleTab, ATapLogsItselfOpensTheDialogAndThenRaisesItsEvent)
{
    MegaDropWorld w;
    w.Start();
    // Each entry records whether the dialog was already open when the event arrived, so one list
    // checks both the order and that a tap raises the event once.
    std::vector<std::string> heard;
    Engine::ScopedConnection clicked = w.TabView().GetComponent<UI::MegaBundleTab>()->OnClickEvent().Add(
        [&] { heard.push_back(w.DialogShown() ? "click after the dialog" : "click before the dialog"); });
    w.Open();
    EXPECT_TRUE(w.DialogShown());
    EXPECT_THAT(heard, ElementsAre("click after the dialog"));
    ASSERT_TRUE(w.EventSent("MegaBundleTabClicked"));
    for (const auto& event : w.remote.analytics.events)
    {
        if (event.name == "MegaBundleTabClicked")
        {
            EXPECT_TRUE(event.parameters.empty());
        }
    }

    // Compared by pointer below: the icon must show this very sprite, not one that merely looks
    // the same.
    auto icon = std::make_shared<const Engine::Sprite>("tab_mega_drop", Engine::Vector2{56, 56}, 1.0f);
    w.TabView().GetComponent<UI::MegaBundleTab>()->SetTabImage(icon);
    EXPECT_EQ(w.TabView().IconImage->sprite(), icon);
}

// A watch fills the board whatever the balance; it counts toward the gift while the balance is at
// most the ceiling (100) or once counting has begun.
TEST(MegaBundleDrop, AWatchFillsEveryFreeSeatAndCountsOnlyUnderTheGemCeilingOrOnceCounting)
{
    struct Case
    {
        std::int64_t gems;
        int countBefore;
        int countAfter;
    };
    // 100 gems still count and 101 do not, so the ceiling itself is included. Once a count has
    // begun the balance no longer matters: 101 gems take 1 to 2, and 5000 take 7 to 8.
    for (const Case c : {Case{0, 0, 1}, Case{100, 0, 1}, Case{101, 0, 0}, Case{5000, 0, 0}, Case{101, 1, 2},
                         Case{5000, 7, 8}})
    {
        SCOPED_TRACE(::testing::Message() << c.gems << " gems, count " << c.countBefore);
        MegaDropWorld w(c.gems, c.countBefore);
        w.Start();
        w.Open();
        w.view->btnWatchAd->Press();
        // Checked before any answer is sent, so it is the press that hides the dialog and not the
        // outcome of the advert.
        EXPECT_FALSE(w.DialogShown()) << "the dialog hides before the advert";
        EXPECT_THAT(w.adverts, ElementsAre(AdPlacementType::MegaDrop));
        w.Answer(AdPlacementType::MegaDrop, AdErrorState::None, true);
        w.Answer(AdPlacementType::MegaDrop, AdErrorState::None, false);
        EXPECT_EQ(w.Count(), c.countAfter);
        // Four tiles at the start plus eight spawned, also in the cases where the watch did not
        // count.
        EXPECT_EQ(w.board.tiles, 12) << "every free seat holds a bundle";
        ASSERT_EQ(w.celebrations.shown.size(), 1u) << "one celebration for the two answers";
        EXPECT_EQ(w.celebrations.shown[0].title, "Bonus gift!");
        EXPECT_EQ(w.celebrations.shown[0].description, "Mega drop!");
        EXPECT_EQ(w.celebrations.shown[0].icon, "Bundle");
        // Watching never pays gems by itself; they come only from a claim.
        EXPECT_TRUE(w.wallet.rewards.empty());
    }
}

TEST(MegaBundleDrop, AFailedClosedOrForeignAnswerNeitherCountsNorFillsAndTheDialogWorksAgain)
{
    struct Case
    {
        AdPlacementType type;
        AdErrorState error;
        bool granted;
    };
    // In turn: no advert to show, one closed early, a grant that comes with an error, and a proper
    // grant for another placement. With 0 gems and a count of 2 a mistaken success would be seen
    // as 3.
    for (const Case c : {Case{AdPlacementType::MegaDrop, AdErrorState::NoFill, false},
                         Case{AdPlacementType::MegaDrop, AdErrorState::None, false},
                         Case{AdPlacementType::MegaDrop, AdErrorState::Internal, true},
                         Case{AdPlacementType::HoldAds, AdErrorState::None, true}})
    {
        SCOPED_TRACE(::testing::Message() << Engine::EnumToString(c.type) << " " << Engine::EnumToString(c.error)
                                          << (c.granted ? " granted" : ""));
        MegaDropWorld w(0, 2);
        w.Start();
        w.Open();
        w.view->btnWatchAd->Press();
        w.Answer(c.type, c.error, c.granted);
        // A perfect answer that comes too late. The wait ended with the answer before it, even
        // when that one belonged to another placement, so this one must change nothing.
        w.Answer(AdPlacementType::MegaDrop, AdErrorState::None, true);
        EXPECT_EQ(w.Count(), 2) << "the first answer ended the wait";
        EXPECT_EQ(w.board.tiles, 4);
        EXPECT_TRUE(w.celebrations.shown.empty());

        w.Watch();
        EXPECT_EQ(w.Count(), 3);
        // One request from the press above and one from Watch, which shows that a failed attempt
        // does not block the next.
        EXPECT_EQ(w.adverts.size(), 2u);
    }
}

TEST(MegaBundleDrop, TheAdPassFillsTheBoardAtOnceWithoutAnAdvert)
{
    MegaDropWorld w;
    // The purchase is in the save before Start, so the pass is already owned when the command is
    // made.
    w.saves.settings.MarkAsPurchased(Kestrix::Data::PurchaseData::Id::AdPass);
    w.Start();
    w.Open();
    w.view->btnWatchAd->Press();
    // No answer is fired in this test, so the full board and the count of 1 come from the press
    // alone.
    EXPECT_TRUE(w.adverts.empty());
    EXPECT_EQ(w.board.tiles, 12);
    EXPECT_EQ(w.Count(), 1);
}

// The progress never shows more than the threshold, and the claim opens from the sixth counted
// watch on.
TEST(MegaBundleView, ShowsTheCountUpToTheThresholdAndOpensTheClaimFromIt)
{
    MegaDropWorld w;
    w.Start();
    struct Row
    {
        const char* text;
        float fill;
        bool claimable;
    };
    // rows[0] is the dialog after the first watch. The last two rows repeat the sixth, because
    // text and fill stop at 6 / 6 while the claim stays open.
    const Row rows[] = {{"1 / 6", 1.0f / 6.0f, false}, {"2 / 6", 2.0f / 6.0f, false}, {"3 / 6", 0.5f, false},
                        {"4 / 6", 4.0f / 6.0f, false}, {"5 / 6", 5.0f / 6.0f, false}, {"6 / 6", 1.0f, true},
                        {"6 / 6", 1.0f, true},         {"6 / 6", 1.0f, true}};
    w.Open();
    // The remote values name neither threshold nor gift, so the 6 here and the 5 below are the
    // built-in ones.
    EXPECT_EQ(w.view->txtAdWatchCount->text(), "0 / 6");
    EXPECT_FLOAT_EQ(w.view->imgAdWatchCount->fillAmount(), 0.0f);
    EXPECT_FALSE(w.view->btnClaimGift->interactable());
    EXPECT_EQ(w.view->txtGiftAmount->text(), "5");
    EXPECT_EQ(w.view->imgGiftIcon->sprite(), w.sprites->Gem);
    for (int watch = 1; watch <= 8; ++watch)
    {
        SCOPED_TRACE(watch);
        w.Watch();
        // Watch leaves the dialog hidden, so it is opened again to read the texts for the new
        // count.
        w.Open();
        const Row& row = rows[watch - 1];
        EXPECT_EQ(w.view->txtAdWatchCount->text(), row.text);
        EXPECT_FLOAT_EQ(w.view->imgAdWatchCount->fillAmount(), row.fill);
        EXPECT_EQ(w.view->btnClaimGift->interactable(), row.claimable);
    }
    // Only the display is capped; the saved count goes on past the threshold.
    EXPECT_EQ(w.Count(), 8);
}

TEST(MegaBundleView, TheWatchPanelShowsOnlyUnderTheGemCeilingOrOnceCounting)
{
    struct Case
    {
        std::int64_t gems;
        int count;
        bool panel;
    };
    // The same limits as for counting: 100 is under the ceiling, 101 is over it, and a count of 1
    // keeps the panel open all the same. The panel thus appears just when a watch would count.
    for (const Case c : {Case{0, 0, true}, Case{100, 0, true}, Case{101, 0, false}, Case{101, 1, true}})
    {
        SCOPED_TRACE(::testing::Message() << c.gems << " gems, count " << c.count);
        MegaDropWorld w(c.gems, c.count);
        w.Start();
        w.Open();
        EXPECT_EQ(w.PanelShown(), c.panel);
    }
}

TEST(MegaBundleDrop, ClaimingPaysTheGiftCelebratesAndStartsTheCountAgain)
{
    // 300 gems are over the ceiling, but the count of 8 keeps the panel open and, being past 6,
    // the claim too.
    MegaDropWorld w(300, 8);
    w.Start({{"MegaBundleDropEnabled", "true"}, {"MegaBundleDropGemReward", "7"}});
    w.Open();
    EXPECT_EQ(w.view->txtGiftAmount->text(), "7");
    w.view->btnClaimGift->Press();
    EXPECT_FALSE(w.DialogShown());
    EXPECT_THAT(w.wallet.rewards, ElementsAre(std::make_pair(std::int64_t{7}, Game::GemRewardReason::MegaBundleDrop)));
    // Back to zero and not to 8 - 6 = 2: watches beyond the threshold are not carried over.
    EXPECT_EQ(w.Count(), 0);
    ASSERT_EQ(w.celebrations.shown.size(), 1u);
    EXPECT_EQ(w.celebrations.shown[0].title, "Bonus gift!");
    EXPECT_EQ(w.celebrations.shown[0].description, "You earned 7 gems!");
    EXPECT_EQ(w.celebrations.shown[0].icon, "icon_gem");
    // Guards against the claim running the same fill as a watch.
    EXPECT_EQ(w.board.tiles, 4) << "a claim drops nothing";

    w.Open();
    EXPECT_EQ(w.view->txtAdWatchCount->text(), "0 / 6");
    EXPECT_FALSE(w.view->btnClaimGift->interactable());
    // The balance is over the ceiling and the claim cleared the count that had kept the panel
    // open.
    EXPECT_FALSE(w.PanelShown()) << "with 307 gems and nothing counted";
}

TEST(MegaBundleDrop, TheCloseButtonOnlyHidesTheDialog)
{
    // A count of 6 has the claim open, so a close that paid out or reset the progress would be
    // noticed.
    MegaDropWorld w(0, 6);
    w.Start();
    w.Open();
    w.view->btnClose->Press();
    EXPECT_FALSE(w.DialogShown());
    EXPECT_TRUE(w.adverts.empty());
    EXPECT_TRUE(w.wallet.rewards.empty());
    EXPECT_EQ(w.Count(), 6);
}

// A threshold under one watch would open the claim for ever, a negative gift would take gems:
// both read as the built-in values, each with one warning.
TEST(MegaBundleDrop, ThresholdsUnderOneAndNegativeGiftsReadAsTheBuiltInValues)
{
    MegaDropWorld w(0, 0);
    w.Start({{"MegaBundleDropEnabled", "true"}, {"MegaBundleDropRewardThreshold", "0"},
             {"MegaBundleDropGemReward", "-5"}});
    w.Open();
    EXPECT_EQ(w.view->txtAdWatchCount->text(), "0 / 6");
    EXPECT_FALSE(w.view->btnClaimGift->interactable());
    EXPECT_EQ(w.view->txtGiftAmount->text(), "5");
    // A second opening gives a repeated warning the chance to appear; the counts below still
    // expect one of each.
    w.Open();
    const auto warned = [&](const std::string& start)
    {
        // Compares only the start of each line, so the rest of the warning may be reworded without
        // breaking the test.
        return std::count_if(w.warnings.begin(), w.warnings.end(),
                             [&](const std::string& line) { return line.starts_with(start); });
    };
    EXPECT_EQ(warned("MegaBundleDropRewardThreshold 0 does not fit"), 1);
    EXPECT_EQ(warned("MegaBundleDropGemReward -5 does not fit"), 1);
    // Sent straight to the command, as the claim button is disabled at 0 / 6. It shows that the
    // payment, and not just the dialog's text, uses 5 in place of -5.
    w.signals->Fire(MegaBundleDropCommand::ClaimRewardSignal{});
    EXPECT_THAT(w.wallet.rewards, ElementsAre(std::make_pair(std::int64_t{5}, Game::GemRewardReason::MegaBundleDrop)));
}

} // namespace
} // namespace Zoravel::Commands
