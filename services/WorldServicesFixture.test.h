#pragma once

#include "board/tutorial/TutorialComplete.h"
#include "core/data/GameData.h"
#include "core/save/NotificationsData.h"
#include "core/settings/FirebaseServerSettings.h"
#include "core/settings/ServerSettingsFixture.test.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "core/testing/FakeApplicationLifecycle.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/views/AudioClips.h"
#include "core/views/SharedOverlayView.h"
#include "core/views/ViewDisplayManager.h"
#include "core/views/dialogs/PopupDialogView.h"
#include "core/views/dialogs/UserPromptDialogView.h"
#include "core/views/tabs/Tab.h"
#include "core/views/tabs/TabManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/testing/FakeRemoteConfig.h"
#include "platform/testing/Harness.h"
#include "platform/testing/UiObjects.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Kestrix::ServiceTests
{

// A slice of the world scene for the online features' screens: the camera canvas with the
// shared overlay, the sounds, the side-tab strip (its registry set by the test) and the remote
// settings over a scripted service; a container with the display queue, the player records in
// memory, the red dots, the text table, the signal bus and whatever the test binds, started by
// StartScene once the test has put its objects in the scene.
class WorldServicesFixture : public ::testing::Test
{
protected:
    WorldServicesFixture()
    {
        Engine::Resources& resources = harness.runtime().resources();
        resources.RegisterTemplate(Views::Tab::GenericTemplatePath, &BuildTab);
        harness.RegisterScene("Scenes/Main", 0, [this](Engine::Scene& scene) { Build(scene); });
        harness.LoadScene(0);
        settings = &harness.activeScene()
                        .CreateGameObject("ServerSettings")
                        .AddComponent<Util::FirebaseServerSettings>();
    }

    ~WorldServicesFixture() override
    {
        container.Dispose();
        // The scene's destroy hooks cancel their tweens: the scene goes while the tweens still stand.
        harness.runtime().Shutdown();
    }

    // Binds the slice's services and the test's, injects the scene and starts the container.
    void StartScene(const std::function<void(Di::Container&)>& bind = {})
    {
        container.InstallSignalBus();
        container.DeclareSignal<Zoravel::Tutorial::TutorialComplete>();
        container.Bind<Di::Container>().FromInstance(container);
        container.Bind<Views::ISharedOverlayView>().FromInstance(*overlay);
        container.Bind<Views::AudioClips>().FromInstance(*audio);
        container.Bind<Analytics::IAnalyticsProvider>().FromInstance(analytics);
        container.Bind<Util::IApplicationLifecycle>().FromInstance(lifecycle);
        container.Bind<::Services::IRemoteConfig>().FromInstance(remoteConfig);
        container.Bind<Util::IServerSettings>().FromInstance(*settings);
        container.Bind<Localization::ILocalizedTextProvider>().FromInstance(texts);
        container.Bind<Util::NumberFormatter>().FromInstance(formatter);
        container.Bind<Zoravel::Data::GameData>().FromInstance(gameData);
        container.Bind<SaveData::ISaveManager>().FromInstance<SaveData::ISaveManager>(saveManager);
        container.Bind<Data::NotificationsData>().FromInstance(dots);
        container.Bind<Tweens::TweenSystem>().FromInstance(tweens);
        container.Bind<Engine::Device>().FromInstance(harness.runtime().device());
        container.BindPool<Views::Tab::Pool>()
            .FromComponentInNewPrefabResource(Views::Tab::GenericTemplatePath)
            .UnderTransformGroup("Tabs");
        container.BindFactory<Views::PopupDialogView::Factory>().FromComponentInNewPrefabResource(
            Views::PopupDialogView::TemplatePath);
        container.BindFactory<Views::UserPromptDialogView::Factory>().FromComponentInNewPrefabResource(
            Views::UserPromptDialogView::TemplatePath);
        container.Bind<Views::IViewDisplayManager>().To<Views::ViewDisplayManager>().AsSingle();
        if (bind)
            bind(container);
        container.AttachScene(harness.runtime(), &harness.activeScene());
        container.Start();
        display = &container.Resolve<Views::IViewDisplayManager>();
        harness.Step();
    }

    // Lets analytics become ready and runs one fetch of the remote settings to its activation;
    // later calls fetch again as a resume does.
    void ActivateSettings()
    {
        if (analytics.ready)
            lifecycle.paused.Invoke(false);
        analytics.ready = true;
        ASSERT_TRUE(harness.StepUntil([&] { return remoteConfig.pendingFetches() > 0; }, 10));
        remoteConfig.CompleteFetch(true);
        harness.Step(2);
    }

    // A rectangle under the camera canvas.
    Engine::GameObject& NewObject(Engine::GameObject& parent, const std::string& name)
    {
        auto& rect = Engine::UI::RectTransform::Create(parent, name);
        rect.SetSizeDelta({200.0f, 100.0f});
        return rect.gameObject();
    }

    Analytics::FakeAnalyticsProvider analytics;
    Engine::Testing::FakeRemoteConfig remoteConfig;
    Testing::FakeApplicationLifecycle lifecycle;
    Localization::Tests::FakeTextProvider texts;
    Util::NumberFormatter formatter{texts};
    Zoravel::Data::GameData gameData;
    Testing::RecordingSaveManager saveManager;
    Data::NotificationsData dots{saveManager};
    // The container outlives the harness: the scene's objects (pooled ones too) use what it made
    // until the scene goes.
    Di::Container container;
    Engine::Testing::Harness harness;
    Tweens::TweenSystem tweens{harness.runtime()};
    Engine::GameObject* cameraCanvas = nullptr;
    Views::TabManager* tabManager = nullptr;
    Util::FirebaseServerSettings* settings = nullptr;
    Views::SharedOverlayView* overlay = nullptr;
    Views::AudioClips* audio = nullptr;
    Views::IViewDisplayManager* display = nullptr;

private:
    static void BuildTab(Engine::GameObject& root)
    {
        auto& tab = root.AddComponent<Views::Tab>();
        Engine::UI::RectTransform::Of(root).SetSizeDelta({75.0f, 75.0f});
        tab.BackgroundImage = Engine::UI::RectTransform::Create(root, "Background").gameObject().AddComponent<Engine::UI::Image>();
        tab.IconImage = Engine::UI::RectTransform::Create(root, "Icon").gameObject().AddComponent<Engine::UI::Image>();
        auto& dot = Engine::UI::RectTransform::Create(root, "Dot").gameObject();
        tab.NotificationDot = dot.AddComponent<Engine::UI::Image>();
        dot.SetActive(false);
        tab.Button = root.AddComponent<Engine::UI::Button>();
    }

    void Build(Engine::Scene& scene)
    {
        auto& canvas = Engine::Testing::CreateCanvas(scene, "CameraCanvas");
        canvas.gameObject().AddComponent<Engine::UI::CanvasScaler>();
        cameraCanvas = &canvas.gameObject();
        auto& overlayObject = Engine::UI::RectTransform::Create(*cameraCanvas, "SharedOverlay").gameObject();
        overlay = &overlayObject.AddComponent<Views::SharedOverlayView>();
        overlayObject.SetActive(false);
        tabManager = &Engine::UI::RectTransform::Create(*cameraCanvas, "TabManager").gameObject().AddComponent<Views::TabManager>();
        auto& sound = scene.CreateGameObject("AudioClips");
        audio = &sound.AddComponent<Views::AudioClips>();
        auto& source = sound.CreateChild("tap").AddComponent<Engine::AudioSource>();
        source.SetClip(std::make_shared<const Engine::AudioClip>("tap", 0.2f));
        audio->tap = source;
    }
};

} // namespace Kestrix::ServiceTests
