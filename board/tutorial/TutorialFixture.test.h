/*
 * Builds a playable first-run tutorial scene for tests and records what the tutorial does in it.
 * FirstRunWorld turns its options into a BoardSetup of callbacks that fill the records, build the
 * scene and bind the container for w. The game side gets a Forwarding save manager, so the
 * tutorial and the test share the one RaisingSaveManager in the fixture. Change() then pushes a
 * data change through a step of the loop, and ShownStep, Progress, Tiles and TutorialEvents read
 * the outcome.
 */
#pragma once

#include "board/grid/BoardFixture.test.h"
#include "board/spawning/OfflineBundles.h"
#include "board/spawning/TarnwickFiller.h"
#include "board/spawning/TileSpawnProgress.h"
#include "board/spawning/TileSpawner.h"
#include "board/spawning/SpawningFixture.test.h"
#include "board/store/IShopButton.h"
#include "board/store/IStoreView.h"
#include "board/tutorial/ITutorialOverlayController.h"
#include "board/tutorial/TutorialComplete.h"
#include "board/tutorial/TutorialManager.h"
#include "board/tutorial/TutorialObjects.h"
#include "core/save/PlayerData.h"
#include "core/save/PlayerSettings.h"
#include "platform/di/ITickable.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Collider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <string>
#include <utility>
#include <vector>

namespace Zoravel::Tutorial::Tests
{

// A save manager that behaves as the game's does towards its listeners: the tick after a save
// request raises the data-changed event, and a forced save raises it at once, inside the call.
class RaisingSaveManager final : public Kestrix::SaveData::ISaveManager, public Di::ITickable
{
public:
    Kestrix::SaveData::PlayerData playerData;
    Kestrix::SaveData::PlayerSettings settings;
    // Counts every request, also those that end up sharing one data-changed event.
    int saveRequests = 0;
    int settingsRequests = 0;
    // The world record as each forced save wrote it.
    std::vector<Kestrix::SaveData::PlayerData> forced;

