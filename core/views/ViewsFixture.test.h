/*
 * Builds the small world in which view tests run: a scene with the overlay, sounds and settings,
 * fakes for the services, and a container that makes the real display queue. The order in the
 * constructor matters: the scene is loaded first, because Build fills the pointers that the
 * bindings dereference, and the queue is resolved after the container starts. Tests then make
 * views with MakeView and read back overlayJournal, sounds and analytics.screens.
 */
#pragma once

#include "core/data/GameData.h"
#include "core/settings/FirebaseServerSettings.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "core/testing/FakeApplicationLifecycle.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/lifecycle/IApplicationLifecycle.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "core/views/AbstractQueuedView.h"
#include "core/views/AudioClips.h"
#include "core/views/ISharedOverlayPanel.h"
#include "core/views/SharedOverlayView.h"
#include "core/views/ViewDisplayManager.h"
#include "core/views/dialogs/PopupDialogView.h"
#include "core/views/dialogs/UserPromptDialogView.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/di/Container.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/testing/FakeRemoteConfig.h"
#include "platform/testing/Harness.h"
#include "platform/testing/UiObjects.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Kestrix::Views::Tests
{

// A queued view with nothing of its own.
class PlainView final : public AbstractQueuedView
{
};

// A panel of the overlay that notes what it is asked.
class RecordingPanel final : public Engine::Behaviour, public ISharedOverlayPanel
{
public:
    void Show() override { journal->push_back("show " + label); }
    void Hide() override { journal->push_back("hide " + label); }

    // Points into the fixture and must be set before the first Show or Hide, which write through
    // it.
    std::vector<std::string>* journal = nullptr;
    std::string label;
};

// A scene as the world scene has it for its views: the camera canvas (a full-screen overlay of
// 1080 x 1920), the shared overlay with two recording panels, the sound holder, the remote
// settings over a scripted service, and a container with the display queue and the dialog
// factories (their templates are small test templates with every part the views use).
class ViewsFixture : public ::testing::Test
{
protected:
    ViewsFixture()
    {
        // Registered before a dialog factory can ask for a template by its path.
        RegisterTestTemplates();
        harness.RegisterScene("Scenes/Main", 0, [this](Engine::Scene& scene) { Build(scene); });
        harness.LoadScene(0);
        // Added after the load and before the container starts, which is when it receives its
        // dependencies.
        settings = &harness.activeScene()
                        .CreateGameObject("ServerSettings")
                        .AddComponent<Util::FirebaseServerSettings>();
        sounds_ = harness.runtime().audio().soundStarted().Add(
            [this](const Engine::AudioSource&, const Engine::AudioClip& clip)
            { sounds.push_back(clip.name()); });

        container.AttachScene(harness.runtime(), &harness.activeScene());
        container.Bind<ISharedOverlayView>().FromInstance(*overlay);
        container.Bind<AudioClips>().FromInstance(*audio);
        container.Bind<Analytics::IAnalyticsProvider>().FromInstance(analytics);
        // The scene's components are injected when the container starts, the settings too.
        container.Bind<Util::IApplicationLifecycle>().FromInstance(lifecycle);
        container.Bind<Services::IRemoteConfig>().FromInstance(remoteConfig);
        container.Bind<Util::IServerSettings>().FromInstance(*settings);
        container.Bind<Localization::ILocalizedTextProvider>().FromInstance(texts);
        container.Bind<Util::NumberFormatter>().FromInstance(formatter);
        container.Bind<Zoravel::Data::GameData>().FromInstance(gameData);
        container.BindFactory<PopupDialogView::Factory>().FromComponentInNewPrefabResource(
            PopupDialogView::TemplatePath);
        container.BindFactory<UserPromptDialogView::Factory>().FromComponentInNewPrefabResource(
            UserPromptDialogView::TemplatePath);
        // One shared queue, so a dialog from the factories that shows itself enters the same list
        // that display points to.
        container.Bind<IViewDisplayManager>().To<ViewDisplayManager>().AsSingle();
        container.Start();
        display = &container.Resolve<IViewDisplayManager>();
        // Lets the scene settle for a frame, after which the journals are emptied so that a test
        // starts from nothing.
        harness.Step();
        overlayJournal.clear();
        sounds.clear();
    }

    // Disposed in the body, while the members it was bound to, harness and fakes included, are
    // still alive.
    ~ViewsFixture() override { container.Dispose(); }

    // A view under the camera canvas, injected, inactive until it is shown.
    PlainView& MakeView(const std::string& name, int priority = 1)
    {
        auto& rect = Engine::UI::RectTransform::Create(*cameraCanvas, name);
        rect.SetSizeDelta({400.0f, 300.0f});
        auto& view = rect.gameObject().AddComponent<PlainView>();
        // The container injected the scene when it started; this view is made later, so its
        // services are handed over here.
        view.Construct({*overlay, *audio, *display});
        view.SetPriority(priority);
        // A new object starts active, and a test of Show would prove nothing if the view were
        // active beforehand.
        view.SetActive(false);
        return view;
    }

    // Turns the remote switch of screen names on, through a fetch and an activation.
    void EnableScreenNames()
    {
        remoteConfig.SetServerValue("EnableFirebaseScreenNameEvents", "true");
        analytics.ready = true;
        // On failure ASSERT_TRUE returns from this function only, not from the calling test, and
        // so needs the void return type.
        ASSERT_TRUE(harness.StepUntil([&] { return remoteConfig.pendingFetches() > 0; }, 10));
        // The fetch has to be pending before it can be completed, and the settings take the new
        // value up in the steps that follow.
        remoteConfig.CompleteFetch(true);
        harness.Step(2);
        ASSERT_TRUE(settings->EnableFirebaseScreenNameEvents());
        // Drops what was reported on the way, so the test sees its own screens alone.
        analytics.screens.clear();
    }

    // Compares clip names, which Build sets to "tap" and "reward"; a name that was not played
    // gives 0.
    int Count(const std::string& sound) const
    {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
    }

    Analytics::FakeAnalyticsProvider analytics;
    Engine::Testing::FakeRemoteConfig remoteConfig;
    Kestrix::Testing::FakeApplicationLifecycle lifecycle;
    Localization::Tests::FakeTextProvider texts{{{"THOUSAND_LONG", "thousand"}, {"THOUSAND_SHORT", "K"}}};
    // Built from texts, so it has to be declared after it.
    Util::NumberFormatter formatter{texts};
    Zoravel::Data::GameData gameData;
    // Declared before the harness, so it outlives the recording panels that hold a pointer to it.
    std::vector<std::string> overlayJournal;
    std::vector<std::string> sounds;
    Engine::Testing::Harness harness;
    // Declared after the harness and the fakes, and so destroyed before them.
    Di::Container container;
    Engine::GameObject* cameraCanvas = nullptr;
    Util::FirebaseServerSettings* settings = nullptr;
    SharedOverlayView* overlay = nullptr;
    AudioClips* audio = nullptr;
    IViewDisplayManager* display = nullptr;

private:
    void Build(Engine::Scene& scene)
    {
        cameraCanvas = &Engine::Testing::CreateCanvas(scene, "CameraCanvas").gameObject();
        auto& overlayObject = Engine::UI::RectTransform::Create(*cameraCanvas, "SharedOverlay").gameObject();
        overlay = &overlayObject.AddComponent<SharedOverlayView>();
        for (const char* label : {"promo", "banner"})
        {
            auto& panel = overlayObject.CreateChild(label).AddComponent<RecordingPanel>();
            panel.journal = &overlayJournal;
            // label is a pointer, so the choice below goes through std::string to compare the text
            // and not the address.
            panel.label = label;
            (std::string(label) == "promo" ? overlay->PromoPanel : overlay->BannerPanel) = panel;
        }
        // Starts inactive, so a test that finds the overlay active knows the queue switched it on.
        overlayObject.SetActive(false);

        auto& sound = scene.CreateGameObject("AudioClips");
        audio = &sound.AddComponent<AudioClips>();
        for (const char* name : {"tap", "reward"})
        {
            auto& source = sound.CreateChild(name).AddComponent<Engine::AudioSource>();
            source.SetClip(std::make_shared<const Engine::AudioClip>(name, 0.2f));
            (std::string(name) == "tap" ? audio->tap : audio->reward) = source;
        }
    }

    void RegisterTestTemplates()
    {
        Engine::Resources& resources = harness.runtime().resources();
        // The builders capture nothing from this method, so they can run after it has returned,
        // when a factory asks for a dialog.
        resources.RegisterTemplate(PopupDialogView::TemplatePath,
                                   [](Engine::GameObject& root)
                                   {
                                       Engine::UI::RectTransform::Of(root).SetSizeDelta({600.0f, 400.0f});
                                       auto& popup = root.AddComponent<PopupDialogView>();
                                       popup.Message = Engine::UI::RectTransform::Create(root, "Message")
                                                           .gameObject()
                                                           .AddComponent<Engine::UI::Text>();
                                       popup.Icon = Engine::UI::RectTransform::Create(root, "Icon")
                                                        .gameObject()
                                                        .AddComponent<Engine::UI::Image>();
                                       // These two parts are plain objects without an image or
                                       // button, which is enough for fields that hold game
                                       // objects.
                                       popup.ShineEffect = root.CreateChild("Shine");
                                       popup.CloseButton = root.CreateChild("Close");
                                   });
        resources.RegisterTemplate(UserPromptDialogView::TemplatePath,
                                   [](Engine::GameObject& root)
                                   {
                                       Engine::UI::RectTransform::Of(root).SetSizeDelta({600.0f, 500.0f});
                                       auto& prompt = root.AddComponent<UserPromptDialogView>();
                                       // Makes a named child with a rectangle; it captures root by
                                       // reference and is used only within this call.
                                       auto part = [&root](const char* name) -> Engine::GameObject&
                                       { return Engine::UI::RectTransform::Create(root, name).gameObject(); };
                                       prompt.Title = part("Title").AddComponent<Engine::UI::Text>();
                                       prompt.Body = part("Body").AddComponent<Engine::UI::Text>();
                                       prompt.Sprite = part("Sprite").AddComponent<Engine::UI::Image>();
                                       prompt.YesButton = part("Yes").AddComponent<Engine::UI::Button>();
                                       prompt.NoButton = part("Cancel").AddComponent<Engine::UI::Button>();
                                   });
    }

    // Declared last, so it is destroyed first, before the sounds vector that its callback writes
    // to.
    Engine::ScopedConnection sounds_;
};

} // namespace Kestrix::Views::Tests
