/*
 * Drives the prompt, the picker and its rows together through a real container and scene, with
 * fakes for the cloud, the saves and the analytics. A test sets the saved state, calls Open to
 * load a scene and bind everything, then raises the found event through Found and taps with a
 * simulated finger. Results are read from the visible parts, the log and the restores the cloud
 * fake recorded. Open must come first, because it sets the pointers that the helpers use.
 */
#include "services/cloudsave/CloudSavePrompt.h"
#include "services/cloudsave/views/SaveItemView.h"
#include "services/cloudsave/views/SavePickerView.h"

#include "core/testing/FakeAnalyticsProvider.h"
#include "core/cloudsave/FakeCloudSave.h"
#include "core/data/worlds/WorldSet.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/settings/FirebaseServerSettings.h"
#include "core/settings/ServerSettingsFixture.test.h"
#include "core/testing/FakeApplicationLifecycle.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "core/views/AudioClips.h"
#include "core/views/SharedOverlayView.h"
#include "core/views/ViewDisplayManager.h"
#include "core/views/dialogs/PopupDialogView.h"
#include "core/views/dialogs/UserPromptDialogView.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/testing/FakeRemoteConfig.h"
#include "platform/testing/Harness.h"
#include "platform/testing/PointerDriver.h"
#include "platform/testing/UiObjects.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/cloudsave/CloudSaveSignals.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Kestrix::CloudSave::Views::Tests
{
namespace
{

using ::testing::Contains;
using ::testing::ElementsAre;

// Own is the analytics instance id and PlayerId the one in the settings, so both count as this
// device. Other and Newer match neither.
const Engine::Guid Own = Engine::Guid::Parse("11111111-1111-4111-8111-111111111111");
const Engine::Guid Other = Engine::Guid::Parse("22222222-2222-4222-8222-222222222222");
const Engine::Guid PlayerId = Engine::Guid::Parse("33333333-3333-4333-8333-333333333333");
const Engine::Guid Newer = Engine::Guid::Parse("44444444-4444-4444-8444-444444444444");

// The defaults describe a save that can be restored. World2 is chosen because World1 is also the
// fallback for unreadable names, so its icon would not prove that the name was read.
std::shared_ptr<const CloudSaveBundle> Bundle(Engine::Guid id, std::string version = "0.1.0",
                                              std::string world = "World2")
{
    auto bundle = std::make_shared<CloudSaveBundle>(
        id,
        CloudSaveBundle::Entries{{"xpLevel", "4"}, {"hearts", "1.50K"}, {"world", std::move(world)},
                                 {CloudSaveBundle::VersionKey, std::move(version)}},
        CloudSaveBundle::Entries{});
    // The description and date are set apart from the entries. The fixed date lets a test expect
    // the exact text "03/07/2024 18:05:09".
    bundle->SetDeviceDescription("Tablet");
    bundle->SetModifiedDate(Engine::DateTime(2024, 3, 7, 18, 5, 9));
    return bundle;
}

Engine::UI::Text& Label(Engine::GameObject& parent, const char* name)
{
    return Engine::UI::RectTransform::Create(parent, name).gameObject().AddComponent<Engine::UI::Text>();
}

// A row template with every part the row fills.
void BuildRow(Engine::GameObject& root)
{
    // Rows need a real size to be hit by a tap. Three of them with the list's spacing take 3 * 180
    // + 2 * 20 = 580 units, which fits its height of 1000.
    Engine::UI::RectTransform::Of(root).SetSizeDelta({900.0f, 180.0f});
    root.AddComponent<Engine::UI::CanvasGroup>();
    auto& image = root.AddComponent<Engine::UI::Image>();
    image.SetSprite(std::make_shared<const Engine::Sprite>("save_row", Engine::Vector2{16.0f, 16.0f}));
    auto& button = root.AddComponent<Engine::UI::Button>();
    button.SetTargetGraphic(&image);
    auto& row = root.AddComponent<SaveItemView>();
    row.mainButton = button;
    row.buttonImage = image;
    row.icon = Engine::UI::RectTransform::Create(root, "Icon").gameObject().AddComponent<Engine::UI::Image>();
    // The icon lies over the row, so it must let a tap through to the button beneath.
    row.icon->SetRaycastTarget(false);
    for (auto* label : {&row.xpLevelLabel, &row.heartBalanceLabel, &row.dateLabel, &row.deviceLabel})
        *label = Label(root, "Label");
    // The unselected sprite is the one the image already has, so a row that was never selected
    // also compares equal to inactiveButton.
    row.inactiveButton = image.sprite();
    row.activeButton = std::make_shared<const Engine::Sprite>("save_row_selected", Engine::Vector2{16.0f, 16.0f});
}

// A world scene's camera canvas with the picker (its list laid out from the top, its continue
// button below), the shared overlay and the display queue, and a container that binds the picker,
// its rows and the prompt over a cloud-save fake, as the cloud-save installer does.
class SavePickerTest : public ::testing::Test
{
protected:
    SavePickerTest()
    {
        harness.runtime().resources().RegisterTemplate(SaveItemView::TemplatePath, BuildRow);
        // Index 0 is the scene in which the prompt ignores the tutorial; index 2 stands for the
        // scenes where the tutorial counts.
        for (const auto& [path, index] : {std::pair{"Scenes/Loading", 0}, std::pair{"Scenes/Main", 2}})
            harness.RegisterScene(path, index, [this](Engine::Scene& scene) { Build(scene); });
        saves.settings.PlayerId = PlayerId;
        // The prompt tests for less than TutorialDone, so exactly this value is enough to let the
        // picker open.
        saves.playerData.TutorialProgress = CloudSavePrompt::TutorialDone;
        analytics.instanceId = Own;
        // Two worlds with different doors let a test tell from the icon which world a row resolved
        // to.
        worlds.Worlds.resize(2);
        worlds.Worlds[0].WorldId = Zoravel::Game::WorldId::World1;
        worlds.Worlds[0].Door = "day_door";
        worlds.Worlds[1].WorldId = Zoravel::Game::WorldId::World2;
        worlds.Worlds[1].Door = "night_door";
    }

    // Disposing in the destructor's body lets the prompt disconnect while the fakes it listens to
    // still exist, since members are destroyed only afterwards.
    ~SavePickerTest() override
    {
        if (container)
            container->Dispose();
    }

    void Open(const char* scene = "Scenes/Main")
    {
        // Loading comes first because Build sets the settings, overlay and audio pointers that the
        // following lines dereference.
        harness.LoadScene(scene);
        settings->Construct(analytics, lifecycle, remoteConfig, nullptr);
        container = std::make_unique<Di::Container>();
        Di::Container& c = *container;
        // The picker is bound from the hierarchy, so the container needs the loaded scene to
        // search.
        c.AttachScene(harness.runtime(), &harness.activeScene());
        c.InstallSignalBus();
        c.DeclareSignal<Signals::RestoreCloudSave>();
        c.Bind<Kestrix::Views::ISharedOverlayView>().FromInstance<Kestrix::Views::ISharedOverlayView>(*overlay);
        c.Bind<Kestrix::Views::AudioClips>().FromInstance(*audio);
        c.Bind<Analytics::IAnalyticsProvider>().FromInstance<Analytics::IAnalyticsProvider>(analytics);
        c.Bind<Util::IServerSettings>().FromInstance<Util::IServerSettings>(*settings);
        c.BindFactory<Kestrix::Views::PopupDialogView::Factory>().FromComponentInNewPrefabResource(
            Kestrix::Views::PopupDialogView::TemplatePath);
        c.BindFactory<Kestrix::Views::UserPromptDialogView::Factory>().FromComponentInNewPrefabResource(
            Kestrix::Views::UserPromptDialogView::TemplatePath);
        c.Bind<Kestrix::Views::IViewDisplayManager>().To<Kestrix::Views::ViewDisplayManager>().AsSingle();
        c.Bind<SaveData::ISaveManager>().FromInstance<SaveData::ISaveManager>(saves);
        c.Bind<Zoravel::Data::WorldSet>().FromInstance(worlds);
        c.Bind<Localization::ILocalizedTextProvider>().FromInstance<Localization::ILocalizedTextProvider>(texts);
        c.Bind<Engine::SceneManager>().FromInstance(harness.runtime().scenes());
        c.Bind<ICloudSave>().FromInstance<ICloudSave>(cloudSave);
        c.Bind<SavePickerView>().To<SavePickerView>().FromComponentInHierarchy().AsSingle();
        c.BindFactory<SaveItemView::Factory>().FromComponentInNewPrefabResource(SaveItemView::TemplatePath);
        c.BindInterfacesAndSelfTo<CloudSavePrompt>().AsSingle().NonLazy();
        c.Start();
        // The picker's object is inactive at this point, and the lookup has to find it all the
        // same.
        picker = &c.Resolve<SavePickerView>();
        // Plays the receiver of the picker's choice. It records the id before it may throw, so a
        // refused restore still appears in the recorded list.
        restores = c.signals()->Subscribe<Signals::RestoreCloudSave>(
            [this](const Signals::RestoreCloudSave& signal)
            {
                cloudSave.RestoreData(signal.SaveId);
                if (refuse)
                    throw std::runtime_error("refused");
            });
        harness.Step();
    }

    void Found(const CloudSaveBundles& bundles)
    {
        cloudSave.RaiseCloudSaveFound(bundles);
        // The event creates the rows, but their styling and tap binding happen in Start. The
        // frames let that run before a test looks at a row or taps it.
        harness.Step(2);
    }

    bool PickerOpen() const { return picker->gameObject().activeInHierarchy(); }

    // Uses at, so a missing row throws instead of reading past the end.
    SaveItemView& Row(std::size_t index) const { return *picker->items().at(index); }

    void Tap(const Engine::GameObject& object)
    {
        const auto point = events.ScreenPointOf(object);
        // An object without a screen point fails the test here. The assertion returns from this
        // helper only, so the calling test carries on.
        ASSERT_TRUE(point) << object.name();
        finger.Tap(*point);
    }

    // Members are destroyed in reverse order, so the fakes declared before the harness outlive it
    // and the scene objects that refer to them.
    Analytics::FakeAnalyticsProvider analytics;
    Engine::Testing::FakeRemoteConfig remoteConfig;
    Kestrix::Testing::FakeApplicationLifecycle lifecycle;
    Testing::RecordingSaveManager saves;
    FakeCloudSave cloudSave;
    Zoravel::Data::WorldSet worlds;
    Localization::Tests::FakeTextProvider texts{{{"LEVEL", "Level"},
                                                 {"THIS_DEVICE", "This device"},
                                                 {"INCOMPATIBLE_DATA", "Saved by a newer version"},
                                                 {"UPGRADE_GAME", "Update to version"}}};
    bool refuse = false;
    // The event system is built on the harness and the pointer driver on both, so these three must
    // keep this order.
    Engine::Testing::Harness harness;
    Engine::EventSystem events{harness.runtime()};
    Engine::Testing::PointerDriver finger{harness, events};
    std::unique_ptr<Di::Container> container;
    // These pointers own nothing and stay null until Open: Build sets the last three during the
    // scene load, and the picker comes from the container.
    SavePickerView* picker = nullptr;
    Kestrix::Views::SharedOverlayView* overlay = nullptr;
    Kestrix::Views::AudioClips* audio = nullptr;
    Util::FirebaseServerSettings* settings = nullptr;

private:
    void Build(Engine::Scene& scene)
    {
        Engine::GameObject& canvas = Engine::Testing::CreateCanvas(scene, "CameraCanvas").gameObject();
        auto& overlayObject = Engine::UI::RectTransform::Create(canvas, "SharedOverlay").gameObject();
        overlay = &overlayObject.AddComponent<Kestrix::Views::SharedOverlayView>();
        overlayObject.SetActive(false);
        audio = &scene.CreateGameObject("AudioClips").AddComponent<Kestrix::Views::AudioClips>();
        settings = &scene.CreateGameObject("ServerSettings").AddComponent<Util::FirebaseServerSettings>();

        auto& view = Engine::UI::RectTransform::Create(canvas, "SavePickerView");
        // Anchors from corner to corner with a zero size delta make the view fill the canvas.
        view.SetAnchors(Engine::Vector2::zero(), Engine::Vector2::one());
        view.SetSizeDelta(Engine::Vector2::zero());
        auto& list = Engine::UI::RectTransform::Create(view.gameObject(), "SaveList");
        list.SetSizeDelta({900.0f, 1000.0f});
        // With centred pivots and anchors the list spans y from 700 down to -300 and the continue
        // button from -540 to -660, so a tap on a row cannot land on the button.
        list.SetAnchoredPosition({0.0f, 200.0f});
        auto& layout = list.gameObject().AddComponent<Engine::UI::VerticalLayoutGroup>();
        layout.SetSpacing(20.0f);
        layout.SetChildAlignment(Engine::UI::TextAnchor::UpperCenter);
        // The layout only places the rows; letting it control their size would override the 900 by
        // 180 that BuildRow gives them.
        layout.SetChildControlWidth(false);
        layout.SetChildControlHeight(false);
        auto& continueRect = Engine::UI::RectTransform::Create(view.gameObject(), "ContinueButton");
        continueRect.SetSizeDelta({400.0f, 120.0f});
        continueRect.SetAnchoredPosition({0.0f, -600.0f});
        auto& continueImage = continueRect.gameObject().AddComponent<Engine::UI::Image>();
        auto& continueButton = continueRect.gameObject().AddComponent<Engine::UI::Button>();
        continueButton.SetTargetGraphic(&continueImage);
        continueButton.SetInteractable(false);
        auto& pickerView = view.gameObject().AddComponent<SavePickerView>();
        pickerView.saveList = list.gameObject();
        pickerView.continueButton = continueButton;
        // The picker must start hidden: the prompt takes an active picker for an open one and
        // would drop the found event.
        view.gameObject().SetActive(false);
    }

    Engine::ScopedConnection restores;
};

TEST_F(SavePickerTest, OneBundleNeverOpensThePickerTwoDoOnceTheTutorialIsDone)
{
    // A progress of 5 against the bound of 6, in a scene with build index 2, leaves the tutorial
    // test as the one that stops two bundles.
    saves.playerData.TutorialProgress = CloudSavePrompt::TutorialDone - 1;
    Open();
    Found({Bundle(Own), Bundle(Other)});
    EXPECT_FALSE(PickerOpen()) << "the tutorial is still on";
    saves.playerData.TutorialProgress = CloudSavePrompt::TutorialDone;
    // With the tutorial now done, only the number of bundles can keep the picker closed.
    Found({Bundle(Own)});
    EXPECT_FALSE(PickerOpen());
    Found({Bundle(Own), Bundle(Other)});
    ASSERT_TRUE(PickerOpen());
    EXPECT_EQ(picker->items().size(), 2u);
    EXPECT_THAT(harness.Messages(Engine::LogType::Log), Contains("Showing picker for 2 save bundles"));
    EXPECT_FALSE(picker->continueButton->interactable()) << "until a row is chosen";
}

TEST_F(SavePickerTest, TheBuildsFirstSceneOpensItWhateverTheTutorial)
{
    // Zero is far below the bound, so the picker can open only because build index 0 skips the
    // tutorial test.
    saves.playerData.TutorialProgress = 0;
    Open("Scenes/Loading");
    Found({Bundle(Own), Bundle(Other)});
    EXPECT_TRUE(PickerOpen());
}

TEST_F(SavePickerTest, AFetchWhileThePickerIsOpenDoesNotRebuildIt)
{
    Open();
    Found({Bundle(Own), Bundle(Other)});
    ASSERT_TRUE(PickerOpen());
    // The row's address is kept, because a rebuilt list could hold equal values in new objects.
    SaveItemView* first = &Row(0);
    // The third bundle makes a rebuild visible in the count as well: the list would grow from two
    // rows to three.
    Found({Bundle(Own), Bundle(Other), Bundle(Newer)});
    ASSERT_EQ(picker->items().size(), 2u);
    EXPECT_EQ(&Row(0), first);
}

TEST_F(SavePickerTest, ARowFromANewerVersionIsGreyedAndCannotBeChosen)
{
    Open();
    // The compatible second bundle is needed, since the picker would not open for the newer one
    // alone.
    Found({Bundle(Newer, "99.0"), Bundle(Other)});
    ASSERT_TRUE(PickerOpen());
    SaveItemView& newer = Row(0);
    EXPECT_FALSE(newer.isCompatible());
    EXPECT_EQ(newer.deviceLabel->text(), "Saved by a newer version");
    EXPECT_EQ(newer.deviceLabel->color(), Engine::Color::red());
    EXPECT_EQ(newer.dateLabel->text(), "Update to version 99.0");
    EXPECT_EQ(newer.dateLabel->color(), Engine::Color::red());
    EXPECT_FALSE(newer.mainButton->interactable());
    EXPECT_EQ(newer.buttonImage->color(), Engine::Color::grey());
    EXPECT_FLOAT_EQ(newer.GetComponent<Engine::UI::CanvasGroup>()->alpha(), 0.5f);

    // The finger goes through the event system, so this checks that the disabled button really
    // stops a tap, not just that its flag is set.
    Tap(newer.gameObject());
    EXPECT_TRUE(picker->selectedSaveGame().IsEmpty());
    EXPECT_FALSE(picker->continueButton->interactable());
    Tap(Row(1).gameObject());
    EXPECT_EQ(picker->selectedSaveGame(), Other);
    EXPECT_TRUE(picker->continueButton->interactable());
    EXPECT_EQ(Row(1).buttonImage->sprite(), Row(1).activeButton);
    // Selecting the second row must leave the first one's sprite unselected.
    EXPECT_EQ(newer.buttonImage->sprite(), newer.inactiveButton);

    // With nothing that can be restored there is no picker at all.
    picker->Close();
    harness.Step();
    // Two bundles satisfy the prompt, so the refusal comes from the picker itself. "banana" cannot
    // be read as a version and counts as incompatible, just as the newer "99.0" does.
    Found({Bundle(Newer, "99.0"), Bundle(Own, "banana")});
    EXPECT_FALSE(PickerOpen());
    EXPECT_THAT(harness.Messages(Engine::LogType::Warning),
                Contains("No compatible save files found, skipping ShowSaves"));
}

TEST_F(SavePickerTest, RowsShowTheSavesSummaryAndThisDeviceForEitherOfItsIds)
{
    Open();
    // The first two bundles match this device through the analytics id and the player id in turn;
    // the third matches neither and has a world name that cannot be parsed.
    Found({Bundle(Own), Bundle(PlayerId), Bundle(Other, "0.1.0", "NoSuchWorld")});
    ASSERT_EQ(picker->items().size(), 3u);
    EXPECT_EQ(Row(0).deviceLabel->text(), "This device");
    EXPECT_EQ(Row(1).deviceLabel->text(), "This device");
    // A foreign bundle shows the description it carries, not a localized text.
    EXPECT_EQ(Row(2).deviceLabel->text(), "Tablet");
    EXPECT_EQ(Row(0).xpLevelLabel->text(), "Level 4");
    EXPECT_EQ(Row(0).heartBalanceLabel->text(), "1.50K") << "as the writing device abbreviated it";
    EXPECT_EQ(Row(0).dateLabel->text(), "03/07/2024 18:05:09");
    // The default World2 must be looked up in the world set to give the second door.
    EXPECT_EQ(Row(0).icon->sprite()->id(), "night_door");
    EXPECT_EQ(Row(2).icon->sprite()->id(), "day_door") << "a world name that does not read is the first world";
}

TEST_F(SavePickerTest, ContinueSendsTheChoiceThenClosesAndARefusalIsLogged)
{
    Open();
    Found({Bundle(Own), Bundle(Other)});
    Tap(Row(0).gameObject());
    Tap(picker->continueButton->gameObject());
    EXPECT_THAT(cloudSave.restored, ElementsAre(Own)) << "the own row keeps the local data";
    EXPECT_FALSE(PickerOpen());

    // From here the receiver throws after recording, which tests the picker's handling of a failed
    // restore.
    refuse = true;
    // The prompt accepts the same bundles again because the picker was closed by the first choice.
    Found({Bundle(Own), Bundle(Other)});
    ASSERT_TRUE(PickerOpen());
    EXPECT_FALSE(picker->continueButton->interactable()) << "a new list asks for a new choice";
    Tap(Row(1).gameObject());
    Tap(picker->continueButton->gameObject());
    // The second id is recorded although its restore failed, which shows that the signal was
    // delivered before the error was logged.
    EXPECT_THAT(cloudSave.restored, ElementsAre(Own, Other));
    EXPECT_THAT(harness.Messages(Engine::LogType::Error), Contains("Error restoring cloud save: refused"));
    // A refusal still closes the picker, so the player is not left in front of a choice that
    // failed.
    EXPECT_FALSE(PickerOpen());
}

} // namespace
} // namespace Kestrix::CloudSave::Views::Tests