    Kestrix::SaveData::IPlayerData& PlayerData() override { return playerData; }
    Kestrix::SaveData::IPlayerSettings& Settings() override { return settings; }
    void RequestSave() override
    {
        ++saveRequests;
        pending_ = true;
    }
    // Counted and nothing more: unlike RequestSave, it leads to no changed event on a later tick.
    void RequestSaveSettings() override { ++settingsRequests; }
    // Changes the current world in the settings without raising an event or replacing playerData.
    void SwitchWorld(Game::WorldId worldId) override { settings.SetCurrentWorld(worldId); }
    Engine::Sink<Kestrix::SaveData::IPlayerData&> OnPlayerDataChanged() override { return dataChanged_; }
    Engine::Sink<Kestrix::SaveData::IPlayerSettings&> OnPlayerSettingsChanged() override { return settingsChanged_; }
    std::string GetDataFilePath(int) const override { return "data.json"; }
    std::string GetSettingsFilePath() const override { return "settings.json"; }
    void ReplaceData(const std::map<std::string, std::string>&) override {}
    void ForceSave() override
    {
        // The copy is taken before listeners run, so changes they make during the event are not in
        // this entry. A pending request is left standing, so its own event still follows on the
        // next tick.
        forced.push_back(playerData);
        dataChanged_.Invoke(playerData);
    }
    void Reset() override {}
    void Tick() override
    {
        if (!pending_)
            return;
        // Cleared before the event goes out: a listener that calls RequestSave from inside it sets
        // the flag again and gets another event on the next tick. Clearing it afterwards would
        // lose that request.
        pending_ = false;
        dataChanged_.Invoke(playerData);
    }

private:
    bool pending_ = false;
    Engine::Event<Kestrix::SaveData::IPlayerData&> dataChanged_;
    Engine::Event<Kestrix::SaveData::IPlayerSettings&> settingsChanged_;
};

// The store button of the HUD: a button on the screen canvas that reports its moves.
class TestShopButton final : public Engine::Behaviour, public UI::IShopButton
{
public:
    // The class name is needed in the call; a plain gameObject() would find this override and
    // recurse without end.
    Engine::GameObject& gameObject() override { return Engine::Behaviour::gameObject(); }
    Engine::Sink<> OnPositionChanged() override { return moved; }
    // Public so that a test can raise it after moving the button.
    Engine::Event<> moved;
};

class TestStoreView final : public Kestrix::Views::IStoreView
{
public:
    // Raises the event at once, inside the call, so a test can play a store update without a real
    // list.
    void Update() override { updated.Invoke(); }
    Engine::Sink<> OnUpdate() override { return updated; }
    Engine::Event<> updated;
};

// The "Start" overlay, noting every fitting it is asked for.
class RecordingOverlay final : public ITutorialOverlayController
{
public:
    void ApplyOverlay(Engine::GameObject& tutorialObject, int index) override
    {
        // Fits nothing and keeps the calls in order, repeats included, so a test can check both
        // which step was fitted and how often.
        fitted.emplace_back(tutorialObject.name(), index);
    }
    std::vector<std::pair<std::string, int>> fitted;
};

// Each field may stay empty: an empty function is skipped, no slots means no added tiles, and
// without bindOverlay the recording overlay is bound.
struct FirstRunOptions
{
    // Set on the records before the world starts.
    std::function<void(Kestrix::SaveData::PlayerData&, Kestrix::SaveData::PlayerSettings&)> records;
    // Tiles already on the board when the world starts, by slot.
    std::vector<int> tilesAt;
    // Binds the "Start" overlay in place of the recording one.
    std::function<void(Di::Container&)> bindOverlay;
    // More of the scene.
    std::function<void(Engine::Scene&)> scene;
};

// The world's start-up as far as the tutorial sees it: the board built from the saved slots
// before any scene object starts.
class BoardLoad final : public Di::IInitializable
{
public:
    using Interfaces = Di::Implements<Di::IInitializable>;
    using Inject = Di::Deps<Game::ISnapGrid&, Kestrix::SaveData::ISaveManager&>;
    BoardLoad(Game::ISnapGrid& board, Kestrix::SaveData::ISaveManager& saves) : board_(board), saves_(saves) {}
    // Reads the slots as they are at this moment, so tiles from FirstRunOptions::tilesAt must be
    // in the record by then.
    void Initialize() override { board_.LoadFromData(saves_.PlayerData()); }

private:
    Game::ISnapGrid& board_;
    Kestrix::SaveData::ISaveManager& saves_;
};

// A world scene of six slots with the real spawner and its button, the tutorial's six steps, the
// HUD's journal button, the store's list and the store button, and the first-run tutorial over a
// save manager that raises its data changes.
class FirstRunWorld
{
public:
    // Used both to create the steps and to scan them in ShownStep, so the two stay in agreement.
    static constexpr int StepCount = 6;

    explicit FirstRunWorld(FirstRunOptions options = {}) : options_(std::move(options)), w(Setup(options_)) {}

    Game::Tests::BoardSetup Setup(const FirstRunOptions& options)
    {
        Game::Tests::BoardSetup setup;
        setup.grid = Game::Tests::RowOfSlots(6);
        setup.grid.FirstTilePos = {-300.0f, 600.0f};
        setup.grid.SecondTilePos = {0.0f, 600.0f};
        // The records handed in are ignored in favour of those in saves, because that is where the
        // forwarding save manager sends the game. The options are captured by value, so the
        // callback does not depend on the reference passed to Setup.
        setup.records = [this, options](Kestrix::SaveData::PlayerData&, Kestrix::SaveData::PlayerSettings&)
        {
            if (options.records)
                options.records(saves.playerData, saves.settings);
            // Comes after options.records, so a slot listed here replaces whatever that function
            // put in it.
            for (int slot : options.tilesAt)
                saves.playerData.Slots[slot] = {0, Game::ContainerType::Egg};
        };
        setup.makeSaveManager = [this](Engine::Runtime&)
        { return std::unique_ptr<Kestrix::SaveData::ISaveManager>(new Forwarding(saves)); };
        setup.scene = [this](Engine::Scene& scene) { BuildScene(scene); };
        setup.bindLoop = [this](Game::Tests::BoardWorld& world, Di::Container& c)
        {
            c.Bind<Game::ICurrencyTracker>().FromInstance(world.wallet);
            c.Bind<Game::IExperienceTracker>().FromInstance(world.experience);
            c.Bind<Game::IButterflyBonusData>().FromInstance(frenzy);
            c.Bind<Gifts::IGiftStrategySelector>().FromInstance(gifts);
            c.BindInterfacesAndSelfTo<Game::TileSpawner>().AsSingle();
            // button and shop are dereferenced here and are null until BuildScene has run, so the
            // scene must be built before this binding callback is called.
            c.Bind<Game::TileSpawnProgress>().FromInstance(*button);
            c.Bind<UI::IShopButton>().FromInstance<UI::IShopButton>(*shop);
            c.Bind<Kestrix::Views::IStoreView>().FromInstance<Kestrix::Views::IStoreView>(store);
            c.Bind<Engine::SceneManager>().FromInstance(world.harness->runtime().scenes());
            c.Bind<TutorialObjects>().AsSingle();
            c.BindInterfacesTo<BoardLoad>().AsSingle();
            // A test that passes bindOverlay must bind the "Start" id itself, and overlay.fitted
            // then stays empty unless that binding uses it.
            if (options_.bindOverlay)
                options_.bindOverlay(c);
            else
                c.Bind<ITutorialOverlayController>().FromInstance<ITutorialOverlayController>(overlay).WithId("Start");
            c.DeclareSignal<TutorialComplete>();
            // Counts instead of setting a flag, so a test can tell a single completion from a
            // repeated one.
            completes = c.Resolve<Di::SignalBus>().Subscribe<TutorialComplete>([this] { ++completed; });
        };
        return setup;
    }

    void BuildScene(Engine::Scene& scene)
    {
        // The spawner stands outside any canvas while the shop button sits under one, so the scene
        // has a target in each of the two spaces an overlay has to measure.
        Engine::GameObject& spawner = scene.CreateGameObject("TileSpawner");
        spawner.SetTag(TutorialObjects::Tag);
        spawner.transform().SetPosition({0.0f, -600.0f, 0.0f});
        spawner.AddComponent<Engine::BoxCollider2D>().SetSize({200.0f, 200.0f});
        button = &spawner.AddComponent<Game::TileSpawnProgress>();

        Engine::GameObject& canvas = scene.CreateGameObject("CameraCanvas");
        Engine::UI::RectTransform::Of(canvas);
        canvas.AddComponent<Engine::UI::Canvas>();
        Engine::UI::RectTransform& shopRect = Engine::UI::RectTransform::Create(canvas, "ShopButton");
        // Both anchors lie on the parent's lower left corner, which makes the size delta the
        // button's full size: 170 by 170 whatever the canvas measures.
        shopRect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        shopRect.SetAnchoredPosition({130.0f, 150.0f});
        shopRect.SetSizeDelta({170.0f, 170.0f});
        shopRect.gameObject().SetTag(TutorialObjects::Tag);
        shopRect.gameObject().AddComponent<Engine::UI::Image>();
        shopButton = &shopRect.gameObject().AddComponent<Engine::UI::Button>();
        shop = &shopRect.gameObject().AddComponent<TestShopButton>();
        journal = &Engine::UI::RectTransform::Create(canvas, "JournalButton").gameObject();
        Engine::UI::RectTransform& list = Engine::UI::RectTransform::Create(canvas, "StoreScrollView");
        scroll = &list.gameObject().AddComponent<Engine::UI::ScrollRect>();

        Engine::GameObject& object = scene.CreateGameObject("TutorialManager");
        tutorial = &object.AddComponent<TutorialManager>();
        Engine::GameObject& steps = Engine::UI::RectTransform::Create(canvas, "Tutorial").gameObject();
        for (int i = 0; i < StepCount; ++i)
        {
            Engine::GameObject& step = Engine::UI::RectTransform::Create(steps, "TutorialStep" + std::to_string(i)).gameObject();
            // Hidden from the start, so that a step found active later was activated by the
            // tutorial and ShownStep() begins at -1.
            step.SetActive(false);
            tutorial->TutorialSteps.emplace_back(step);
        }
        tutorial->JournalButton = *journal;
        tutorial->StoreScrollView = *scroll;
        // Runs last, when the objects above exist and the tutorial's references are set, so a test
        // can add to them or change them.
        if (options_.scene)
            options_.scene(scene);
    }

    // The tick after a request: the heart income asks for one every second in the game.
    void Change()
    {
        // The request by itself only marks the change as pending. The step ticks the world,
        // Forwarding hands the tick to saves, and the listeners hear of it before Change()
        // returns.
        saves.RequestSave();
        w.harness->Step();
    }

    Kestrix::SaveData::PlayerData& data() { return saves.playerData; }
    int Progress() const { return saves.playerData.TutorialProgress; }
    // The index of the one active step, -1 with none; -2 when several are.
    int ShownStep() const
    {
        // The first active step stores its index and a further one turns it into -2, which then
        // sticks: steps 1 and 4 active give -1, 1, -2. It looks at each step's own flag, so an
        // inactive parent makes no difference.
        int shown = -1;
        for (int i = 0; i < StepCount; ++i)
            if (tutorial->TutorialSteps[static_cast<std::size_t>(i)]->activeSelf())
                shown = shown == -1 ? i : -2;
        return shown;
    }
    int Tiles() const { return w.board->TileCount(); }
    std::vector<std::string> TutorialEvents() const
    {
        std::vector<std::string> names;
        // rfind with position 0 can match only at the start, so it tests for a prefix:
        // "tutorial_step3" passes, "my_tutorial_step" does not. Other events are dropped and the
        // order of the rest is kept.
        for (const auto& event : w.analytics.events)
            if (event.name.rfind("tutorial_step", 0) == 0 || event.name == "TutorialComplete" ||
                event.name == "SkipTutorial")
                names.push_back(event.name);
        return names;
    }

    RaisingSaveManager saves;
    RecordingOverlay overlay;
    TestStoreView store;
    Game::Tests::TestFrenzy frenzy;
    Game::Tests::TestGiftRules gifts;
    Game::TileSpawnProgress* button = nullptr;
    TestShopButton* shop = nullptr;
    Engine::UI::Button* shopButton = nullptr;
    Engine::GameObject* journal = nullptr;
    Engine::UI::ScrollRect* scroll = nullptr;
    TutorialManager* tutorial = nullptr;
    int completed = 0;
    Engine::ScopedConnection completes;

private:
    // The board's own save manager slot takes ownership; the records stay with the fixture.
    class Forwarding final : public Kestrix::SaveData::ISaveManager, public Di::ITickable
    {
    public:
        explicit Forwarding(RaisingSaveManager& to) : to_(to) {}
        Kestrix::SaveData::IPlayerData& PlayerData() override { return to_.PlayerData(); }
        Kestrix::SaveData::IPlayerSettings& Settings() override { return to_.Settings(); }
        void RequestSave() override { to_.RequestSave(); }
        void RequestSaveSettings() override { to_.RequestSaveSettings(); }
        void SwitchWorld(Game::WorldId id) override { to_.SwitchWorld(id); }
        Engine::Sink<Kestrix::SaveData::IPlayerData&> OnPlayerDataChanged() override { return to_.OnPlayerDataChanged(); }
        Engine::Sink<Kestrix::SaveData::IPlayerSettings&> OnPlayerSettingsChanged() override
        {
            return to_.OnPlayerSettingsChanged();
        }
        std::string GetDataFilePath(int i) const override { return to_.GetDataFilePath(i); }
        std::string GetSettingsFilePath() const override { return to_.GetSettingsFilePath(); }
        void ReplaceData(const std::map<std::string, std::string>& d) override { to_.ReplaceData(d); }
        void ForceSave() override { to_.ForceSave(); }
        void Reset() override {}
        // Needed for the delayed event: the world holds this forwarder, not saves, so without
        // passing the tick on a request would stay pending.
        void Tick() override { to_.Tick(); }

    private:
        // Not owned. The fixture declares saves before w, so it is destroyed after the world that
        // holds this forwarder.
        RaisingSaveManager& to_;
    };

    // Must be declared before w, since members are initialised in declaration order and w's
    // initialiser reads it through Setup.
    FirstRunOptions options_;

public:
    // Declared last because its callbacks write to the members above. Were it built earlier,
    // initialisers such as button = nullptr could run afterwards and wipe the pointers BuildScene
    // had stored. It is also destroyed first, while the doubles it refers to still exist.
    Game::Tests::BoardWorld w;
};

} // namespace Zoravel::Tutorial::Tests
